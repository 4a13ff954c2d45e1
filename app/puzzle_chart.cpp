#include "app/puzzle_chart.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "props/containers.hpp"
#include "props/dials.hpp"
#include "props/exit_door.hpp"
#include "props/keypad.hpp"
#include "props/letter_panel.hpp"
#include "props/reveals.hpp"
#include "props/rotation.hpp"
#include "props/step_chains.hpp"
#include "props/text_locks.hpp"
#include "props/tiles.hpp"
#include "world/close_up_steps.hpp"
#include "world/colour_wheels.hpp"
#include "world/inventory_bar.hpp"
#include "world/item_drag.hpp"
#include "world/views.hpp"

// POSIX leaves this declaration to the program. run() passes it on, so that dot gets this
// process's environment.
extern char** environ;

namespace app {

PuzzleChart::PuzzleChart() {
  nodes_.push_back({NodeKind::Start, "first tap"});
  nodes_.push_back({NodeKind::Exit, "exit"});
}

// Finds the node or appends it. Kind and name must both match, so an item and a flag of the same
// name stay two nodes. An id is a position in nodes_, so nodes must not be removed or reordered
// once a step refers to them.
NodeId PuzzleChart::node(NodeKind kind, std::string_view name) {
  for (NodeId id = 0; id < nodes_.size(); ++id) {
    if (nodes_[id].kind == kind && nodes_[id].name == name) return id;
  }
  nodes_.push_back({kind, std::string(name)});
  return nodes_.size() - 1;
}

namespace {

using Flag = bool world::MyVar::*;

std::string_view flagName(Flag flag) {
  for (const world::FlagField& field : world::myVarFlags()) {
    if (field.member == flag) return field.name;
  }
  // A flag without a name cannot be charted, and leaving it out would silently drop a need, so the
  // build stops here.
  throw std::logic_error("a table names a flag that is not in MyVar's list");
}

// The item whose own item view `view` is (its press always opens it), or "" for a view that
// is not an item view.
std::string_view ownItemOf(std::string_view view) {
  if (!world::isItemView(view)) return {};
  for (const world::PressRule& rule : world::pressRules()) {
    // A rule with `onlyWhile` opens the view just under a condition, so it does not make the view
    // that item's own.
    if (rule.view == view && !rule.onlyWhile) return rule.item;
  }
  return {};
}

bool opensView(std::string_view item, std::string_view view) {
  const auto rules = world::pressRules();
  return std::any_of(rules.begin(), rules.end(),
                     [&](const world::PressRule& r) { return r.item == item && r.view == view; });
}

// One step as it is read off a row; `add` puts it on the chart.
class Step {
 public:
  Step(PuzzleChart& chart, StepKind kind, std::string label) : chart_(chart) {
    step_.kind = kind;
    step_.label = std::move(label);
  }
  // A null flag means that the row has no such condition, and it is skipped, so callers pass row
  // fields on unchecked. sets() does the same for a null flag, usesUp() and gives() for an empty
  // name.
  Step& needs(Flag flag) {
    if (flag) once(step_.needs, chart_.flag(flagName(flag)));
    return *this;
  }
  Step& usesUp(std::string_view item) {
    if (!item.empty()) step_.usesUp.push_back(chart_.item(item));
    return *this;
  }
  Step& sets(Flag flag) {
    if (flag) once(step_.gives, chart_.flag(flagName(flag)));
    return *this;
  }
  Step& gives(std::string_view item) {
    if (!item.empty()) step_.gives.push_back(chart_.item(item));
    return *this;
  }
  // This loosens only the list in `needs`; fires() still asks for everything in `usesUp`.
  Step& anyOf() {
    step_.anyNeed = true;
    return *this;
  }
  // The step stands in `view`: in an item view it needs the view's item in the bar, unless it
  // uses up an item that opens the view itself.
  Step& in(std::string_view view) {
    // Only stored here: add() works out what the view asks for once `usesUp` is complete, so in()
    // may come anywhere in the chain. The text is not copied and must last until add().
    view_ = view;
    return *this;
  }
  // Call this once, as it moves the step out. Say pressing a box always opens its view and
  // pressing a key can open it too. A step there with no flags needs the box; one that uses up the
  // key needs only the key.
  void add() {
    if (std::string_view own = ownItemOf(view_); !own.empty()) {
      const bool opener = std::any_of(step_.usesUp.begin(), step_.usesUp.end(), [&](NodeId id) {
        return opensView(chart_.nodes()[id].name, view_);
      });
      if (!opener) step_.needs.push_back(chart_.item(own));
    }
    // Comes after the view's own item has been added, so the start node goes only to a step that
    // asks for nothing else. Every step added here thus has an arrow leading into it.
    if (step_.needs.empty() && step_.usesUp.empty()) step_.needs.push_back(chart_.start());
    chart_.add(std::move(step_));
  }

 private:
  // A row may name the same flag twice (the cat panel waits for the flag it also needs).
  static void once(std::vector<NodeId>& ids, NodeId id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }

  PuzzleChart& chart_;
  ChartStep step_;
  std::string_view view_;
};

std::string numbered(const char* what, int number, const char* how) {
  return std::string(what) + " " + std::to_string(number) + " " + how;
}

// A step of a view without a name of its own: "Box opened (f9)" in an item view, after its
// item, else "opening in f14".
std::string inView(std::string_view view, const char* done, const char* what) {
  // The item's name leads the label where there is one, since it tells a reader more than the
  // view's name does.
  if (std::string_view own = ownItemOf(view); !own.empty())
    return std::string(own) + " " + done + " (" + std::string(view) + ")";
  return std::string(what) + " in " + std::string(view);
}

void addContainers(PuzzleChart& chart) {
  for (const props::ContainerRow& row : props::kContainers) {
    Step step(chart, StepKind::Container, numbered("container", row.number, "opens"));
    step.needs(row.needs()).sets(row.sets()).in(row.view);
    // A container is one step however much lies inside, so its items are given together, and
    // optionalItems() can skip them only together.
    for (const props::ContainerItem& item : row.inside()) step.gives(item.barItem);
    step.add();
  }
}

void addLocks(PuzzleChart& chart) {
  for (const props::TextLockRow& row : props::kTextLocks) {
    Step step(chart, StepKind::Lock, numbered("lock", row.number, "code"));
    step.needs(row.needs).sets(row.sets).usesUp(row.usesUp).in(row.view);
    // A BuiltIn lock hands out its piece along with the code. A Compartment lock gives its piece
    // in a second step that needs the flag the code sets, so lock 5 would become "lock 5 code"
    // followed by "lock 5 compartment".
    if (row.opening == props::LockOpening::BuiltIn) step.gives(row.piece.barItem);
    step.add();
    if (row.opening == props::LockOpening::Compartment) {
      // The compartment stands on the solved lock's frame 2.
      const props::CompartmentRow& compartment = props::kSafeCompartment;
      Step(chart, StepKind::Lock, numbered("lock", row.number, "compartment"))
          .needs(row.sets)
          .sets(compartment.shown)
          .gives(compartment.piece.barItem)
          .in(row.view)
          .add();
    }
  }
  for (const props::KeypadRow& row : props::kKeypads) {
    Step(chart, StepKind::Lock, "keypad")
        .needs(row.needs)
        .sets(row.sets)
        .gives(row.barItem)
        .in(row.view)
        .add();
  }
  for (const props::LetterPanelRow& row : props::kLetterPanels) {
    Step(chart, StepKind::Lock, "letter panel")
        .needs(row.needs)
        .sets(row.sets)
        .usesUp(row.usesUp)
        .in(row.view)
        .add();
  }
}

void addPuzzles(PuzzleChart& chart) {
  for (const props::DialPuzzleRow& row : props::kDialPuzzles) {
    Step(chart, StepKind::Puzzle, std::string(props::dialRow(row.dialClass).usedBy))
        .needs(row.needs)
        .needs(row.shows)
        .sets(row.sets)
        .usesUp(row.usesUp)
        .in(row.view)
        .add();
  }
  const props::TileFieldRow& tiles = props::kTileField;
  // The tile field is two steps joined by the `built` flag: building up waits for the symbols, and
  // clearing waits for the finished field and uses up the item.
  Step(chart, StepKind::Puzzle, "tile field builds up")
      .needs(tiles.symbols)
      .sets(tiles.built)
      .in(tiles.view)
      .add();
  Step(chart, StepKind::Puzzle, "tile field cleared")
      .needs(tiles.built)
      .sets(tiles.cleared)
      .usesUp(tiles.usesUp)
      .in(tiles.view)
      .add();
  const props::RotationRow& rotation = props::kRotation;
  Step(chart, StepKind::Puzzle, "rotation puzzle")
      .needs(rotation.needs)
      .sets(rotation.sets)
      .usesUp(rotation.usesUp)
      .in(rotation.view)
      .add();
  const world::ColourWheelPuzzle& wheels = world::kColourWheelPuzzle;
  Step(chart, StepKind::Puzzle, "colour wheels")
      .needs(wheels.needs)
      .sets(wheels.sets)
      .usesUp(wheels.usesUp)
      .in(wheels.view)
      .add();
}

void addProps(PuzzleChart& chart) {
  for (const props::RevealRow& row : props::kReveals) {
    Step(chart, StepKind::Reveal, inView(row.view, "looked at", "reveal"))
        .needs(row.after)
        .sets(row.done)
        .in(row.view)
        .add();
  }
  for (const props::OpeningRow& row : props::kOpenings) {
    Step(chart, StepKind::Reveal, inView(row.view, "opened", "opening"))
        .sets(row.done)
        .in(row.view)
        .add();
  }
  for (const props::StepChainRow& row : props::kStepChains) {
    // A chain is charted as one step even when it has several taps: the flags it records are given
    // together, and only once all those it waits for are set.
    Step step(chart, StepKind::Prop,
              row.gives()
                  ? std::string(row.pickUp.barItem) + " picked up (" + std::string(row.view) + ")"
                  : inView(row.view, "worked", "prop"));
    step.needs(row.needs).in(row.view);
    // A step the player taps records its flag; one the scene plays on waits for it.
    for (const props::ChainStep& s : row.chain()) {
      if (s.tap.empty())
        step.needs(s.done);
      else
        step.sets(s.done);
    }
    // The pick-up's `usesUp` counts only in a row that gives an item.
    if (row.gives()) step.gives(row.pickUp.barItem).usesUp(row.pickUp.usesUp);
    step.add();
  }
  for (const world::CloseUpSteps& view : world::allCloseUpSteps()) {
    // There is no in() here, so a view that teaches a flag is charted as open from the start.
    if (view.learns)
      Step(chart, StepKind::View, std::string(view.view) + " seen").sets(view.learns).add();
  }
}

// The flag that must be set before a drop in `view` counts: the opening there that makes way
// for it, if any.
Flag dropGate(std::string_view view) {
  // The first opening in the view that has a drop area decides. Without one the result is null,
  // which Step::needs() skips.
  for (const props::OpeningRow& row : props::kOpenings) {
    if (row.view == view && row.dropArea) return row.done;
  }
  return nullptr;
}

void addDrops(PuzzleChart& chart) {
  for (const world::DropTarget& target : world::dropTargets()) {
    // Each member is a step of its own, so the chart sets no order among the drops. Because of
    // in(), a dropped item that opens the view itself does not also call for the view's own item.
    for (const world::DropTarget::Member& member : target.members()) {
      Step(chart, StepKind::Drop,
           "drop " + std::string(member.item) + " in " + std::string(target.view))
          .needs(dropGate(target.view))
          .usesUp(member.item)
          .sets(member.flag)
          .in(target.view)
          .add();
    }
    // Where a target has a completing flag, one more step gathers the members: two parts make two
    // drop steps and a set step that needs both their flags.
    if (!target.completes) continue;
    Step set(chart, StepKind::Set, std::string(target.view) + " set complete");
    for (const world::DropTarget::Member& member : target.members()) set.needs(member.flag);
    set.sets(target.completes).add();
  }
  for (const world::CompositeItem& composite : world::kCompositeItems) {
    Step step(chart, StepKind::Set, std::string(composite.item) + " joins the bar");
    // The item joins the bar as soon as one of its parts is placed, so one of the flags is enough.
    step.anyOf();
    for (const world::CompositePart& part : composite.parts()) step.needs(part.placed);
    step.gives(composite.item).add();
  }
}

// Built by hand because Step has no call for the exit node. No other step here gives that node, so
// a walk reaches the exit just when it can set the flag `opensOn` names.
void addExit(PuzzleChart& chart) {
  ChartStep exit;
  exit.kind = StepKind::Exit;
  exit.label = "exit door opens";
  exit.needs.push_back(chart.flag(flagName(props::kExitDoor.opensOn)));
  exit.gives.push_back(chart.exit());
  chart.add(std::move(exit));
}

// --- DOT ------------------------------------------------------------------------------------

std::string dotString(std::string_view text) {
  // An unescaped quote would end the DOT string early, so quotes and backslashes get a backslash
  // in front: a"b becomes "a\"b".
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

const char* stepColour(StepKind kind) {
  switch (kind) {
    case StepKind::Container:
      return "#c9e4c5";
    case StepKind::Lock:
      return "#f4c7c3";
    case StepKind::Puzzle:
      return "#e1d0f0";
    case StepKind::Reveal:
      return "#fff2b3";
    case StepKind::Prop:
      return "#d7ecf2";
    case StepKind::Drop:
      return "#fbd9b0";
    case StepKind::Set:
      return "#e8e8e8";
    case StepKind::View:
      return "#fff2b3";
    case StepKind::Exit:
      return "#9fd39a";
  }
  // Reached only by a value without a case, so a kind added to StepKind but not here is drawn
  // white.
  return "#ffffff";
}

const char* kindName(StepKind kind) {
  switch (kind) {
    case StepKind::Container:
      return "a container opens";
    case StepKind::Lock:
      return "a lock takes its code";
    case StepKind::Puzzle:
      return "a puzzle is solved";
    case StepKind::Reveal:
      return "a reveal or an opening plays, a view is seen";
    case StepKind::Prop:
      return "a prop is worked through";
    case StepKind::Drop:
      return "an item is dropped on its place";
    case StepKind::Set:
      return "a set of parts is complete";
    case StepKind::View:
      return "a view is seen";
    case StepKind::Exit:
      return "the exit opens";
  }
  return "";
}

std::string nodeAttributes(const ChartNode& node) {
  switch (node.kind) {
    case NodeKind::Start:
      return "shape=circle, style=filled, fillcolor=\"#9fd39a\", fontsize=11";
    case NodeKind::Exit:
      return "shape=doublecircle, style=filled, fillcolor=\"#9fd39a\", fontsize=11";
    case NodeKind::Item:
      return "shape=box, style=\"filled,bold\", fillcolor=\"#f7e3b5\", fontsize=11";
    case NodeKind::Flag:
      return "shape=ellipse, style=filled, fillcolor=\"#dce7f7\", fontsize=9";
  }
  return {};
}

// --- Walks ----------------------------------------------------------------------------------

bool fires(const ChartStep& step, const std::vector<bool>& there) {
  auto has = [&](NodeId id) { return static_cast<bool>(there[id]); };
  // An empty list meets all_of() but not any_of(), so a step without needs can fire while an
  // any-of step without needs never does.
  const bool needsMet = step.anyNeed ? std::any_of(step.needs.begin(), step.needs.end(), has)
                                     : std::all_of(step.needs.begin(), step.needs.end(), has);
  return needsMet && std::all_of(step.usesUp.begin(), step.usesUp.end(), has);
}

// What a forward walk reached: the nodes there and the steps taken.
struct Walk {
  // `there` is indexed by node id, `taken` by the step's position in the chart.
  std::vector<bool> there, taken;
};

// Goes over the steps until a pass takes none. If the step that needs a key is listed before the
// one that gives it, pass one takes the giver, pass two the other, and pass three ends the loop.
// Nodes are only added and a step is taken at most once, so the loop must end, and the order of
// the steps does not change the result. Used-up items stay there: the walk shows what can be had,
// not one playthrough.
Walk walk(const PuzzleChart& chart, const std::vector<bool>& skipped) {
  Walk w{std::vector<bool>(chart.nodes().size(), false),
         std::vector<bool>(chart.steps().size(), false)};
  w.there[chart.start()] = true;
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i < chart.steps().size(); ++i) {
      const ChartStep& step = chart.steps()[i];
      if (w.taken[i] || skipped[i] || !fires(step, w.there)) continue;
      w.taken[i] = moved = true;
      for (NodeId id : step.gives) w.there[id] = true;
    }
  }
  return w;
}

// Makes the skip list for walk(), with one entry per step of the chart. An empty `steps` skips
// nothing.
std::vector<bool> without(const PuzzleChart& chart, const std::vector<std::size_t>& steps) {
  std::vector<bool> skipped(chart.steps().size(), false);
  for (std::size_t i : steps) skipped[i] = true;
  return skipped;
}

std::string labelsOf(const PuzzleChart& chart, const std::vector<std::size_t>& steps) {
  std::string out;
  for (std::size_t i : steps) out += (out.empty() ? "" : ", ") + chart.steps()[i].label;
  return out;
}

// For each node, the steps that give it, that need it (used up or not), and that use it up.
struct Uses {
  std::vector<std::vector<std::size_t>> givenBy, neededBy, usedUpBy;
};

// A used-up node goes into neededBy as well as usedUpBy, so an empty neededBy alone tells that no
// step wants it. Steps are indexed in chart order, which is also the order of the labels in the
// messages.
Uses usesOf(const PuzzleChart& chart) {
  Uses uses;
  const std::size_t n = chart.nodes().size();
  uses.givenBy.resize(n);
  uses.neededBy.resize(n);
  uses.usedUpBy.resize(n);
  for (std::size_t i = 0; i < chart.steps().size(); ++i) {
    const ChartStep& step = chart.steps()[i];
    for (NodeId id : step.gives) uses.givenBy[id].push_back(i);
    for (NodeId id : step.needs) uses.neededBy[id].push_back(i);
    for (NodeId id : step.usesUp) {
      uses.neededBy[id].push_back(i);
      uses.usedUpBy[id].push_back(i);
    }
  }
  return uses;
}

// --- Running dot ----------------------------------------------------------------------------

std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 std::string_view searchPath) {
  // At the last entry find() gives npos, which min() turns into the end of the text; `from` then
  // passes the size and the loop ends. For "a:b" the folders are "a" and "b", with `from` at 0, 2
  // and then 4. An empty path holds one empty entry and finds nothing.
  std::size_t from = 0;
  while (from <= searchPath.size()) {
    std::size_t colon = std::min(searchPath.find(':', from), searchPath.size());
    std::string_view folder = searchPath.substr(from, colon - from);
    from = colon + 1;
    if (folder.empty()) continue;  // an empty entry would mean the current folder: not trusted
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    std::error_code ec;
    // Folders carry the execute bit too, so access() alone would accept a folder named like the
    // program.
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

// Runs `program` with `args` (no shell) and waits for it; the exit status, or -1.
int run(const std::filesystem::path& program, std::vector<std::string> args) {
  // The pointers lead into the strings of `args`, which must not change before posix_spawn()
  // returns; taking `args` by value gives this function its own writable copies. The first entry
  // is the program's name for itself, not its first real argument, and the null ends the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR waits again; another
  // error gives up.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and counts as -1, like one that could not be
  // started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PuzzleChart gamePuzzleChart() {
  // The order of these calls decides the numbers of nodes and steps in the DOT text, but not what
  // a walk can reach.
  PuzzleChart chart;
  addContainers(chart);
  addLocks(chart);
  addPuzzles(chart);
  addProps(chart);
  addDrops(chart);
  addExit(chart);
  return chart;
}

std::string toDot(const PuzzleChart& chart) {
  std::ostringstream dot;
  dot << "// The puzzle chart of Thirteen Doors, written by thirteen-doors --puzzle-chart.\n"
         "digraph puzzles {\n"
         "  graph [rankdir=TB, fontname=\"DejaVu Sans\", nodesep=0.12, ranksep=0.35, "
         "labelloc=t, fontsize=16, label=\"Thirteen Doors: what each step needs, sets, gives "
         "and uses up\"];\n"
         "  node [fontname=\"DejaVu Sans\", margin=\"0.06,0.03\", height=0.3];\n"
         "  edge [color=\"#666666\", arrowsize=0.6];\n";
  // Nodes are named n plus their id and steps s plus their index, so the two numberings cannot
  // clash: n3 and s3 are different boxes.
  for (NodeId id = 0; id < chart.nodes().size(); ++id) {
    const ChartNode& node = chart.nodes()[id];
    dot << "  n" << id << " [label=" << dotString(node.name) << ", " << nodeAttributes(node)
        << "];\n";
  }
  for (std::size_t i = 0; i < chart.steps().size(); ++i) {
    const ChartStep& step = chart.steps()[i];
    dot << "  s" << i << " [label=" << dotString(step.label)
        << ", shape=box, style=\"rounded,filled\", fontsize=9, color=\"#888888\", fillcolor=\""
        << stepColour(step.kind) << "\"];\n";
    // Arrows run from what a step needs into the step, and from the step to what it gives, so a
    // chain of steps reads downwards. An any-of step has its needs dashed, while what it uses up
    // keeps the red bar.
    for (NodeId id : step.needs) {
      dot << "  n" << id << " -> s" << i << (step.anyNeed ? " [style=dashed]" : "") << ";\n";
    }
    for (NodeId id : step.usesUp) {
      dot << "  n" << id << " -> s" << i
          << " [color=\"#c0392b\", penwidth=1.6, arrowhead=tee, tooltip=\"uses up\"];\n";
    }
    for (NodeId id : step.gives) dot << "  s" << i << " -> n" << id << ";\n";
  }
  // The key: one table in the top corner.
  dot << "  key [shape=plaintext, fontsize=10, label=<<table border=\"0\" cellborder=\"1\" "
         "cellspacing=\"0\" cellpadding=\"3\"><tr><td colspan=\"2\"><b>key</b></td></tr>"
         "<tr><td bgcolor=\"#f7e3b5\">item</td><td>an item of the bar</td></tr>"
         "<tr><td bgcolor=\"#dce7f7\">flag</td><td>a flag of MyVar</td></tr>"
         "<tr><td>grey arrow</td><td>needs; sets or gives</td></tr>"
         "<tr><td><font color=\"#c0392b\">red bar</font></td><td>uses up</td></tr>"
         "<tr><td>dashed</td><td>needs any one of</td></tr>";
  for (StepKind kind : {StepKind::Container, StepKind::Lock, StepKind::Puzzle, StepKind::Reveal,
                        StepKind::Prop, StepKind::Drop, StepKind::Set}) {
    dot << "<tr><td bgcolor=\"" << stepColour(kind) << "\">step</td><td>" << kindName(kind)
        << "</td></tr>";
  }
  dot << "</table>>];\n"
         "  { rank=source; n0; key; }\n"
         "}\n";
  return dot.str();
}

std::vector<std::string> needsNeverGiven(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::vector<std::string> faults;
  for (NodeId id = 0; id < chart.nodes().size(); ++id) {
    // The start is needed by steps but given by none, as walk() puts it there itself, so it is
    // left out. Flags and items are both checked.
    if (id == chart.start() || uses.neededBy[id].empty() || !uses.givenBy[id].empty()) continue;
    faults.push_back(chart.nodes()[id].name + " is needed by " +
                     labelsOf(chart, uses.neededBy[id]) + " but no step gives it");
  }
  return faults;
}

std::vector<std::string> itemsUsedUpTwice(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::vector<std::string> faults;
  for (NodeId id = 0; id < chart.nodes().size(); ++id) {
    // Counts the steps that use the node up, without asking whether one game could come to both of
    // them.
    if (uses.usedUpBy[id].size() < 2) continue;
    faults.push_back(chart.nodes()[id].name + " is used up by " +
                     labelsOf(chart, uses.usedUpBy[id]));
  }
  return faults;
}

std::vector<std::string> itemsNeverUsed(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::vector<std::string> faults;
  for (NodeId id = 0; id < chart.nodes().size(); ++id) {
    // Flags are left out, so one that no step waits for is not reported. An item that is only used
    // up counts as used, since usesOf() lists it under neededBy too.
    if (chart.nodes()[id].kind != NodeKind::Item || !uses.neededBy[id].empty()) continue;
    faults.push_back(chart.nodes()[id].name + " is given by " + labelsOf(chart, uses.givenBy[id]) +
                     " but never used");
  }
  return faults;
}

std::set<NodeId> reachedFromStart(const PuzzleChart& chart) {
  // Nothing is skipped, so this is all that the chart can reach, the start node included.
  const Walk w = walk(chart, without(chart, {}));
  std::set<NodeId> reached;
  for (NodeId id = 0; id < w.there.size(); ++id) {
    if (w.there[id]) reached.insert(id);
  }
  return reached;
}

std::set<std::string> optionalItems(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::set<std::string> optional;
  for (NodeId id = 0; id < chart.nodes().size(); ++id) {
    // An item that no step gives would leave nothing to skip, and the walk would say nothing about
    // it.
    if (chart.nodes()[id].kind != NodeKind::Item || uses.givenBy[id].empty()) continue;
    // Walks without any step that gives the item and asks whether the exit is still reached. The
    // whole step goes, with its other gifts: if the only lock that gives a coin also sets a flag
    // the exit depends on, the coin is not optional.
    if (walk(chart, without(chart, uses.givenBy[id])).there[chart.exit()])
      optional.insert(chart.nodes()[id].name);
  }
  return optional;
}

std::vector<std::string> itemsGoneTooSoon(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::vector<std::string> faults;
  // A keeper needs an item without having to use it up, while step `c` uses the same item up. The
  // walk leaves the keeper out for good, as if the item had gone first. Say a chest needs a lamp,
  // a pit uses the lamp up, and only the chest leads to the exit: the walk takes the pit and
  // misses the exit, so the pair is reported.
  for (std::size_t k = 0; k < chart.steps().size(); ++k) {
    const ChartStep& keeper = chart.steps()[k];
    for (NodeId id : keeper.needs) {
      for (std::size_t c : uses.usedUpBy[id]) {
        // A step that both needs an item and uses it up cannot take it from itself.
        if (c == k) continue;
        // The player may take the other step first when it can be taken without this one.
        const Walk w = walk(chart, without(chart, {k}));
        // If `c` was not taken, it depends on the keeper and must come after it. If the exit was
        // still reached, losing the keeper does not end the game, and only missableSteps() lists
        // it.
        if (!w.taken[c] || w.there[chart.exit()]) continue;
        faults.push_back(chart.nodes()[id].name + " may be used up by " + chart.steps()[c].label +
                         " before " + keeper.label + " needs it, and the exit is lost");
      }
    }
  }
  return faults;
}

std::vector<std::string> missableSteps(const PuzzleChart& chart) {
  const Uses uses = usesOf(chart);
  std::vector<std::string> missable;
  // The same search as in itemsGoneTooSoon(), but without the test for the exit, so it also lists
  // steps whose loss still leaves the game winnable. A label is added for each pair of item and
  // using step, so it can appear more than once.
  for (std::size_t k = 0; k < chart.steps().size(); ++k) {
    for (NodeId id : chart.steps()[k].needs) {
      for (std::size_t c : uses.usedUpBy[id]) {
        if (c != k && walk(chart, without(chart, {k})).taken[c])
          missable.push_back(chart.steps()[k].label);
      }
    }
  }
  return missable;
}

int writePuzzleChart(const std::filesystem::path& file, std::string_view searchPath,
                     std::ostream& messages) {
  std::filesystem::path svg = file;
  svg.replace_extension(".svg");
  // Both "chart.dot" and "chart" lead to "chart.svg". A name that already ends in .svg would make
  // dot write over the file it reads, so it is refused before anything is written.
  if (svg == file) {
    messages << "thirteen-doors: --puzzle-chart: '" << file.string()
             << "' ends in .svg; name the DOT file, and the SVG is written beside it\n";
    return 1;
  }
  {
    // The block ends the stream's life, which flushes and closes the file before dot opens it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << toDot(gamePuzzleChart());
    if (!out) {
      messages << "thirteen-doors: --puzzle-chart: cannot write '" << file.string()
               << "': " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  std::optional<std::filesystem::path> dot = findProgram("dot", searchPath);
  // The DOT file is already written by now, so a system without dot still counts as success and
  // returns 0.
  if (!dot) {
    messages << "wrote " << file.string() << " (no dot on the PATH, so no SVG)\n";
    return 0;
  }
  // Absolute paths, so that no name is taken for one of dot's options.
  std::error_code ec;
  const std::filesystem::path input = std::filesystem::absolute(file, ec);
  const std::filesystem::path output = std::filesystem::absolute(svg, ec);
  // The leading "dot" is the name the program sees as its own argv[0]; the path that is run comes
  // from findProgram().
  const int status = run(*dot, {"dot", "-Tsvg", "-o", output.string(), input.string()});
  if (status != 0) {
    // A negative status means there is no exit status to tell, so the message leaves that part
    // out. The DOT file stays in place.
    messages << "thirteen-doors: --puzzle-chart: " << dot->string() << " could not write '"
             << svg.string() << "'"
             << (status < 0 ? "" : " (exit status " + std::to_string(status) + ")") << "\n";
    return 1;
  }
  messages << "wrote " << file.string() << " and " << svg.string() << "\n";
  return 0;
}

}  // namespace app
