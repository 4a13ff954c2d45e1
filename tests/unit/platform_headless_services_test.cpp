// The recording services of headless runs: what scripts and tests read back must be exact.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_services.hpp"

namespace platform {
namespace {

TEST(PlatformRunLog, FindMovesTheCursorContainsDoesNot) {
  RunLog log;
  for (const char* line : {"sound click", "http GET http://a/", "sound door", "exit 0"}) {
    log.add(line);
  }
  struct Step {
    bool moves;  // find() rather than contains()
    const char* text;
    bool expected;
  };
  // The steps share one log, so each depends on the cursor left by those before it. The failed
  // find of "http" leaves the cursor where it was, as "exit 0" is still found afterwards. Once
  // that line is passed, even an empty text matches nothing, because no line is left to look at.
  const Step steps[] = {
      {false, "exit", true},   {true, "sound", true},  // cursor after "sound click"
      {false, "click", false}, {true, "sound", true},  // now after "sound door"
      {true, "http", false},   {false, "exit 0", true}, {true, "exit 0", true},
      {false, "exit", false},  {true, "", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.moves ? "find " : "contains ") + s.text);
    EXPECT_EQ(s.moves ? log.find(s.text) : log.contains(s.text), s.expected);
  }
  // A cursor at the end of the log is not stuck there: a line added later lies ahead of it and can
  // be found.
  log.add("keep-awake on");
  EXPECT_TRUE(log.find("keep-awake"));
  EXPECT_EQ(log.lines().size(), 5u);
}

// A long run keeps its newest lines only; the cursor stays on the line it was on, or on the
// oldest line kept once that one has gone.
TEST(PlatformRunLog, KeepsTheNewestLinesWithTheirCursor) {
  RunLog log;
  auto line = [](std::size_t n) { return "line #" + std::to_string(n) + "."; };
  for (std::size_t n = 0; n < 10; ++n) log.add(line(n));
  ASSERT_TRUE(log.find(line(2)));
  for (std::size_t n = 10; n < RunLog::kKept + 2; ++n) log.add(line(n));
  EXPECT_EQ(log.lines().size(), RunLog::kKept);
  EXPECT_EQ(log.lines().front(), line(2));
  EXPECT_FALSE(log.contains(line(2))) << "behind the cursor";
  EXPECT_TRUE(log.contains(line(3))) << "the cursor stayed on its line";
  // Of the lines numbered up to 3 * kKept - 1 the newest kKept remain, so the oldest is now 2 *
  // kKept and the line the cursor was on has gone.
  for (std::size_t n = RunLog::kKept + 2; n < 3 * RunLog::kKept; ++n) log.add(line(n));
  EXPECT_EQ(log.lines().size(), RunLog::kKept);
  EXPECT_FALSE(log.contains(line(2 * RunLog::kKept - 1))) << "forgotten, past the cap";
  EXPECT_TRUE(log.find(line(2 * RunLog::kKept)));
  EXPECT_TRUE(log.find(line(3 * RunLog::kKept - 1)));
  // Every line holds this word, so false means that the find above moved the cursor past the last
  // one.
  EXPECT_FALSE(log.contains("line"));
}

struct HttpCase {
  const char* name;
  ScriptedHttp::Answer answer;
  // busy() tells whether an answer is due now, while pending() also counts requests whose answer
  // is not due. That is why the "never" row is not busy yet keeps one pending.
  bool busy;           // before the poll
  const char* result;  // what the callbacks saw after one poll
  std::size_t pendingAfter;
};

TEST(PlatformScriptedHttp, AnswersByRuleOnTheNextPoll) {
  using A = ScriptedHttp::Answer;
  // A default Answer, as in the row "fail", is a failure with a stock reason.
  const HttpCase cases[] = {
      {"ok", {A::Ok, 200, "feed"}, true, "done 200 feed", 0},
      {"error status is still a response", {A::Ok, 404, "gone"}, true, "done 404 gone", 0},
      {"fail with a reason", {A::Fail, 0, "offline"}, true, "failed offline", 0},
      {"fail", {}, true, "failed scripted failure", 0},
      {"never", {A::Never, 0, ""}, false, "", 1},
  };
  for (const HttpCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunLog log;
    ScriptedHttp http(log, [] { return Micros{0}; });
    std::string seenUrl, result;
    http.setRule([&](const std::string& url) {
      seenUrl = url;
      return c.answer;
    });
    http.get(
        "http://probe/",
        [&](const HttpResponse& r) { result = "done " + std::to_string(r.status) + " " + r.body; },
        [&](const std::string& reason) { result = "failed " + reason; });
    // Checked before poll(), as the rule is asked inside get() even though the callbacks wait.
    EXPECT_EQ(seenUrl, "http://probe/");
    EXPECT_TRUE(log.contains("http GET http://probe/"));
    // A callback run from inside get() would come before the caller holds the request's id, so it
    // could not be told apart or cancelled.
    EXPECT_EQ(result, "") << "answered inside get()";
    EXPECT_EQ(http.busy(), c.busy);
    http.poll();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(http.pending(), c.pendingAfter);
    EXPECT_FALSE(http.busy());
  }
}

TEST(PlatformScriptedHttp, ALaterAnswerComesAtItsTimeOnTheGivenClock) {
  RunLog log;
  Micros now = 1000;
  ScriptedHttp http(log, [&] { return now; });
  http.setRule([](const std::string&) {
    return ScriptedHttp::Answer{ScriptedHttp::Answer::Ok, 200, "late", millis(1500)};
  });
  bool answered = false;
  http.get(
      "http://probe/", [&](const HttpResponse&) { answered = true; }, nullptr);
  // Asked at 1,000 us with a delay of 1,500 ms, the answer is due at 1,501,000 us. The first
  // advance reaches 1,500,000, a millisecond short; the second lands exactly on the due time,
  // which already counts as due.
  EXPECT_EQ(http.nextDue(), 1000 + millis(1500));
  now += millis(1499);
  http.poll();
  EXPECT_FALSE(answered);
  EXPECT_FALSE(http.busy()) << "an answer still to come does not keep a loop spinning";
  now += millis(1);
  EXPECT_TRUE(http.busy());
  http.poll();
  EXPECT_TRUE(answered);
  EXPECT_EQ(http.nextDue(), std::nullopt);
}

// A C++ test may ask for any delay; one past the end of the clock must not wrap round to an
// answer due at once.
TEST(PlatformScriptedHttp, AnAnswerPastTheEndOfTheClockNeverComes) {
  RunLog log;
  ScriptedHttp http(log, [] { return Micros{1000}; });
  http.setRule([](const std::string&) {
    return ScriptedHttp::Answer{ScriptedHttp::Answer::Ok, 200, "", millis(1e300)};
  });
  // Both callbacks may be null; the request is still recorded and counted.
  http.get("http://probe/", nullptr, nullptr);
  EXPECT_EQ(http.pending(), 1u);
  EXPECT_FALSE(http.busy());
  // With no due time to report, a loop that sleeps until nextDue() has nothing here to wake for.
  EXPECT_EQ(http.nextDue(), std::nullopt);
}

TEST(PlatformScriptedHttp, CallbacksMayCancelAndStartRequests) {
  RunLog log;
  ScriptedHttp http(log, [] { return Micros{0}; });
  http.setRule([](const std::string&) { return ScriptedHttp::Answer{ScriptedHttp::Answer::Ok}; });
  std::vector<std::string> order;
  // Declared ahead of the first request because that request's callback captures it by reference.
  // It holds the real id by the time poll() runs the callback.
  Http::RequestId second = 0;
  http.get(
      "a",
      [&](const HttpResponse&) {
        order.push_back("a");
        http.cancel(second);
        http.get(
            "c", [&](const HttpResponse&) { order.push_back("c"); }, nullptr);
      },
      nullptr);
  second = http.get(
      "b", [&](const HttpResponse&) { order.push_back("b"); }, nullptr);
  // All the answers are due at once, yet "a" alone is heard: it cancels "b" before its turn, and
  // "c", started during this poll, waits for the next. A callback that keeps starting requests
  // therefore cannot trap a single poll() in a loop.
  http.poll();
  EXPECT_EQ(order, std::vector<std::string>{"a"});
  EXPECT_TRUE(http.busy());
  http.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
}

TEST(PlatformHeadlessAudio, LogsPlaysAndKeepsVolumes) {
  const auto dir = testing_support::uniqueTempPath("platform_sounds");
  std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // audio is built. One letter is not a WAV, so the sounds have no known length and stay in
  // playing().
  for (const char* name : {"click.wav", "bg.wav", "notes.txt"}) std::ofstream(dir / name) << "x";
  RunLog log;
  HeadlessAudio audio(log, dir.string(), [] { return Micros{0}; });

  const auto click = audio.play("click", 0, 0, 0.5);
  const auto music = audio.play("bg", 250, Audio::kForever, 1.0);
  // A file called notes exists, but with another extension, so it is reported missing just like a
  // sound with no file at all.
  EXPECT_EQ(audio.play("notes", 0, 0, 1.0), Audio::kNoChannel);
  EXPECT_EQ(audio.play("thunder", 0, 0, 1.0), Audio::kNoChannel);
  EXPECT_EQ(click, 1);
  EXPECT_EQ(music, 2);
  audio.setVolume(music, 0.25);
  // An unknown channel is ignored: the volumes checked below stay as they were, and nothing is
  // logged.
  audio.setVolume(99, 1.0);
  EXPECT_DOUBLE_EQ(audio.volume(click), 0.5);
  EXPECT_DOUBLE_EQ(audio.volume(music), 0.25);
  ASSERT_EQ(audio.playing().size(), 2u);
  EXPECT_EQ(audio.playing()[1].id, "bg");
  EXPECT_DOUBLE_EQ(audio.playing()[1].volume, 0.25);
  EXPECT_DOUBLE_EQ(audio.playing()[1].startMs, 250);
  audio.stopAll();
  EXPECT_TRUE(audio.playing().empty());
  // The list is compared whole, so it also shows what is not logged: volume changes leave no line,
  // and the start of "bg" keeps the volume it was played with. Sounds that loop for ever are
  // logged as music.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"sound click 0.5", "music start bg 1", "sound missing notes",
                                      "sound missing thunder", "sound stop-all"}));
  std::filesystem::remove_all(dir);
}

TEST(PlatformHeadlessAudio, StopsOneCopyAndLogsIt) {
  const auto dir = testing_support::uniqueTempPath("platform_sounds");
  std::filesystem::create_directories(dir);
  for (const char* name : {"click.wav", "bg.wav"}) std::ofstream(dir / name) << "x";
  RunLog log;
  HeadlessAudio audio(log, dir.string(), [] { return Micros{0}; });
  const auto first = audio.play("bg", 0, Audio::kForever, 0.5);
  const auto click = audio.play("click", 0, 0, 1);
  const auto second = audio.play("bg", 0, Audio::kForever, 0.5);
  audio.stop(first);
  audio.stop(first);  // no longer plays: nothing to stop
  audio.stop(click);
  // Two copies of "bg" were started on channels of their own, so stopping the first must leave the
  // second playing.
  ASSERT_EQ(audio.playing().size(), 1u);
  EXPECT_EQ(audio.playing().front().channel, second);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"music start bg 0.5", "sound click 1", "music start bg 0.5",
                                      "music stop bg", "sound stop click"}));
  std::filesystem::remove_all(dir);
}

// A WAV of `ms` milliseconds: 8 kHz, mono, 8 bits, a LIST chunk before its data.
void writeWav(const std::filesystem::path& file, int ms) {
  // Gives the low `bytes` bytes of v, least significant first, as WAV needs on any host: 8000 is
  // 0x1F40, so le(8000, 4) is 40 1F 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  // At 8,000 one-byte samples a second each millisecond takes 8 bytes, so 100 ms is 800 bytes of
  // data.
  const std::uint32_t samples = 8 * static_cast<std::uint32_t>(ms);
  std::string fmt = le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
  // The LIST chunk declares 3 bytes but is followed by a padding byte, since RIFF chunks start at
  // even offsets. A reader that skipped just the declared size would miss the data chunk and so
  // the length.
  std::string body = "WAVEfmt " + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" + std::string(1, 0) +
                     "data" + le(samples, 4) + std::string(samples, '\x80');
  std::ofstream(file, std::ios::binary)
      << "RIFF" << le(static_cast<std::uint32_t>(body.size()), 4) << body;
}

// A sound leaves playing() once its length (times its plays) has passed, so a long run keeps
// only what still sounds; one that loops for ever, or whose length is unknown, stays.
TEST(PlatformHeadlessAudio, ForgetsSoundsThatHaveEnded) {
  const auto dir = testing_support::uniqueTempPath("platform_sounds");
  std::filesystem::create_directories(dir);
  writeWav(dir / "click.wav", 100);
  writeWav(dir / "bg.wav", 40);
  std::ofstream(dir / "odd.wav") << "not a wav";
  Micros now = 0;
  RunLog log;
  HeadlessAudio audio(log, dir.string(), [&now] { return now; });
  struct Row {
    const char* id;
    double startMs;
    std::int64_t loops;
    Micros lastsUs;  // 0: until stopped
  };
  // A start offset shortens the first play: 100 ms from 30 leaves 70 ms. The loop count is of
  // repeats after the first play, so 2 means three plays, or 300 ms.
  const Row rows[] = {
      {"click", 0, 0, 100'000},      {"click", 30, 0, 70'000}, {"click", 0, 2, 300'000},
      {"bg", 0, Audio::kForever, 0}, {"odd", 0, 0, 0},
  };
  for (const Row& row : rows) {
    // Starting away from zero shows that the end is reckoned from the moment of play(). The
    // stopAll() clears a sound of the previous row that would not end by itself.
    now = 1'000'000;
    audio.stopAll();
    const auto channel = audio.play(row.id, row.startMs, row.loops, 0.5);
    const bool forever = row.lastsUs == 0;
    // Sounds without an end are tried after an hour, in which the 40 ms "bg" would have played
    // 90,000 times; the others one microsecond before their end.
    now += forever ? 3'600'000'000 : row.lastsUs - 1;
    EXPECT_EQ(audio.playing().size(), 1u) << row.id << " from " << row.startMs;
    EXPECT_DOUBLE_EQ(audio.volume(channel), 0.5) << row.id;
    if (forever) continue;
    now += 1;
    // The end itself counts as over: the first row still plays at 1,099,999 us and is gone at
    // 1,100,000.
    EXPECT_TRUE(audio.playing().empty()) << row.id << " from " << row.startMs;
    EXPECT_DOUBLE_EQ(audio.volume(channel), 0) << row.id;
    const std::uint64_t logged = log.added();
    audio.stop(channel);  // ended: nothing to stop, nothing logged
    EXPECT_EQ(log.added(), logged);
  }
  std::filesystem::remove_all(dir);
}

TEST(PlatformHeadlessSystem, LogsWhatTheGameAsks) {
  RunLog log;
  HeadlessSystem system(log);
  system.openUrl("http://example.test/more");
  system.keepAwake(true);
  system.keepAwake(false);
  system.setCursor(Cursor::Hand);
  system.textInput(true);
  system.log("note from the game");
  EXPECT_FALSE(system.exitRequested());
  // The request is merely recorded, for the main loop to read; the process runs on, as the checks
  // after it show.
  system.requestExit(3);
  EXPECT_TRUE(system.exitRequested());
  EXPECT_EQ(system.exitCode(), 3);
  EXPECT_EQ(system.cursor(), Cursor::Hand);
  EXPECT_TRUE(system.textInputOn());
  // The cursor and text input changes are missing from this list because they are kept as state
  // and read through their getters. The game's own note is logged without a prefix.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"open http://example.test/more", "keep-awake on",
                                      "keep-awake off", "note from the game", "exit 3"}));
}

}  // namespace
}  // namespace platform
