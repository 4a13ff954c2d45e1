#pragma once
// The props the player works through one step at a time and that end, most of them, in an item
// for the bar: the tin and the pouch on their furniture, the book on the lectern, the inside of
// the pouch (a tissue and two little shoes to move aside before the leaf), the cat panel that
// gives the golden cat once its three pieces are in, the lock box the key opens, and the tin's
// pull tab and watch.
//
// A chain is a row of resting steps. Each step waits on its frame for a tap on one child; the tap
// records the step's flag at once and either plays the run that leads to the next step or jumps
// there. A clip built with a step's flag already set moves straight on, so every visit shows the
// furthest step the flags allow, without a run or a sound. The last step is usually the pick-up:
// the item is offered for a tap (or handed over by itself) and flies into the bar by the shared
// pick-up sequence, after which the prop does its own after-steps.
//
// The rows are plain data: tools/propclips writes the clips' timelines from them, and the puzzle
// chart reads what each row needs, sets, gives and uses up.

#include <array>
#include <span>
#include <string_view>

#include "engine/binders.hpp"
#include "props/containers.hpp"

namespace props {

// One resting step and the tap that leaves it.
struct ChainStep {
  int frame = 1;
  std::string_view label = {};  // the label on `frame`; "" for none
  std::string_view tap = {};    // the child tapped to move on; "" when the scene plays the clip on
  Flag done = nullptr;          // set at the tap; null: the step never passes by itself
  int runFrom = 0;              // first frame of the run to the next step; 0: a jump, no run
  std::string_view runLabel = {};
};

// What a run does on one of its frames.
enum class CueKind { Block, Release, Sound };
struct Cue {
  int frame = 0;
  CueKind kind = CueKind::Block;
  std::string_view sound = {};
};

// Whether the item used up leaves the bar before or after the new one joins it; the positions
// the bar gives its items depend on it.
enum class UseOrder { None, AddThenRemove, RemoveThenAdd };

struct ChainPickUp {
  int frame = 0;  // 0: the chain gives no item
  std::string_view label = {};
  std::string_view child = {};    // the item as the prop shows it
  std::string_view barItem = {};  // what it becomes
  Flag taken = nullptr;           // null: nothing of its own records it (the prop is seen once)
  FlyTo flyTo;
  bool byItself = false;            // starts on arrival at `frame`, without a tap
  std::string_view restLabel = {};  // the frame the prop rests on while the item flies; "" stays
  std::string_view usesUp = {};     // the bar item it turns into `barItem`; "" for none
  UseOrder order = UseOrder::None;
  bool returns = false;  // then back to the view the item view was opened from
};

struct StepChainRow {
  std::string_view className = {};
  std::string_view twinClass = {};  // a passive copy seen from another view; "" for none
  std::string_view view = {};
  std::string_view twinView = {};
  int frames = 1;
  std::array<ChainStep, 3> steps{};
  int stepCount = 0;
  std::array<Cue, 2> cues{};
  int cueCount = 0;
  ChainPickUp pickUp{};
  int endFrame = 0;             // the end pose of a chain without an item
  Flag needs = nullptr;         // what must have happened before the prop can be worked at all
  std::string_view sound = {};  // played by each tap of a step

  std::span<const ChainStep> chain() const {
    return {steps.data(), static_cast<std::size_t>(stepCount)};
  }
  std::span<const Cue> runCues() const { return {cues.data(), static_cast<std::size_t>(cueCount)}; }
  bool gives() const { return pickUp.frame != 0; }
  // The frame the chain comes to rest on at its end.
  int lastFrame() const { return gives() ? pickUp.frame : endFrame; }
  // The frame of step `i`'s successor: the next step, or the end.
  int nextFrame(std::size_t i) const {
    return i + 1 < static_cast<std::size_t>(stepCount) ? steps[i + 1].frame : lastFrame();
  }
};

// clang-format off
inline constexpr std::array<StepChainRow, 7> kStepChains{{
    // The teal tin on the round stool.
    {"Symbol52copy_324", "", "f17", "", 1, {}, 0, {}, 0,
     {1, "", "box2", "Box2", &MyVar::box2_Taken, inPlace(1.5)}},
    // The leather pouch on the side table.
    {"Symbol60copy_49", "", "f20", "", 1, {}, 0, {}, 0,
     {1, "", "box3", "Box3", &MyVar::box3_Taken, inPlace(1)}},
    // The book on the lectern: opened once, it stays open; the red envelope lies inside.
    {"Symbol37copy_825", "Symbol37copy_427", "f11", "f3", 9,
     {{{1, "", "book", &MyVar::book, 2}}}, 1,
     {{{2, CueKind::Block}, {8, CueKind::Release}}}, 2,
     {9, "a3", "redpaper", "Redpaper", &MyVar::redpaper_Taken, inPlace(1.5)},
     0, nullptr, "btn"},
    // The inside of the pouch: the tissue, one shoe, the other shoe, then the leaf. Its runs
    // leave input free.
    {"Symbol61copy_948", "", "f21", "", 27,
     {{{1, "", "tab1", &MyVar::tab1, 2, "a2"},
       {8, "a3", "shoe", &MyVar::shoe, 9, "a4"},
       {18, "a5", "shoe1", &MyVar::shoe1, 19, "a6"}}}, 3,
     {}, 0,
     {27, "a7", "icon3", "Icon3", &MyVar::icon3_Taken, inPlace(1.5), false, "", "Box3",
      UseOrder::AddThenRemove, true},
     0, &MyVar::box3_hit, "btn"},
    // The cat panel: the scene plays it open once the three pieces are in; the golden cat
    // inside joins the bar in place of the black one.
    {"Symbol28copy9_1030", "", "f35", "", 19,
     {{{1, "", "", &MyVar::piece_hit}}}, 1,
     {{{2, CueKind::Block}}}, 1,
     {19, "a3", "animal", "Animal", nullptr, inPlace(1), true, "", "Black",
      UseOrder::RemoveThenAdd, true},
     0, &MyVar::piece_hit},
    // The lock box: the key dropped in it turns, the lid lifts, the iron key inside takes the
    // box's place in the bar.
    {"Symbol94copy4_974", "", "f28", "", 27,
     {{{1, ""}}}, 1,
     {{{2, CueKind::Block}, {13, CueKind::Sound, "key"}}}, 2,
     {26, "", "lock1", "Lock1", nullptr, inPlace(1.5), true, "aa", "Lock",
      UseOrder::RemoveThenAdd, true},
     0, &MyVar::key_hit},
    // The tin's pull tab, then the watch inside; the watch's own reveal plays once it is open.
    {"Symbol53copy2_934", "", "f18", "", 3,
     {{{1, "", "tab", &MyVar::tab}, {2, "", "watch", &MyVar::watch}}}, 2,
     {}, 0, {}, 3, nullptr, "btn"},
}};
// clang-format on

// The row of `className`; an unknown class is a programming error.
const StepChainRow& stepChainRow(std::string_view className);

void registerStepChains(engine::BinderRegistry& binders);

}  // namespace props
