// The asset library: loading timeline files, reading art sizes, and refusing broken files and
// unmet binder needs with a message that names file, symbol and field.

#include <gtest/gtest.h>

#include <filesystem>

#include "asset_folder.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// The message of the AssetError that loading `json` throws, or "" when it loads. Any other
// exception fails the test.
std::string loadError(const std::string& json) {
  // Only AssetError is caught here, so an exception from the JSON parser or the file system that
  // escapes the library is not mistaken for a proper refusal.
  try {
    AssetLibrary::fromText(json, fixtureRoot(), "broken.json");
  } catch (const AssetError& error) {
    return error.what();
  }
  return "";
}

// Wraps children in a symbol named Room with 3 frames, the number that the label, span and key
// rows below are measured against. `extra` adds fields to the symbol and must start with a comma;
// an empty `child` gives an empty list.
std::string room(const std::string& child, const std::string& extra = "") {
  return R"({"symbols": [{"name": "Room", "frames": 3)" + extra + R"(, "children": [)" + child +
         "]}]}";
}

TEST(EngineAssetLibrary, LoadsEveryTimelineFileOfTheFolderAndResolvesSymbolsAcrossFiles) {
  testing_support::AssetFolder folder;
  // The copy takes the files directly inside the fixture's timelines folder. The sounds and fonts
  // stay those of the scratch folder, which is where the single sound id "btn" expected below
  // comes from.
  std::filesystem::copy(fixtureRoot() / "library" / "timelines", folder.path("timelines"));
  AssetLibrary library = AssetLibrary::load(folder.root());
  EXPECT_EQ(library.symbols().size(), 2u);
  EXPECT_EQ(library.soundIds(), (std::set<std::string, std::less<>>{"btn"}));
  // Held by reference so that the checks below can compare addresses: the lookup by class and the
  // placed clip must both lead to this very object, not to an equal copy.
  const Symbol& lamp = library.symbol("Lamp");
  EXPECT_EQ(lamp.file, "timelines/props.json");
  EXPECT_EQ(lamp.frameOf("on"), 2);
  EXPECT_EQ(library.symbolsOfClass("LampClass"), (std::vector<const Symbol*>{&lamp}));
  EXPECT_THROW(library.symbol("Nothing"), AssetError);

  // The registry is left empty, as only the placing of children is looked at here. The library,
  // registry and fakes are declared before the runtime, so they are destroyed after it.
  BinderRegistry binders;
  FakeAudio audio;
  FakeHttp http;
  FakeSystem system;
  Runtime rt(library, binders, {audio, http, system});
  Clip& hall = rt.addClip(rt.stage(), library.symbol("Hall"), "hall");
  Clip& placed = hall.needAs<Clip>("lamp");
  // Hall names its child's symbol by text alone. Finding the same Lamp object behind the placed
  // clip shows that the name was resolved against the library as a whole.
  EXPECT_EQ(&placed.symbol(), &lamp);
  EXPECT_DOUBLE_EQ(placed.x(), 40);
  EXPECT_DOUBLE_EQ(placed.y(), 12);
}

// Width and height are settled separately: for box.svg, which is 100 x 50, a timeline width of 30
// gives 30 x 50 without scaling the height to match. An SVG with no size of its own is fine as
// long as the timeline gives both.
TEST(EngineAssetLibrary, ArtTakesItsSizeFromTheSvgUnlessTheTimelineGivesOne) {
  struct Row {
    const char* child;
    double width, height;
  };
  const std::vector<Row> rows = {
      {R"({"art": "box.svg"})", 100, 50},              // width and height attributes
      {R"({"art": "dot.svg"})", 10, 20},               // viewBox only
      {R"({"art": "box.svg", "width": 30})", 30, 50},  // one given, one read
      {R"({"art": "nosize.svg", "width": 8, "height": 9})", 8, 9},
  };
  for (const Row& row : rows) {
    AssetLibrary library = AssetLibrary::fromText(room(row.child), fixtureRoot());
    const ChildLayer& art = library.symbol("Room").children.at(0);
    EXPECT_EQ(art.width, row.width) << row.child;
    EXPECT_EQ(art.height, row.height) << row.child;
  }
}

// Each document holds one kind of mistake and the message must lead to it. Mistyped field names
// are included because ignoring them would leave the default value in force with no hint why.
TEST(EngineAssetLibrary, BrokenFilesAreRefusedWithFileSymbolAndField) {
  struct Row {
    const char* what;
    std::string json;
    std::vector<std::string> fragments;
  };
  // A valid shape's fields without braces, pasted into rows that test something else, so that a
  // missing shape or size is not what gets reported.
  const std::string rect = R"("rect": "#000000", "width": 1, "height": 1)";
  // Room has 3 frames, so a label on 4 and a span of 2..5 are past its end. The key on frame 3
  // does fit the symbol but not its child's span of 1..2, so keys have to be checked against the
  // span. For two symbols that contain each other no name is demanded, since either could be found
  // first.
  const std::vector<Row> rows = {
      {"bad JSON syntax", R"({"symbols": [{"name": "Room",}]})", {"not valid JSON", "line 1"}},
      {"unknown symbol",
       room(R"({"name": "kid", "symbol": "Ghost"})"),
       {"'Room'", "'kid'", "field 'symbol'", "Ghost"}},
      {"label past the last frame",
       room("", R"(, "labels": {"open": 4})"),
       {"'Room'", "field 'labels.open'", "4"}},
      {"missing art file",
       room(R"({"name": "door", "art": "nope.svg"})"),
       {"'Room'", "'door'", "field 'art'", "nope.svg"}},
      {"typo in a child",
       room(R"({"name": "door", )" + rect + R"(, "alpah": 0.5})"),
       {"'Room'", "'door'", "field 'alpah'", "unknown field"}},
      {"typo in a symbol",
       R"({"symbols": [{"name": "Room", "frame": 3}]})",
       {"'Room'", "field 'frame'", "unknown field"}},
      {"typo in a key",
       room(R"({"name": "door", )" + rect + R"(, "keys": [{"frame": 1, "tweem": true}]})"),
       {"'Room'", "'door'", "keys[0]", "field 'tweem'"}},
      {"child span past the last frame",
       room(R"({"name": "door", )" + rect + R"(, "frames": [2, 5]})"),
       {"'Room'", "'door'", "field 'frames'", "2..5"}},
      {"key outside the child's span",
       room(R"({"name": "door", )" + rect + R"(, "frames": [1, 2], "keys": [{"frame": 3}]})"),
       {"'Room'", "'door'", "field 'frame'", "outside"}},
      {"symbol contains itself",
       room(R"({"name": "again", "symbol": "Room"})"),
       {"'Room'", "'again'", "field 'symbol'", "contains itself"}},
      {"symbols contain each other",
       R"({"symbols": [{"name": "Room", "children": [{"name": "cell", "symbol": "Cell"}]},
                       {"name": "Cell", "children": [{"name": "back", "symbol": "Room"}]}]})",
       {"field 'symbol'", "contains itself"}},
      {"wrong type",
       room(R"({"name": "door", )" + rect + R"(, "x": "ten"})"),
       {"'Room'", "'door'", "field 'x'", "must be a number"}},
      {"bad colour",
       room(R"({"name": "door", "rect": "#12345", "width": 1, "height": 1})"),
       {"'Room'", "'door'", "field 'rect'", "colour"}},
      {"art without a size",
       room(R"({"name": "door", "art": "nosize.svg"})"),
       {"'Room'", "'door'", "field 'art'", "no size"}},
      {"text field without a size",
       room(R"({"name": "note", "text": "hi"})"),
       {"'Room'", "'note'", "field 'width'"}},
      {"symbol defined twice",
       R"({"symbols": [{"name": "Room"}, {"name": "Room"}]})",
       {"'Room'", "field 'name'", "already defined"}},
      {"symbol without a name", R"({"symbols": [{"frames": 2}]})", {"field 'symbols[0].name'"}},
  };
  for (const Row& row : rows) {
    std::string message = loadError(row.json);
    // This stands in the test body itself, so a document that loads by mistake ends the whole test
    // and the later rows do not run.
    ASSERT_FALSE(message.empty()) << row.what << ": loaded";
    EXPECT_NE(message.find("broken.json"), std::string::npos) << row.what << ": " << message;
    for (const std::string& fragment : row.fragments) {
      EXPECT_NE(message.find(fragment), std::string::npos)
          << row.what << ": '" << fragment << "' missing from: " << message;
    }
  }
}

// A binder states the labels, frame count and children its script relies on, and checkNeeds
// compares them with the library before a clip is built. Failing at this point names the timeline
// file and symbol, instead of leaving the script to trip over a missing child later.
TEST(EngineAssetLibrary, BinderNeedsAreCheckedAgainstEverySymbolOfTheClass) {
  // Door has "open" on frame 2 and shows "late" on frame 3 only, so rows can ask for the right
  // thing on the wrong frame. Frame holds a rectangle and a picture, neither of which can have
  // children. Only PanelA has the label "x", so a check that stopped at the first symbol of
  // SharedClass would miss PanelB.
  const std::string json = R"({"symbols": [
    {"name": "Door", "class": "DoorClass", "frames": 3, "labels": {"open": 2}, "children": [
       {"name": "frame", "symbol": "Frame"},
       {"name": "late", "rect": "#000000", "width": 1, "height": 1, "frames": [3, 3]}]},
    {"name": "Frame", "children": [
       {"name": "knob", "rect": "#000000", "width": 1, "height": 1},
       {"name": "pic", "art": "box.svg"}]},
    {"name": "PanelA", "class": "SharedClass", "labels": {"x": 1}},
    {"name": "PanelB", "class": "SharedClass"}
  ]})";
  // No file name is passed, so the symbols are reported as coming from "test.json", the default
  // that several rows look for.
  AssetLibrary library = AssetLibrary::fromText(json, fixtureRoot());
  struct Row {
    const char* what;
    std::string className;
    BinderNeeds needs;
    std::vector<std::string> fragments;  // empty: the needs are met
  };
  // The plain child path "late" is met although the child appears only on frame 3. Once a frame is
  // given it has to be there on that frame: 3 passes and 1 is refused. A dotted path such as
  // "frame.knob" is followed through the placed symbol. A class that no symbol has is refused even
  // when nothing else is asked of it.
  const std::vector<Row> rows = {
      {"all met, a child placed on a later frame included",
       "DoorClass",
       {{"open"}, 3, {"frame", "frame.knob", "late"}},
       {}},
      {"missing label",
       "DoorClass",
       {{"open", "shut"}, 1, {}},
       {"test.json", "'Door'", "field 'labels'", "shut"}},
      {"missing grandchild",
       "DoorClass",
       {{}, 1, {"frame.handle"}},
       {"test.json", "'Door'", "field 'children'", "frame.handle"}},
      {"path through a shape", "DoorClass", {{}, 1, {"late.knob"}}, {"'Door'", "late.knob"}},
      {"path through art", "DoorClass", {{}, 1, {"frame.pic.x"}}, {"'Door'", "frame.pic.x"}},
      {"too few frames", "DoorClass", {{}, 4, {}}, {"test.json", "'Door'", "field 'frames'", "4"}},
      {"no symbol of the class", "WindowClass", {}, {"WindowClass"}},
      {"every symbol of a shared class", "SharedClass", {{"x"}, 1, {}}, {"'PanelB'", "'x'"}},
      {"a label on the frame its script is bound to", "DoorClass", {{{"open", 2}}, 1, {}}, {}},
      {"a label on another frame",
       "DoorClass",
       {{{"open", 3}}, 1, {}},
       {"'Door'", "field 'labels'", "'open' stands on frame 2", "on frame 3"}},
      {"children of the kind and class asked for, on their frame",
       "DoorClass",
       {{},
        1,
        {{"frame", ChildKind::Clip, ""},
         {"frame.pic", ChildKind::Art},
         {"late", ChildKind::Rect, "", 3}}},
       {}},
      {"a picture where a clip is needed",
       "DoorClass",
       {{}, 1, {{"frame.pic", ChildKind::Clip}}},
       {"'Door'", "field 'children'", "'frame.pic' as a clip"}},
      {"a clip of another class",
       "DoorClass",
       {{}, 1, {{"frame", ChildKind::Clip, "KnobClass"}}},
       {"'frame' as a clip of class 'KnobClass'"}},
      {"a child not yet placed on the frame",
       "DoorClass",
       {{}, 1, {{"late", ChildKind::Rect, "", 1}}},
       {"'late' as a rectangle on frame 1"}},
  };
  for (const Row& row : rows) {
    // A new registry for each row, so needs added by earlier rows cannot cause or hide an error.
    // The script is an empty function because no clip is made in this test.
    BinderRegistry binders;
    binders.add(row.className, row.needs, [](Clip&) {});
    std::string message;
    try {
      library.checkNeeds(binders);
    } catch (const AssetError& error) {
      message = error.what();
    }
    // Compares the two emptinesses, so one line catches both mistakes: needs that are met but
    // refused, and needs that are unmet but accepted.
    EXPECT_EQ(message.empty(), row.fragments.empty()) << row.what << ": " << message;
    for (const std::string& fragment : row.fragments) {
      EXPECT_NE(message.find(fragment), std::string::npos)
          << row.what << ": '" << fragment << "' missing from: " << message;
    }
  }
}

}  // namespace
}  // namespace engine::testing
