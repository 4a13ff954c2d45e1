#pragma once
// The puzzle chart: what every step of the game needs, sets, gives and uses up, read off the
// props' and the scene's own tables, from the first tap to the exit. Items and flags are the
// nodes; a step joins what it needs to what it sets and gives. It lives in app/ because it reads
// the tables of world/ and props/ alike, which only the app may see together.
//
// `thirteen-doors --puzzle-chart FILE` writes it as Graphviz DOT, and a test walks it to prove
// that every need is given somewhere, every item is used up at most once and used at all, and
// that the exit can be reached.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class NodeKind { Start, Exit, Item, Flag };

struct ChartNode {
  NodeKind kind = NodeKind::Flag;
  std::string name;  // an item's bar name, a flag's name in MyVar
};

// What kind of prop or rule takes the step; the chart colours steps by it.
enum class StepKind { Container, Lock, Puzzle, Reveal, Prop, Drop, Set, View, Exit };

using NodeId = std::size_t;

struct ChartStep {
  StepKind kind = StepKind::Prop;
  std::string label;  // "lock 3 code", "container 7 opens"
  std::vector<NodeId> needs;
  bool anyNeed = false;        // it takes place once any one of its needs is there, not all
  std::vector<NodeId> usesUp;  // items it takes out of the bar; needed as well
  std::vector<NodeId> gives;   // flags it sets and items it hands over
};

class PuzzleChart {
 public:
  PuzzleChart();

  // The node of this kind and name, added the first time it is asked for.
  NodeId node(NodeKind kind, std::string_view name);
  NodeId item(std::string_view name) { return node(NodeKind::Item, name); }
  NodeId flag(std::string_view name) { return node(NodeKind::Flag, name); }
  void add(ChartStep step) { steps_.push_back(std::move(step)); }

  NodeId start() const { return 0; }
  NodeId exit() const { return 1; }
  const std::vector<ChartNode>& nodes() const { return nodes_; }
  const std::vector<ChartStep>& steps() const { return steps_; }

 private:
  std::vector<ChartNode> nodes_;
  std::vector<ChartStep> steps_;
};

// The game's chart, built from its tables alone.
PuzzleChart gamePuzzleChart();

// Graphviz DOT: items as boxes, flags as ellipses, steps as small boxes coloured by kind.
std::string toDot(const PuzzleChart& chart);

// --- Checks, each a list of faults in words (empty: it holds) ------------------------------

// Needs no step sets or gives.
std::vector<std::string> needsNeverGiven(const PuzzleChart& chart);
// Items more than one step uses up.
std::vector<std::string> itemsUsedUpTwice(const PuzzleChart& chart);
// Items given that no step needs or uses up.
std::vector<std::string> itemsNeverUsed(const PuzzleChart& chart);
// Everything the forward walk from the start reaches: a step takes place once its needs are
// there (all, or any one for an any-step), and then all it gives is there.
std::set<NodeId> reachedFromStart(const PuzzleChart& chart);
// Items a step needs that another may use up first, so that the step can no longer be taken
// and the exit is lost with it: a game the player can no longer win.
std::vector<std::string> itemsGoneTooSoon(const PuzzleChart& chart);
// The steps that need an item another step may use up first, lost for good if the player
// takes that one first; harmless where the exit does without them (a clue the player may skip).
std::vector<std::string> missableSteps(const PuzzleChart& chart);
// The items given that the exit can do without: with the steps that give one taken away, the
// walk still reaches the exit.
std::set<std::string> optionalItems(const PuzzleChart& chart);

// --- The command line's --puzzle-chart -----------------------------------------------------

// Writes the game's chart to `file` as DOT and, when a `dot` program stands in one of the
// folders of `searchPath` (PATH's form), beside it as SVG (the same name ending in .svg).
// Returns the exit code: 0 on success; otherwise says why on `messages`.
int writePuzzleChart(const std::filesystem::path& file, std::string_view searchPath,
                     std::ostream& messages);

}  // namespace app
