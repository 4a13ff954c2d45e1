// The puzzle chart read off the game's tables: the game must be winnable from the first tap,
// every item must be handed out once and used, and the tables that describe the same step from
// two sides must agree. A small hand-made chart shows each check catching its fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/puzzle_chart.hpp"
#include "props/holders.hpp"
#include "props/slots.hpp"
#include "world/colour_wheels.hpp"
#include "world/inventory_bar.hpp"
#include "world/item_drag.hpp"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<std::string> exitFaults(const PuzzleChart& chart) {
  if (reachedFromStart(chart).count(chart.exit())) return {};
  return {"the exit cannot be reached from the first tap"};
}

TEST(PuzzleChart, TheGameIsWinnableAndEveryItemIsUsed) {
  const PuzzleChart chart = gamePuzzleChart();
  EXPECT_THAT(needsNeverGiven(chart), IsEmpty());
  EXPECT_THAT(itemsUsedUpTwice(chart), IsEmpty());
  EXPECT_THAT(itemsNeverUsed(chart), IsEmpty());
  EXPECT_THAT(exitFaults(chart), IsEmpty());
  EXPECT_THAT(itemsGoneTooSoon(chart), IsEmpty());
  // Nothing on the chart is out of reach: every flag can be set and every item found.
  const std::set<NodeId> reached = reachedFromStart(chart);
  for (NodeId id = 0; id < chart.nodes().size(); ++id)
    EXPECT_TRUE(reached.count(id)) << chart.nodes()[id].name << " is never reached";
}

TEST(PuzzleChart, EveryItemOfTheBarIsGivenByExactlyOneStep) {
  const PuzzleChart chart = gamePuzzleChart();
  for (std::string_view item : world::kItems) {
    int givers = 0;
    for (const ChartStep& step : chart.steps()) {
      for (NodeId id : step.gives) {
        const ChartNode& node = chart.nodes()[id];
        if (node.kind == NodeKind::Item && node.name == item) ++givers;
      }
    }
    EXPECT_EQ(givers, 1) << item;
  }
}

// The copy of the five-digit lock on wall f3 takes its code with nothing needed, so the box,
// the dice behind it, the book and the number box can all be left aside; nothing else can.
TEST(PuzzleChart, OnlyTheLockCopysRouteMakesItemsOptional) {
  EXPECT_THAT(optionalItems(gamePuzzleChart()), ElementsAre("Box", "Piece", "Redpaper"));
}

// Two clues lie in items that their puzzle uses up without waiting for the clue: the dice in
// the box and the number on the piece. A player who guesses the code first never sees them,
// which costs nothing else.
TEST(PuzzleChart, OnlyTheDiceAndThePiecesNumberCanBeMissed) {
  EXPECT_THAT(missableSteps(gamePuzzleChart()),
              UnorderedElementsAre("Box opened (f9)", "Piece looked at (f13)"));
}

// Where two tables tell the same step, they must tell it alike: the chart reads the drop
// targets, the slots and the padlock play the drops out.
TEST(PuzzleChart, TheSlotsAndThePadlockAgreeWithTheDropTargets) {
  auto memberOf = [](std::string_view view, std::string_view item)
      -> std::pair<const world::DropTarget*, const world::DropTarget::Member*> {
    for (const world::DropTarget& target : world::dropTargets()) {
      if (target.view != view) continue;
      for (const auto& member : target.members())
        if (member.item == item) return {&target, &member};
    }
    return {nullptr, nullptr};
  };
  for (const props::SlotRow& slot : props::kSlots) {
    SCOPED_TRACE(slot.className);
    auto [target, member] = memberOf(slot.view, slot.item);
    ASSERT_TRUE(member) << slot.item << " has no drop target in " << slot.view;
    EXPECT_EQ(member->flag, slot.placed);
    EXPECT_EQ(member->slot, slot.path);
    EXPECT_EQ(target->completes, slot.setFlag);
  }
  for (const props::PadlockRow& padlock : props::kPadlocks) {
    auto [target, member] = memberOf(padlock.view, padlock.key);
    ASSERT_TRUE(member) << padlock.key << " has no drop target in " << padlock.view;
    EXPECT_EQ(member->flag, padlock.unlocked);
  }
  const world::ColourWheelPuzzle& wheels = world::kColourWheelPuzzle;
  bool opened = false;
  for (const world::PressRule& rule : world::pressRules())
    opened = opened || (rule.item == wheels.shownBy && rule.view == wheels.view);
  EXPECT_TRUE(opened) << wheels.shownBy << " does not open " << wheels.view;
}

TEST(PuzzleChart, TheDotNamesEveryNodeAndStepAndMarksWhatIsUsedUp) {
  const PuzzleChart chart = gamePuzzleChart();
  const std::string dot = toDot(chart);
  EXPECT_THAT(dot, HasSubstr("digraph puzzles {"));
  for (const ChartNode& node : chart.nodes())
    EXPECT_THAT(dot, HasSubstr("[label=\"" + node.name + "\""));
  std::size_t usedUp = 0;
  for (const ChartStep& step : chart.steps()) {
    EXPECT_THAT(dot, HasSubstr("[label=\"" + step.label + "\""));
    usedUp += step.usesUp.size();
  }
  std::size_t tees = 0;
  for (std::size_t at = dot.find("arrowhead=tee"); at != std::string::npos;
       at = dot.find("arrowhead=tee", at + 1))
    ++tees;
  EXPECT_EQ(tees, usedUp);
  for (const char* label : {"lock 3 code", "container 7 opens", "number box", "exit door opens"})
    EXPECT_THAT(dot, HasSubstr(label));
}

// The chart in the README is the one the tables draw today.
TEST(PuzzleChart, TheCommittedChartIsTheOneTheTablesDraw) {
  std::ifstream in(std::filesystem::path(TD_SOURCE_DIR) / "docs" / "puzzle-chart.dot",
                   std::ios::binary);
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_TRUE(committed.str() == toDot(gamePuzzleChart()))
      << "docs/puzzle-chart.dot is out of date: run "
         "./build/thirteen-doors --puzzle-chart docs/puzzle-chart.dot";
}

// A box gives a key; the key is used up to open the door; the open door is the way out. The
// door and the way out may each wait for one more flag.
PuzzleChart smallChart(const char* doorAlsoNeeds = nullptr, const char* wayOutAlsoNeeds = nullptr) {
  PuzzleChart chart;
  const NodeId key = chart.item("Key"), open = chart.flag("open");
  chart.add({StepKind::Container, "box opens", {chart.start()}, false, {}, {key}});
  ChartStep door{StepKind::Lock, "door unlocks", {}, false, {key}, {open}};
  if (doorAlsoNeeds) door.needs.push_back(chart.flag(doorAlsoNeeds));
  chart.add(door);
  ChartStep wayOut{StepKind::Exit, "way out", {open}, false, {}, {chart.exit()}};
  if (wayOutAlsoNeeds) wayOut.needs.push_back(chart.flag(wayOutAlsoNeeds));
  chart.add(wayOut);
  return chart;
}

TEST(PuzzleChart, EachCheckCatchesItsFault) {
  using Check = std::function<std::vector<std::string>(const PuzzleChart&)>;
  struct Case {
    const char* fault;
    std::function<PuzzleChart()> spoilt;
    Check check;
    std::string says;
  };
  const Case cases[] = {
      {"a need never given",
       [] {
         PuzzleChart c = smallChart();
         c.add({StepKind::Lock, "lamp lights", {c.flag("power")}, false, {}, {c.flag("lit")}});
         return c;
       },
       needsNeverGiven, "power is needed by lamp lights but no step gives it"},
      {"an item used up twice",
       [] {
         PuzzleChart c = smallChart();
         c.add({StepKind::Lock, "second door", {}, false, {c.item("Key")}, {c.flag("ajar")}});
         return c;
       },
       itemsUsedUpTwice, "Key is used up by door unlocks, second door"},
      {"an item never used",
       [] {
         PuzzleChart c = smallChart();
         c.add({StepKind::Prop, "shelf", {c.start()}, false, {}, {c.item("Coin")}});
         return c;
       },
       itemsNeverUsed, "Coin is given by shelf but never used"},
      // The door waits for a bolt drawn only behind the open door: given, yet never there.
      {"the exit out of reach",
       [] {
         PuzzleChart c = smallChart("bolt");
         c.add({StepKind::Prop, "bolt drawn", {c.flag("open")}, false, {}, {c.flag("bolt")}});
         return c;
       },
       exitFaults, "the exit cannot be reached from the first tap"},
      // The lamp needs the key the door may use up first; the way out needs the lamp's light.
      {"an item gone before it is needed",
       [] {
         PuzzleChart c = smallChart(nullptr, "light");
         c.add({StepKind::Prop, "lamp lit", {c.item("Key")}, false, {}, {c.flag("light")}});
         return c;
       },
       itemsGoneTooSoon,
       "Key may be used up by door unlocks before lamp lit needs it, and the exit is lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_THAT(c.check(smallChart()), IsEmpty());
    EXPECT_THAT(c.check(c.spoilt()), ElementsAre(c.says));
  }
}

TEST(PuzzleChart, AnAnyStepNeedsOneOfItsNeedsAndASecondWayMakesAnItemOptional) {
  PuzzleChart chart = smallChart();
  EXPECT_THAT(optionalItems(chart), IsEmpty());
  // The door can also be forced once either of two tools is found; only the crowbar is.
  const NodeId crowbar = chart.item("Crowbar");
  chart.add({StepKind::Prop, "crate", {chart.start()}, false, {}, {crowbar}});
  chart.add({StepKind::Lock,
             "door forced",
             {crowbar, chart.item("Saw")},
             true,
             {},
             {chart.flag("open")}});
  EXPECT_THAT(needsNeverGiven(chart), ElementsAre(HasSubstr("Saw")));
  EXPECT_THAT(optionalItems(chart), ElementsAre("Crowbar", "Key"));
}

class PuzzleChartFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(bin_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A stand-in for Graphviz that records its arguments and writes the file after -o.
  void fakeDot(int exitCode) {
    const std::filesystem::path dot = bin_ / "dot";
    std::ofstream(dot) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args_.string()
                       << "'\n: > \"$3\"\nexit " << exitCode << "\n";
    ::chmod(dot.c_str(), 0755);
  }
  std::vector<std::string> argsSeen() const {
    std::ifstream in(args_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_ = testing_support::uniqueTempPath("puzzle_chart");
  std::filesystem::path bin_ = dir_ / "bin";
  std::filesystem::path args_ = dir_ / "args.txt";
  std::ostringstream messages_;
};

// The file's name goes to dot as one argument of its own: spaces and a semicolon stay in it.
TEST_F(PuzzleChartFileTest, WritesTheDotAndHandsItToDotAsOneArgument) {
  fakeDot(0);
  const std::filesystem::path file = dir_ / "odd name; x.dot";
  ASSERT_EQ(writePuzzleChart(file, bin_.string(), messages_), 0) << messages_.str();
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_THAT(first, HasSubstr("puzzle chart"));
  EXPECT_THAT(argsSeen(),
              ElementsAre("-Tsvg", "-o", (dir_ / "odd name; x.svg").string(), file.string()));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "odd name; x.svg"));
}

TEST_F(PuzzleChartFileTest, WithoutDotOnThePathOnlyTheDotIsWritten) {
  ASSERT_EQ(writePuzzleChart(dir_ / "chart.dot", ":" + bin_.string() + ":", messages_), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "chart.dot"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "chart.svg"));
  EXPECT_THAT(messages_.str(), HasSubstr("no dot on the PATH"));
}

TEST_F(PuzzleChartFileTest, FailuresExitNonZeroAndSayWhy) {
  struct Case {
    std::filesystem::path file;
    int dotExit;
    std::string says;
  };
  const Case cases[] = {
      {dir_ / "missing" / "chart.dot", 0, "cannot write '" + (dir_ / "missing").string()},
      {dir_ / "chart.svg", 0, "ends in .svg"},
      {dir_ / "chart.dot", 3,
       "could not write '" + (dir_ / "chart.svg").string() + "' (exit status 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    fakeDot(c.dotExit);
    std::ostringstream messages;
    EXPECT_EQ(writePuzzleChart(c.file, bin_.string(), messages), 1);
    EXPECT_THAT(messages.str(), HasSubstr(c.says));
  }
}

}  // namespace
}  // namespace app
