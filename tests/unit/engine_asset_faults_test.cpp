// Broken and hostile asset folders: each gets one clear line naming the file (and symbol and
// field where there is one) and never a crash, a hang or a runaway allocation. The folders are
// made here, in scratch space, file by file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "asset_folder.hpp"
#include "engine/asset_library.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::AssetFolder;
using testing_support::wavBytes;

// Carries the result of one load back to a test as plain data, so a table row can expect success
// or refusal without a try block of its own. The message stays empty after a successful load, and
// expectMessage relies on that to tell the two apart.
struct Outcome {
  bool loaded = false;
  std::string message;
};

// Loads one timeline document against `root` (for its art) as the file "broken.json".
Outcome loadText(const std::string& json, const fs::path& root) {
  // Only AssetError becomes an outcome. Another exception, such as a bad_alloc from an oversized
  // document, leaves this helper and fails the test, so a fault has to be refused by the library's
  // own error to pass.
  try {
    AssetLibrary::fromText(json, root, "broken.json");
    return {true, ""};
  } catch (const AssetError& error) {
    return {false, error.what()};
  }
}

// Every message is one line and holds each fragment.
void expectMessage(const std::string& what, const std::string& message,
                   const std::vector<std::string>& fragments) {
  // This assertion returns from the helper, not from the test that called it: a row that loaded by
  // mistake is reported once and the caller's loop goes on to its next row.
  ASSERT_FALSE(message.empty()) << what << ": loaded";
  // Names and values quoted from the input could carry a line break into the message, so this is
  // checked for each refusal and not just for the row that tries it.
  EXPECT_EQ(message.find('\n'), std::string::npos) << what << ": " << message;
  for (const std::string& fragment : fragments) {
    EXPECT_NE(message.find(fragment), std::string::npos)
        << what << ": '" << fragment << "' missing from: " << message;
  }
}

// The body is pasted straight after the name, so it must be empty or start with a comma. For
// example, "Room" with the body `, "frames": 3` gives {"name": "Room", "frames": 3}.
std::string symbolJson(const std::string& name, const std::string& body) {
  return R"({"name": ")" + name + "\"" + body + "}";
}

// Joins finished symbol objects into one timeline document. The comma goes before each symbol but
// the first, because a trailing comma would be a JSON syntax error and hide the fault a test is
// after.
std::string document(const std::vector<std::string>& symbols) {
  std::string out = R"({"symbols": [)";
  for (std::size_t i = 0; i < symbols.size(); ++i) out += (i ? "," : "") + symbols[i];
  return out + "]}";
}

// The smallest child used here that loads: it needs no art file, so documents built from it work
// with an empty root path. One row below also reuses its text without the opening brace, so the
// brace must stay the first character.
constexpr const char* kRect = R"({"rect": "#000000", "width": 1, "height": 1})";

// S0 places S1, which places S2, ... down to a leaf with one rect: `levels` symbols in all.
std::string chain(int levels) {
  std::vector<std::string> symbols;
  for (int i = 0; i < levels; ++i) {
    // The last symbol gets the rect instead of a placement. With two levels, S0 places S1 and S1
    // holds the rect; a placement there would name S2, which does not exist, and the load would
    // fail for the wrong reason.
    const std::string child = i + 1 < levels
                                  ? R"({"name": "c", "symbol": "S)" + std::to_string(i + 1) + "\"}"
                                  : std::string(kRect);
    symbols.push_back(symbolJson("S" + std::to_string(i), R"(, "children": [)" + child + "]"));
  }
  return document(symbols);
}

// Both sides of the nesting bound are tried, then a chain far past it. The test also fixes which
// symbol gets the blame, so a change in how depth is counted shows up here even if the chain is
// still refused.
TEST(EngineAssetFaults, NestingIsBoundedAndCheckedWithoutDescendingTheStack) {
  struct Row {
    int levels;
    std::string named;  // "" when the chain loads
  };
  // The chain fails at the symbol with kMostNesting levels below it; 30,000 levels once
  // overflowed the stack of the cycle check.
  const int most = asset_limits::kMostNesting;
  // In a chain of n levels, S(k) has n - 1 - k symbols below it. With one level more than the
  // bound, S0 has exactly `most` below it and is named. With 30,000 levels that point is reached
  // at k = 30000 - most - 1, so the deep chain is reported there and not at S0.
  const std::vector<Row> rows = {
      {most, ""},
      {most + 1, "'S0'"},
      {30000, "'S" + std::to_string(30000 - most - 1) + "'"},
  };
  for (const Row& row : rows) {
    const Outcome outcome = loadText(chain(row.levels), fs::path());
    const std::string what = std::to_string(row.levels) + " levels";
    if (row.named.empty()) {
      EXPECT_TRUE(outcome.loaded) << what << ": " << outcome.message;
      continue;
    }
    expectMessage(what, outcome.message,
                  {"broken.json", "symbol " + row.named, "field 'children'", "deep"});
  }
}

// L0 holds one rect; each L(k) places L(k-1) ten times.
std::string fan(int levels) {
  // The document grows by one symbol a level while the objects it describes grow about tenfold, so
  // a small text can ask for a huge tree. L0 makes 1 object, L1 makes 10 * (1 + 1) = 20 and L2
  // makes 10 * (1 + 20) = 210.
  std::vector<std::string> symbols{
      symbolJson("L0", R"(, "children": [)" + std::string(kRect) + "]")};
  for (int k = 1; k <= levels; ++k) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      children += std::string(i ? "," : "") + R"({"symbol": "L)" + std::to_string(k - 1) + "\"}";
    }
    symbols.push_back(symbolJson("L" + std::to_string(k), R"(, "children": [)" + children + "]"));
  }
  return document(symbols);
}

TEST(EngineAssetFaults, DisplayObjectsASymbolMakesAreCountedThroughItsNestingAndBounded) {
  // Each L(k) makes 10 * (1 + what L(k-1) makes): L3 makes 2,110 and L4 21,110, past the
  // bound. Eight levels would have been 10^8 objects, and bad_alloc.
  struct Row {
    std::string what, json;
    std::vector<std::string> fragments;  // empty when it loads
  };
  // The loop runs up to and including the bound, so the list holds one child more than allowed.
  // The row that uses it expects "10001 children", which ties this test to a bound of 10,000:
  // changing the constant means changing that text too.
  std::string wide;
  for (int i = 0; i <= asset_limits::kMostDisplayObjects; ++i)
    wide += (i ? "," : "") + std::string(kRect);
  // Six and eight levels both have to name L4, the first symbol past the bound, and not the
  // outermost one. That shows the count stops at the symbol where the limit is crossed instead of
  // multiplying on up to the top.
  const std::vector<Row> rows = {
      {"three levels of ten", fan(3), {}},
      {"six levels of ten", fan(6), {"symbol 'L4'", "field 'children'", "display objects"}},
      {"eight levels of ten", fan(8), {"symbol 'L4'", "display objects"}},
      {"one symbol with too many children",
       document({symbolJson("Wide", R"(, "children": [)" + wide + "]")}),
       {"symbol 'Wide'", "field 'children'", "10001 children"}},
  };
  for (const Row& row : rows) {
    const Outcome outcome = loadText(row.json, fs::path());
    if (row.fragments.empty()) {
      EXPECT_TRUE(outcome.loaded) << row.what << ": " << outcome.message;
      continue;
    }
    // The row is const, so its fragments are copied before the file name, which each refusal must
    // contain, is added.
    std::vector<std::string> fragments = row.fragments;
    fragments.push_back("broken.json");
    expectMessage(row.what, outcome.message, fragments);
  }
}

// Covers sizes stated by the root element's width and height and by its viewBox. A refusal has to
// quote the offending value or name the viewBox, besides the symbol, child and field that led to
// the picture.
TEST(EngineAssetFaults, TheSizeAnSvgStatesMustBeSensible) {
  struct Row {
    const char* what;
    std::string rootAttributes;
    // When set, the child states its own 5 x 5 size. The rows that set it are still refused, so a
    // size given by the timeline does not excuse a senseless one in the SVG.
    bool timelineGivesSize;
    std::string fragment;  // "" when it loads
    double width = 0, height = 0;
  };
  // The last two rows must load. Percentages are not taken as pixel sizes, so "100%" by "100%"
  // with a viewBox of "0 0 40 20" gives 40 x 20, and 8192 a side is accepted as it stands.
  const std::vector<Row> rows = {
      {"thirty thousand pixels", R"(width="30000" height="30000")", false, "'30000'"},
      {"2^25 pixels", R"(width="33554432" height="10")", false, "'33554432'"},
      {"not a number", R"(width="nan" height="10")", false, "'nan'"},
      {"not a number, the timeline giving a size", R"(width="10" height="NaN")", true, "'NaN'"},
      {"zero", R"(width="0" height="10")", false, "width of '0'"},
      {"negative", R"(width="10" height="-4")", false, "height of '-4'"},
      {"past a double", R"(width="1e400" height="10")", false, "'1e400'"},
      {"a word", R"(width="wide" height="10")", false, "'wide'"},
      {"viewBox too large", R"(viewBox="0 0 40000 10")", false, "viewBox"},
      {"viewBox not numbers", R"(viewBox="0 0 nan 10")", false, "viewBox"},
      {"viewBox empty", R"(viewBox="0 0 0 0")", true, "viewBox"},
      {"viewBox of three", R"(viewBox="0 0 10")", false, "viewBox"},
      {"percentages leave it to the viewBox", R"(width="100%" height="100%" viewBox="0 0 40 20")",
       false, "", 40, 20},
      {"the largest allowed", R"(width="8192" height="8192")", false, "", 8192, 8192},
  };
  for (const Row& row : rows) {
    // Each row gets a folder of its own, so the pic.svg read is the one just written for that row.
    AssetFolder folder;
    folder.write("art/pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" " + row.rootAttributes +
                                    "><rect width=\"1\" height=\"1\"/></svg>");
    const std::string size = row.timelineGivesSize ? R"(, "width": 5, "height": 5)" : "";
    const std::string json = document(
        {symbolJson("Room", R"(, "children": [{"name": "pic", "art": "pic.svg")" + size + "}]")});
    if (row.fragment.empty()) {
      // Loaded directly and not through loadText, because the resulting library is needed to look
      // at the child's size. A refusal here throws out of the test and ends it, leaving later rows
      // untried.
      const AssetLibrary library = AssetLibrary::fromText(json, folder.root());
      const ChildLayer& pic = library.symbol("Room").children.at(0);
      EXPECT_EQ(pic.width, row.width) << row.what;
      EXPECT_EQ(pic.height, row.height) << row.what;
      continue;
    }
    const Outcome outcome = loadText(json, folder.root());
    expectMessage(
        row.what, outcome.message,
        {"broken.json", "symbol 'Room'", "'pic'", "field 'art'", "pic.svg", row.fragment});
  }
}

// Each oversized number is chosen to look harmless once cut to 32 bits, so a check made after
// narrowing would miss it. The message must quote the number as written in the file, which also
// shows that the full value was still at hand when it was checked.
TEST(EngineAssetFaults, WholeNumbersAreRangeCheckedBeforeTheyAreNarrowed) {
  // 2^32 + 20 once ran as a clip of 20 frames.
  struct Row {
    const char* what;
    std::string symbolBody;
    std::string field, value;
  };
  // The fields of a valid text child without its braces, so that a row can add one more field.
  // Width and height are included because a text child without them is refused for that reason
  // instead.
  const std::string text = R"("text": "t", "width": 9, "height": 9)";
  // Most rows declare 3 frames so that the cut-down value would fit: 4294967297 is 2^32 + 1 and
  // would become frame 1, and 4294967298 would become frame 2. In the same way maxChars would
  // become 0 and tabIndex -1. The 10001 row needs no wrapping; it fits in 32 bits and is refused
  // by the frame bound alone.
  const std::vector<Row> rows = {
      {"frames past 2^32", R"(, "frames": 4294967316)", "frames", "4294967316"},
      {"frames past 2^64", R"(, "frames": 18446744073709551615)", "frames", "18446744073709551615"},
      {"frames far below zero", R"(, "frames": -9223372036854775808)", "frames",
       "-9223372036854775808"},
      {"frames past the bound", R"(, "frames": 10001)", "frames", "10001"},
      {"a label past 2^32", R"(, "frames": 3, "labels": {"open": 4294967297})", "labels.open",
       "4294967297"},
      {"a child span past 2^32", R"(, "frames": 3, "children": [{"rect": "#000000", "width": 1,
          "height": 1, "frames": [1, 4294967298]}])",
       "frames", "4294967298"},
      {"a child frame past 2^32", R"(, "frames": 3, "children": [{"rect": "#000000", "width": 1,
          "height": 1, "frames": 4294967297}])",
       "frames", "4294967297"},
      {"a key frame past 2^32", R"(, "frames": 3, "children": [{"rect": "#000000", "width": 1,
          "height": 1, "keys": [{"frame": 4294967298}]}])",
       "frame", "4294967298"},
      {"maxChars past 2^32", R"(, "children": [{)" + text + R"(, "maxChars": 4294967296}])",
       "maxChars", "4294967296"},
      {"tabIndex below -2^32", R"(, "children": [{)" + text + R"(, "tabIndex": -4294967297}])",
       "tabIndex", "-4294967297"},
  };
  for (const Row& row : rows) {
    const Outcome outcome = loadText(document({symbolJson("Room", row.symbolBody)}), fs::path());
    expectMessage(
        row.what, outcome.message,
        {"broken.json", "symbol 'Room'", "field '" + row.field + "'", row.value, "outside"});
  }
}

// Keeps single values within bounds: text and filter length, font size, position and name length.
// Besides naming the field, the refusal has to stay short although the value it complains about
// may be 200,000 characters long.
TEST(EngineAssetFaults, TextNamesAndNumbersAreBounded) {
  // 200,000 characters of text once cost half a gigabyte to draw.
  struct Row {
    const char* what;
    std::string child;
    std::string field;  // "" when it loads
  };
  const std::string size = R"(, "width": 9, "height": 9)";
  // Builds a text child with exactly n characters. The letter x is one byte and needs no JSON
  // escape, so n is also the byte count that the bound is compared with.
  const auto textOf = [&](std::size_t n) {
    return R"({"name": "note", "text": ")" + std::string(n, 'x') + "\"" + size + "}";
  };
  // The text bound is pinned from both sides: kMostTextBytes loads and one byte more does not. In
  // the name row, &kRect[1] skips the rect's opening brace, so its fields continue the object that
  // the 300-character name has opened.
  const std::vector<Row> rows = {
      {"200,000 characters of text", textOf(200000), "text"},
      {"just too much text", textOf(asset_limits::kMostTextBytes + 1), "text"},
      {"the most text", textOf(asset_limits::kMostTextBytes), ""},
      {"a character filter as long",
       R"({"name": "note", "text": "", "restrict": ")" + std::string(5000, 'a') + "\"" + size + "}",
       "restrict"},
      {"an enormous font", R"({"name": "note", "text": "t", "font": {"size": 1e9})" + size + "}",
       "size"},
      {"a position past any screen",
       R"({"name": "note", "rect": "#000000", "x": 1e300)" + size + "}", "x"},
      {"a 300-character name", R"({"name": ")" + std::string(300, 'n') + "\", " + &kRect[1],
       "name"},
  };
  for (const Row& row : rows) {
    const Outcome outcome = loadText(
        document({symbolJson("Room", R"(, "children": [)" + row.child + "]")}), fs::path());
    if (row.field.empty()) {
      EXPECT_TRUE(outcome.loaded) << row.what << ": " << outcome.message;
      continue;
    }
    expectMessage(row.what, outcome.message,
                  {"broken.json", "symbol 'Room'", "field '" + row.field + "'"});
    // A name of 300 characters would nearly fill this allowance by itself, so the limit catches
    // messages that paste long input back in full, which the fragment checks above would let
    // through.
    EXPECT_LT(outcome.message.size(), 400u) << row.what << ": the message repeats the input";
  }
}

// Gathers faults that arise at different stages: JSON parsing, name checks and opening art. All
// have to come out in the same form, one line with the file name in it.
TEST(EngineAssetFaults, EveryErrorIsOneLineNamingTheFile) {
  struct Row {
    const char* what;
    std::string json;
    std::vector<std::string> fragments;
  };
  // The art name goes into the JSON unescaped, so it must hold no quote or backslash.
  const auto artChild = [](const std::string& art) {
    return document(
        {symbolJson("Room", R"(, "children": [{"name": "pic", "art": ")" + art + "\"}]")});
  };
  // In the line-break row the raw string holds a JSON escape, which the parser turns into a real
  // line break. The message has to show it as a backslash and an n again, otherwise it would split
  // into two lines.
  const std::vector<Row> rows = {
      {"a number past a double",
       R"({"symbols": [{"name": "Room", "frames": 1e400}]})",
       {"not valid JSON", "1e400"}},
      {"a 300-character art name",
       artChild(std::string(300, 'a') + ".svg"),
       {"symbol 'Room'", "'pic'", "field 'art'", "longer than 255"}},
      {"art that is a loop of links",
       artChild("loop.svg"),
       {"symbol 'Room'", "'pic'", "field 'art'", "loop.svg", "symbolic links"}},
      {"art that is a folder", artChild("sub"), {"field 'art'", "folder"}},
      {"a line break in a symbol name",
       R"({"symbols": [{"name": "Ro\nom", "frame": 1}]})",
       {"'Ro\\nom'", "control character"}},
      {"lists nested ten thousand deep",
       R"({"symbols": )" + std::string(10000, '[') + std::string(10000, ']') + "}",
       {"nests lists and objects more than"}},
  };
  AssetFolder folder;
  // The link's target is its own name, read relative to the art folder, so following it never
  // reaches a file. The folder made next is for the row that names "sub" as its art.
  fs::create_symlink("loop.svg", folder.path("art/loop.svg"));
  fs::create_directories(folder.path("art/sub"));
  for (const Row& row : rows) {
    std::vector<std::string> fragments = row.fragments;
    fragments.push_back("broken.json");
    expectMessage(row.what, loadText(row.json, folder.root()).message, fragments);
  }
}

// Works on whole folders, since the question is which entries of the timelines folder are picked
// up. A .json entry that cannot be read as a file is an error, while one without that ending is
// passed over.
TEST(EngineAssetFaults, OnlyRegularTimelineFilesAreReadAndOthersAreRefused) {
  // A FIFO among the timelines once made the loader wait for a writer for ever.
  struct Row {
    const char* what;
    // Puts the row's entry into a fresh folder before the load. Nothing ever opens the other end
    // of the FIFOs, so a loader that simply opened one for reading would block and hang the test.
    std::function<void(const AssetFolder&)> make;
    std::string fragment;  // "" when it loads
  };
  const std::vector<Row> rows = {
      {"a FIFO",
       [](const AssetFolder& f) { ::mkfifo(f.path("timelines/pipe.json").c_str(), 0600); },
       "timelines/pipe.json: is a FIFO"},
      {"a folder",
       [](const AssetFolder& f) { fs::create_directories(f.path("timelines/dir.json")); },
       "timelines/dir.json: is a folder"},
      {"a loop of links",
       [](const AssetFolder& f) { fs::create_symlink("loop.json", f.path("timelines/loop.json")); },
       "timelines/loop.json: cannot be read"},
      {"a FIFO that is no timeline is left alone",
       [](const AssetFolder& f) { ::mkfifo(f.path("timelines/notes.fifo").c_str(), 0600); }, ""},
      {"a link to a timeline is read",
       [](const AssetFolder& f) {
         // The text lies outside the timelines folder under a .txt name, so it can be read only by
         // way of the link, whose own name ends in .json. The link's target is relative to the
         // timelines folder, hence the leading "..".
         f.write("rooms.txt", R"({"symbols": [{"name": "Room"}]})");
         fs::create_symlink("../rooms.txt", f.path("timelines/rooms.json"));
       },
       ""},
  };
  for (const Row& row : rows) {
    AssetFolder folder;
    row.make(folder);
    // An empty string stands for a folder that loaded, as with Outcome's message, so the rows that
    // must load compare with "" directly.
    const std::string message = folder.loadError();
    if (row.fragment.empty()) {
      EXPECT_EQ(message, "") << row.what;
      continue;
    }
    expectMessage(row.what, message, {row.fragment});
  }
}

// Each row damages one file of a folder that otherwise loads, so the error can come only from that
// change. The good sound shows that a well-formed door.wav is accepted under the same name.
TEST(EngineAssetFaults, SoundsAndFontsAreCheckedAtLoad) {
  // Each of these once loaded, and then played silence or drew no text.
  std::string font;
  {
    // A real font is read so that the truncated row starts from valid data: its first 1000 bytes
    // still look like a font, but tables listed there lie beyond the cut. Binary mode keeps the
    // bytes unchanged on every platform.
    std::ifstream in(fs::path(TD_ASSET_DIR) / "fonts" / "DejaVuSans.ttf", std::ios::binary);
    font.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Row {
    const char* what;
    std::function<void(const AssetFolder&)> make;
    std::vector<std::string> fragments;  // empty when it loads
  };
  // The rows' lambdas capture this string and the font by reference, so both must outlive the loop
  // below. Cutting the sound at 36 bytes keeps the 12-byte RIFF header and the 24-byte format
  // chunk and drops the data chunk that follows.
  const std::string good = wavBytes();
  const std::vector<Row> rows = {
      {"a good sound", [&](const AssetFolder& f) { f.write("sounds/door.wav", good); }, {}},
      {"garbage",
       [](const AssetFolder& f) { f.write("sounds/door.wav", "not a sound at all"); },
       {"sounds/door.wav", "not a WAV"}},
      {"an empty file",
       [](const AssetFolder& f) { f.write("sounds/door.wav", ""); },
       {"sounds/door.wav", "not a WAV"}},
      {"no channels",
       [](const AssetFolder& f) { f.write("sounds/door.wav", wavBytes(0)); },
       {"sounds/door.wav", "0 channels"}},
      {"data past the end",
       [](const AssetFolder& f) { f.write("sounds/door.wav", wavBytes(1, 1000)); },
       {"sounds/door.wav", "'data'", "past its end"}},
      {"no data chunk",
       [&](const AssetFolder& f) { f.write("sounds/door.wav", good.substr(0, 36)); },
       {"sounds/door.wav", "no data chunk"}},
      {"a FIFO for a sound",
       [](const AssetFolder& f) { ::mkfifo(f.path("sounds/door.wav").c_str(), 0600); },
       {"sounds/door.wav", "FIFO"}},
      {"no sounds folder",
       [](const AssetFolder& f) { fs::remove_all(f.path("sounds")); },
       {"sounds", "no sounds folder"}},
      {"a missing font",
       [](const AssetFolder& f) { fs::remove(f.path("fonts/DejaVuSans.ttf")); },
       {"fonts/DejaVuSans.ttf", "missing"}},
      {"a bold font that is not one",
       [](const AssetFolder& f) { f.write("fonts/DejaVuSans-Bold.ttf", "<html></html>"); },
       {"fonts/DejaVuSans-Bold.ttf", "not a TrueType font"}},
      {"a truncated font",
       [&](const AssetFolder& f) { f.write("fonts/DejaVuSans.ttf", font.substr(0, 1000)); },
       {"fonts/DejaVuSans.ttf", "past its end"}},
  };
  for (const Row& row : rows) {
    AssetFolder folder;
    row.make(folder);
    const std::string message = folder.loadError();
    if (row.fragments.empty()) {
      EXPECT_EQ(message, "") << row.what;
      continue;
    }
    expectMessage(row.what, message, row.fragments);
  }
}

// A folder can load and still lack a sound, because loading checks the files that are there and
// not the ones a game will ask for. requireSounds closes that gap with a list of ids.
TEST(EngineAssetFaults, ASoundTheGameNeedsMustBeThere) {
  AssetFolder folder;
  const AssetLibrary library = AssetLibrary::load(folder.root());
  EXPECT_NO_THROW(library.requireSounds({"btn"}));
  try {
    // The sound that exists comes first, so the check has to go on past it, and the message must
    // blame door and name the file it would be read from.
    library.requireSounds({"btn", "door"});
    // Reached only if nothing was thrown. Without it the test would pass silently when a missing
    // sound is accepted.
    ADD_FAILURE() << "a missing sound passed";
  } catch (const AssetError& error) {
    expectMessage("door", error.what(), {"sounds/door.wav", "missing", "'door'"});
  }
}

}  // namespace
}  // namespace engine
