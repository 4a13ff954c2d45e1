/*
 * Drives dials whose turns are stretches of a clip's timeline, and the puzzles that read them. A
 * tap advances the puzzle's own counter for that dial and plays the matching turn; the dial's
 * frame scripts hold input back during the turn and call check_Fun on the owning puzzle at its
 * end. That test compares where the dials rest with the row's winning positions and, on a match,
 * solve() records the flag and schedules what is shown next. For the dice it also stores the rest
 * frames, which setUp() brings back on the next visit.
 */
#include "props/dials.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "props/ready_lamp.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kDialHandler = "dialFun";

std::string turnLabel(int turn) {
  return "b" + std::to_string(turn);
}
std::string restLabel(int position) {
  return "a" + std::to_string(position);
}

void bindDial(engine::Clip& dial, const DialRow& row) {
  // Position 1: at rest until a tap plays a turn.
  dial.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
  for (std::size_t i = 0; i < row.turns().size(); ++i) {
    const DialTurn& turn = row.turns()[i];
    bool lastTurn = static_cast<int>(i) + 1 == row.positions;
    if (turn.blockAt) {
      dial.setFrameScript(turn.blockAt, [](engine::Clip& self) {
        ownerOf<world::InputBlock>(self).DisabledFunc();
      });
    }
    if (turn.unblockAt) {
      // Input comes back on the frame before the turn's last, ahead of the test, so the dial does
      // not lift a block that solve() puts on the scene.
      dial.setFrameScript(turn.unblockAt, [](engine::Clip& self) {
        ownerOf<world::InputBlock>(self).EnabledFunc();
      });
    }
    if (!lastTurn) {
      dial.setFrameScript(turn.last, [](engine::Clip& self) {
        self.stop();
        ownerOf<world::PuzzleCheck>(self).check_Fun();
      });
    } else if (row.end == LastTurnEnd::StopTestToFrame1) {
      // The label here is still the turn's own ("b5" on frame 45 of the symbol dial), so the test
      // counts the dial as turning. Frame 1 only stops and runs no test; no row wins on position
      // 1.
      dial.setFrameScript(turn.last, [](engine::Clip& self) {
        self.stop();
        ownerOf<world::PuzzleCheck>(self).check_Fun();
        self.gotoAndStop(1);
      });
    } else {
      // The test sees the dial between positions; the rest on "a2" then tests again.
      dial.setFrameScript(turn.last, [](engine::Clip& self) {
        ownerOf<world::PuzzleCheck>(self).check_Fun();
        self.gotoAndStop(restLabel(2));
      });
    }
  }
}

engine::Clip& childAt(const engine::Clip& from, std::string_view dotted) {
  const engine::Container* at = &from;
  engine::DisplayObject* found = nullptr;
  while (true) {
    std::size_t dot = dotted.find('.');
    found = &at->need(dotted.substr(0, dot));
    if (dot == std::string_view::npos) break;
    at = found->asContainer();
    if (!at) throw std::logic_error(from.path() + ": " + std::string(dotted) + " is no clip");
    dotted.remove_prefix(dot + 1);
  }
  auto* clip = found->asClip();
  if (!clip) throw std::logic_error(from.path() + ": " + std::string(dotted) + " is no clip");
  return *clip;
}

// One visit of a dial puzzle: the tap counters, and for the dice the restoring mark.
class DialPuzzle : public engine::Behaviour, public world::PuzzleCheck {
 public:
  DialPuzzle(engine::Clip& clip, const DialPuzzleRow& row)
      : clip_(clip), row_(row), dial_(dialRow(row.dialClass)) {
    for (int n = 1; n <= row_.dialCount; ++n) {
      fields_.show("count" + std::to_string(n), counts_[static_cast<std::size_t>(n - 1)]);
    }
    fields_.show("restoring", restoring_);
  }

  void bind() {
    clip_.setFrameScript(1, [this](engine::Clip& self) {
      self.stop();
      // A row that arms on a later frame must name `shows`, since the other branch reads it; the
      // rows arming on frame 1 leave it null.
      if (row_.armsOn == 1) {
        setUp();
      } else if (state().*row_.shows) {
        self.gotoAndStop(row_.armsOn);
      }
    });
    if (row_.armsOn != 1) {
      clip_.setFrameScript(row_.armsOn, [this](engine::Clip& self) {
        self.stop();
        if (state().*row_.sets && row_.then == DialPuzzleThen::OwnFrame3) {
          self.gotoAndStop(3);
          return;
        }
        setUp();
      });
    }
    if (row_.then == DialPuzzleThen::OwnFrame3) {
      clip_.setFrameScript(3, [](engine::Clip& self) { self.stop(); });
    }
  }

  void check_Fun() override {
    world::MyVar& v = state();
    // While setUp() restores dial 1, dials 2 and 3 still stand on frame 1, which counts as a rest;
    // recording then would write 1 over their saved frames. A dial in mid-turn is skipped and
    // keeps the frame saved earlier.
    if (row_.remembering() && !restoring_) {
      for (int n = 1; n <= row_.dialCount; ++n) {
        engine::Clip& d = dial(n);
        if (restPosition(d)) v.*row_.remembers[static_cast<std::size_t>(n - 1)] = d.currentFrame();
      }
    }
    if (v.*row_.sets || !(v.*row_.needs)) return;
    for (int n = 1; n <= row_.dialCount; ++n) {
      const auto& wins = row_.wins[static_cast<std::size_t>(n - 1)];
      int at = restPosition(dial(n));
      // A turning dial gives 0, and an unused second entry in `wins` is 0 too; without the first
      // condition a turning die would match {6, 0}.
      if (!at || (at != wins[0] && at != wins[1])) return;
    }
    solve();
  }

 protected:
  engine::Clip& clip_;

 private:
  world::MyVar& state() const { return stateOf(clip_); }
  engine::Clip& dial(int n) const { return childAt(clip_, row_.dial(n)); }

  // The position a dial rests in, read from the label in force; 0 while it turns.
  int restPosition(const engine::Clip& d) const {
    if (d.currentFrame() == 1) return 1;
    std::string label = d.currentLabel();
    for (int p = 2; p <= dial_.positions; ++p) {
      // On the symbol dial, frame 20 carries "a3" and is restFrame(3), so the result is 3; frame
      // 15 lies under "b2" and gives 0.
      if (label == restLabel(p) && d.currentFrame() == dial_.restFrame(p)) return p;
    }
    return 0;
  }

  void setUp() {
    restoring_ = true;
    counts_.fill(0);
    showReadiness(clip_, row_.needs);
    if (state().*row_.sets) return;
    // The taps are armed before the dials are restored: restoring may solve the puzzle, and
    // solve() can only disarm what is already armed.
    for (int n = 1; n <= row_.dialCount; ++n) {
      engine::armTap(
          dial(n), kDialHandler, [this, n] { tap(n); }, engine::Arming::Repeat);
    }
    if (!row_.remembering()) return;
    // Each restored rest runs the test, which records nothing yet but may solve.
    for (int n = 1; n <= row_.dialCount; ++n) {
      dial(n).gotoAndStop(state().*row_.remembers[static_cast<std::size_t>(n - 1)]);
    }
  }

  void tap(int n) {
    restoring_ = false;
    int& count = counts_[static_cast<std::size_t>(n - 1)];
    // On a dial of five positions the sixth tap plays turn 1 again, which fits because turn 5 left
    // it on frame 1.
    if (++count > dial_.positions) count = 1;
    ownerOf<SceneServices>(clip_).playSound("numsound");
    dial(n).gotoAndPlay(turnLabel(count));
    // The tapped dial has just started to turn and reads 0, so this test cannot solve; for the
    // dice it saves where the others rest.
    check_Fun();
  }

  void solve() {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    scene.playSound("correct");
    // check_Fun returns early once this is set, so a later rest frame cannot solve the puzzle
    // again.
    scene.myVar().*row_.sets = true;
    if (!row_.usesUp.empty()) scene.useUp(row_.usesUp);
    for (int n = 1; n <= row_.dialCount; ++n) engine::disarmTap(dial(n), kDialHandler);
    if (row_.blocksScene) scene.DisabledFunc();
    if (row_.then == DialPuzzleThen::OwnFrame3) {
      // The flag is already recorded, so if the visit ends before the delay is up, the scripts set
      // in bind() still lead to frame 3 next time.
      clip_.runtime().after(&clip_, row_.delayMs, [this] { clip_.gotoAndStop(3); });
      return;
    }
    // The holder outlives the puzzle, which its frame 2 takes away.
    engine::Clip& holder = world::holderOf(clip_);
    clip_.runtime().after(&holder, row_.delayMs, [&holder] { holder.gotoAndStop(2); });
  }

  const DialPuzzleRow& row_;
  const DialRow& dial_;
  std::array<int, kMostDials> counts_{};
  bool restoring_ = true;
};

// The number box: while a wheel turns only the box ignores taps; the room stays usable.
class OwnBlockPuzzle final : public DialPuzzle, public world::InputBlock {
 public:
  using DialPuzzle::DialPuzzle;
  void DisabledFunc() override { setTappable(false); }
  void EnabledFunc() override { setTappable(true); }

 private:
  void setTappable(bool on) {
    if (auto* box = clip_.child("box")) {
      if (auto* inside = box->asContainer()) inside->setMouseChildren(on);
    }
  }
};

}  // namespace

const DialRow& dialRow(std::string_view className) {
  for (const DialRow& row : kDials) {
    if (row.className == className) return row;
  }
  throw std::logic_error("no dial of class " + std::string(className));
}

const DialPuzzleRow& dialPuzzleRow(std::string_view className) {
  for (const DialPuzzleRow& row : kDialPuzzles) {
    if (row.className == className) return row;
  }
  throw std::logic_error("no dial puzzle of class " + std::string(className));
}

void registerDials(engine::BinderRegistry& binders) {
  for (const DialRow& row : kDials) {
    engine::BinderNeeds needs;
    needs.minFrames = row.frames();
    for (int k = 1; k <= row.positions; ++k) {
      needs.labels.emplace_back(turnLabel(k), row.turns()[static_cast<std::size_t>(k - 1)].first);
      if (k >= 2) needs.labels.emplace_back(restLabel(k), row.restFrame(k));
    }
    binders.add(std::string(row.className), std::move(needs),
                [&row](engine::Clip& clip) { bindDial(clip, row); });
  }
  for (const DialPuzzleRow& row : kDialPuzzles) {
    engine::BinderNeeds needs;
    needs.minFrames = row.then == DialPuzzleThen::OwnFrame3 ? 3 : 1;
    for (int n = 1; n <= row.dialCount; ++n) {
      // The dials must stand on the arming frame, where setUp() looks them up; for the number box
      // that is "box.m1" to "box.m5" on frame 2.
      needs.children.emplace_back(row.dial(n), engine::ChildKind::Clip, std::string(row.dialClass),
                                  row.armsOn);
    }
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& clip) {
      std::unique_ptr<DialPuzzle> puzzle;
      if (row.ownInputBlock) {
        puzzle = std::make_unique<OwnBlockPuzzle>(clip, row);
      } else {
        puzzle = std::make_unique<DialPuzzle>(clip, row);
      }
      // Taken before the move, which leaves `puzzle` empty; the scripts set by bind() hold the
      // address of the object the clip now owns.
      DialPuzzle& self = *puzzle;
      clip.setBehaviour(std::move(puzzle));
      self.bind();
    });
  }
}

}  // namespace props
