// Scenario scripts as a tester writes them: every bad line is one clear error naming the line,
// what was expected and what was found, and never a crash, a hang or a runaway allocation.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <span>
#include <string>

#include "automation/driver.hpp"

namespace {

// What the command line would switch on for a run.
struct Flags {
  bool verbose = false;
  bool timing = false;
};

struct Refused {
  const char* script;  // its last line is the one refused
  const char* expected;
};

// A refusal names the line, its text and what was expected instead.
void expectRefused(const Refused& c, int code, const std::string& errors) {
  std::string text = c.script;
  std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  last.pop_back();
  int number = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(code, 1);
  EXPECT_NE(errors.find("case.td:" + std::to_string(number) + ": " + last + "\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find(std::string("expected: ") + c.expected), std::string::npos) << errors;
}

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Outcome {
    int code;
    std::string errors;  // what the run wrote to the error output
  };

  Outcome runFile(const std::filesystem::path& script, Flags flags = {}) {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    options.screenshotDir = dir_ / "shots";
    options.verbose = flags.verbose;
    options.timing = flags.timing;
    ::testing::internal::CaptureStderr();
    int code = automation::runScript(script, std::move(options));
    return {code, ::testing::internal::GetCapturedStderr()};
  }

  Outcome run(const std::string& text, Flags flags = {}) {
    std::ofstream(dir_ / "case.td") << text;
    return runFile(dir_ / "case.td", flags);
  }

  // Each script runs on its own and is refused on its last line.
  void expectEachRefused(std::span<const Refused> cases) {
    for (const Refused& c : cases) {
      SCOPED_TRACE(c.script);
      Outcome out = run(c.script);
      expectRefused(c, out.code, out.errors);
    }
  }

  std::filesystem::path dir_ = testing_support::uniqueTempPath("script");
};

// Each would have run for hours, or done nothing through an undefined time: the clock moves at
// most an hour a line.
TEST_F(ScriptRun, LongWaitsAreRefused) {
  const Refused cases[] = {
      {"wait 3600001\n", "a wait of 0 to 3600000 ms (an hour)"},
      {"wait 999999999999\n", "a wait of 0 to 3600000 ms (an hour)"},
      {"wait 1e300\n", "a wait of 0 to 3600000 ms (an hour)"},
      {"wait -1\n", "a wait of 0 to 3600000 ms (an hour)"},
      {"frames 108001\n", "0 to 108000 frames (an hour)"},
      {"frames 2147483647\n", "0 to 108000 frames (an hour)"},
      {"net probe ok after 1e300\n", "an answer 0 to 3600000 ms after the probe (an hour)"},
  };
  expectEachRefused(cases);
}

// A stage is a surface of pixels in memory: 100000 x 100000 asked for 40 GB.
TEST_F(ScriptRun, OversizedStagesAreRefused) {
  const Refused cases[] = {
      {"resize 100000 100000\n", "a stage of 1 to 4096 pixels a side"},
      {"resize 800 4097\n", "a stage of 1 to 4096 pixels a side"},
      {"resize 0 480\n", "a stage of 1 to 4096 pixels a side"},
  };
  expectEachRefused(cases);
  Outcome largest = run("resize 4096 16\nexpect gameAll.scaleX 5.12\n");
  EXPECT_EQ(largest.code, 0) << largest.errors;
}

// Only regular files are read, and a screenshot stays inside the folder the command line gave
// (here dir_/shots; what climbs out lands in dir_).
TEST_F(ScriptRun, FilesStayWhereTheyBelong) {
  std::filesystem::create_directories(dir_ / "feeds");
  const std::string absolute = "screenshot " + (dir_ / "abs.png").string() + "\n";
  const Refused cases[] = {
      {"net feed feeds\n", "a readable feed file"},
      {"net feed /dev/zero\n", "a readable feed file"},
      {"net feed none.xml\n", "a readable feed file"},
      {"screenshot ../up.png\n", "a file name inside the screenshots folder"},
      {"screenshot a/../../up.png\n", "a file name inside the screenshots folder"},
      {absolute.c_str(), "a file name inside the screenshots folder"},
  };
  expectEachRefused(cases);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "up.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "abs.png"));

  Outcome inside = run("screenshot start/first.png\n");
  EXPECT_EQ(inside.code, 0) << inside.errors;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "shots" / "start" / "first.png"));

  Outcome folder = runFile(dir_ / "feeds");
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(
      folder.errors.find("cannot read the script: " + (dir_ / "feeds").string() + " is not a file"),
      std::string::npos)
      << folder.errors;
}

// What editors and accidents put in a script: a byte-order mark is no command; a failing line
// is shown in a line or two however long it is; a runaway line is refused before it is split
// into words (3 million words took 160 MB).
TEST_F(ScriptRun, MarksAndLongLinesAreHandled) {
  Outcome marked = run("\xEF\xBB\xBFwait 10\nexpect gameAll.playbtn.visible true\n");
  EXPECT_EQ(marked.code, 0) << marked.errors;

  Outcome failing = run("expect gameAll.playbtn.visible " + std::string(3000, 'x') + "\n");
  EXPECT_EQ(failing.code, 1);
  EXPECT_NE(failing.errors.find("case.td:1: expect gameAll.playbtn.visible xxx"), std::string::npos)
      << failing.errors;
  EXPECT_LT(failing.errors.size(), 600u) << failing.errors.size();

  std::string words;
  for (int i = 0; i < 3'000'000; ++i) words += "a ";
  for (const std::string& line : {"expect " + std::string(7'000'000, 'x'), "type " + words}) {
    Outcome runaway = run("wait 10\n" + line + "\n");
    EXPECT_EQ(runaway.code, 1);
    EXPECT_NE(runaway.errors.find("case.td:2: "), std::string::npos);
    EXPECT_NE(runaway.errors.find("expected: a line of at most 4096 characters"), std::string::npos)
        << runaway.errors.substr(0, 600);
    EXPECT_LT(runaway.errors.size(), 600u) << runaway.errors.size();
  }
}

// --verbose prints each line of the log once, as it is logged: a failure's report comes after
// what led to it.
TEST_F(ScriptRun, VerbosePrintsTheLogAsItGoes) {
  Outcome out =
      run("tap gameAll.playbtn\n"
          "expect gameAll.Pause true\n",
          {.verbose = true});
  EXPECT_EQ(out.code, 1);
  const std::string line = "log: music start bg 0.5\n";
  auto music = out.errors.find(line);
  ASSERT_NE(music, std::string::npos) << out.errors;
  EXPECT_EQ(out.errors.find(line, music + 1), std::string::npos) << "printed twice";
  EXPECT_LT(music, out.errors.find("case.td:2: expect gameAll.Pause true")) << out.errors;
}

// --timing ends the run with one line of its game and wall time, a failed run too; without it
// nothing is added.
TEST_F(ScriptRun, TimingReportsTheGameTimeCoveredAndTheWallTime) {
  const std::regex line(
      R"(timing: ([0-9.]+) s of game time in [0-9.]+ s of wall time, [0-9.]+x real time; )"
      R"(memory: [0-9.]+ MB private, [0-9.]+ MB peak resident\n)");
  struct Case {
    const char* script;
    int code;
    const char* gameSeconds;
  } cases[] = {
      // The game starts on its first tick, a thirtieth of a second in.
      {"wait 1500\nframes 15\n", 0, "2.033"},
      {"wait 250\nexpect gameAll.Pause true\n", 1, "0.283"},
      {"net probe ok\n", 0, "0.000"},  // the game never started
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Outcome out = run(c.script, {.timing = true});
    EXPECT_EQ(out.code, c.code);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(out.errors, found, line)) << out.errors;
    EXPECT_EQ(found[1].str(), c.gameSeconds);
    EXPECT_EQ(std::count(out.errors.begin(), out.errors.end(), '\n') - (c.code == 1 ? 3 : 0), 1)
        << out.errors;
  }
  EXPECT_EQ(run("wait 10\n").errors, "");
}

TEST_F(ScriptRun, AnHourALineIsAllowed) {
  Outcome out =
      run("net probe ok after 3600000\n"
          "wait 3600000\n"
          "frames 108000\n");
  EXPECT_EQ(out.code, 0) << out.errors;
}

// Keys are pressed by name and let go with "up"; the platform's kind is said before the game
// starts.
TEST_F(ScriptRun, KeysAndThePlatformAreNamedExactly) {
  const Refused cases[] = {
      {"key space down\n", "key back|menu|search|tab|left|right|down|space [up]"},
      {"key up\n", "key back|menu|search|tab|left|right|down|space [up]"},
      {"key escape\n", "key back|menu|search|tab|left|right|down|space [up]"},
      {"tap gameAll.playbtn\nplatform desktop\n", "platform lines before the game starts"},
  };
  expectEachRefused(cases);
}

}  // namespace

// A long run keeps only the sounds still playing: a hundred clicks of the wall buttons leave
// the music and at most the last click.
TEST(DriverAudio, ForgetsTheSoundsThatHaveEnded) {
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  automation::Driver driver(std::move(options));
  auto held = [](const automation::Result& result) {
    return result ? result->expected + ": " + result->found : std::string();
  };
  driver.start();
  ASSERT_EQ(held(driver.tap("gameAll.playbtn")), "");
  ASSERT_EQ(held(driver.tap("gameAll.skipbtn")), "");
  ASSERT_EQ(held(driver.wait(2600)), "");
  for (int i = 0; i < 100; ++i) {  // from the first wall to the last and back
    ASSERT_EQ(held(driver.tap(i / 3 % 2 ? "gameAll.games.leftbtn" : "gameAll.games.rightbtn")), "");
    ASSERT_EQ(held(driver.wait(500)), "");
  }
  EXPECT_EQ(driver.log().lines().back(), "sound btn 0.5");
  EXPECT_LE(driver.audio().playing().size(), 2u);
}
