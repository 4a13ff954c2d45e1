// The command line and the settings it changes: a mistake is one message (the program then
// exits 2), never a run with something other than what was asked.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace app {
namespace {

// Checks two ways in which options reach the program: a whole argument list put through
// parseCommandLine, and a single NAME=VALUE put through Settings::apply. The fixture gives the
// parse tests a folder holding a small script, so that a path can name a folder, a real file or
// nothing. Most checks are table rows that pair an input with its expected outcome, and a refused
// input must also bring back a message. The settings test needs no fixture, since each row starts
// from a fresh Settings.
class CommandLineTest : public ::testing::Test {
 protected:
  // The folder comes first because an ofstream creates a file but not its parent folder, and
  // reports no error unless asked. The unnamed stream closes at the end of its statement, so the
  // script is on disk before a test parses its path.
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    std::ofstream(script_) << "wait 10\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The name put in front fills argv[0]. It must go in before the pointers are collected, since
  // they point into the strings of args and an insert may move those. No null pointer ends the
  // array, so only the count bounds it.
  std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "thirteen-doors");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
  }

  // Must stay above script_, which is built from it: members are initialised in the order of their
  // declaration.
  std::filesystem::path dir_ = testing_support::uniqueTempPath("command_line");
  std::filesystem::path script_ = dir_ / "run.td";
};

TEST_F(CommandLineTest, MistakesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Frames start at 1 and must be digits to the end, so 0, 1e3 and 2x are refused. The
  // eleven-digit row lies beyond a 32-bit int (2147483647) and must be refused, not wrapped to
  // some other frame.
  const Case cases[] = {
      {{"--script", dir_.string()}, "--script: '" + dir_.string() + "' is not a file"},
      {{"--script", (dir_ / "none.td").string()}, "--script: no file '"},
      {{"--render", "GameScene:1e3", "out.png"}, "--render: '1e3' is not a frame number"},
      {{"--render", "GameScene:2x", "out.png"}, "--render: '2x' is not a frame number"},
      {{"--render", "GameScene:", "out.png"}, "--render: '' is not a frame number"},
      {{"--render", "GameScene:0", "out.png"}, "--render: '0' is not a frame number"},
      {{"--render", "GameScene:-3", "out.png"}, "--render: '-3' is not a frame number"},
      {{"--render", "GameScene:99999999999", "out.png"},
       "--render: '99999999999' is not a frame number"},
      {{"--render", ":3", "out.png"}, "--render: ':3' names no symbol"},
      {{"--render", "GameScene"}, "--render needs SYMBOL[:FRAME] FILE"},
      {{"--timing"}, "--timing needs --script FILE"},
      {{"--puzzle-chart"}, "--puzzle-chart needs a file name"},
      // An empty value is no value: nothing would be written, or the game would just start.
      {{"--puzzle-chart", ""}, "--puzzle-chart needs a file name"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--screenshots", ""}, "--screenshots needs a folder name"},
      {{"--assets", ""}, "--assets needs a folder name"},
      {{"--set", ""}, "--set needs NAME=VALUE"},
      {{"--render", "", "out.png"}, "--render needs SYMBOL[:FRAME] FILE"},
      {{"--render", "GameScene", ""}, "--render needs SYMBOL[:FRAME] FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string error;
    EXPECT_FALSE(parse(c.args, error));
    // Only the start is compared, so a row may stop early, as the missing-file row does before its
    // path. An error shorter than the expected text still fails.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

TEST_F(CommandLineTest, AScriptFileAndAWholeFrameAreTaken) {
  std::string error;
  auto options = parse({"--script", script_.string()}, error);
  // ASSERT rather than EXPECT, since reading through an empty optional below would be undefined.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->script, script_);
  // Nothing on this command line asks for headless: giving a script is enough to turn it on.
  EXPECT_TRUE(options->headless);
  EXPECT_FALSE(options->timing);
  // --timing stands before the script it depends on, so its need for one can only be judged once
  // all arguments are read.
  options = parse({"--timing", "--script", script_.string()}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->timing);
  options = parse({"--render", "GameScene:12", "out.png"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->renderSymbol, "GameScene");
  EXPECT_EQ(options->renderFrame, 12);
  EXPECT_EQ(options->renderOutput, "out.png");
  options = parse({"--puzzle-chart", "chart.dot"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->puzzleChart, "chart.dot");
}

struct SettingCase {
  std::string assignment;
  bool taken;
};

// Hosts carry at most 253 characters (as DNS does) and a port of 1 to 65535; the addresses'
// hosts pass the same check. A video id goes into the player's page as it is.
TEST(SettingsTest, AddressesAndIdsMustBeWellFormed) {
  // The two sides of the host limit. The port does not count towards it: the longest host with :80
  // is 256 characters and is still taken.
  const std::string longest(253, 'a'), tooLong(254, 'a');
  const SettingCase cases[] = {
      {"probeHost=example.com", true},
      {"probeHost=127.0.0.1:8080", true},
      {"probeHost=127.0.0.1:65535", true},
      {"probeHost=[::1]:8080", true},
      {"probeHost=" + longest, true},
      {"probeHost=" + longest + ":80", true},
      {"probeHost=" + tooLong, false},
      {"probeHost=" + std::string(100'000, 'h'), false},
      {"probeHost=example.com:99999999999999", false},
      {"probeHost=example.com:65536", false},
      {"probeHost=example.com:0", false},
      {"probeHost=example.com:", false},
      {"probeHost=example.com:80x", false},
      {"probeHost=example.com:-80", false},
      {"probeHost=:80", false},
      {"probeHost=fe80::1", false},
      {"probeHost=[::1", false},
      {"probeHost=[]", false},
      {"probeHost=-example.com", false},
      {"probeHost=exa mple.com", false},
      {"storePageUrl=http://example.com:8080/store?id=1", true},
      {"storePageUrl=https://player@example.com/", true},
      {"storePageUrl=http://example.com:99999999999999/", false},
      {"storePageUrl=http://" + tooLong + "/", false},
      {"videoId=thirteendoors-walkthrough", true},
      {"videoId=Ab_9-" + std::string(59, 'z'), true},  // 64 characters
      {"videoId=" + std::string(65, 'z'), false},
      {"videoId=x\"onload=\"y", false},
      {"videoId=a.b", false},
      {"videoId=a%20b", false},
      {"videoId=", false},
  };
  for (const SettingCase& c : cases) {
    // Cut short because one row is 100,010 characters long.
    SCOPED_TRACE(c.assignment.substr(0, 80));
    Settings settings;
    const Settings before;
    auto problem = settings.apply(c.assignment);
    // apply returns the problem, so an empty result means the value was taken.
    EXPECT_EQ(!problem, c.taken) << problem.value_or("");
    if (problem) {
      EXPECT_LT(problem->size(), 200u) << "one line, not the whole value";
      // A refused value must leave all three fields at their defaults, whichever of them the row
      // names.
      EXPECT_EQ(settings.probeHost, before.probeHost);
      EXPECT_EQ(settings.storePageUrl, before.storePageUrl);
      EXPECT_EQ(settings.videoId, before.videoId);
    }
  }
}

}  // namespace
}  // namespace app
