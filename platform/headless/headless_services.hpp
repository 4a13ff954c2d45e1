#pragma once
// Deterministic services for headless runs: nothing reaches a device or the network, and
// what the game asked for is written to a RunLog that scripts and tests read back.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace platform {

// The lines of a run, with a cursor so that a test can check what happened since its last
// successful find(). It keeps the newest kKept lines: a long run forgets its oldest ones,
// which are behind the cursor unless a script went 10,000 lines without a match.
class RunLog {
 public:
  // Hundreds of times what a scenario logs between two expect-log lines (the longest of
  // ours logs 29 lines in all), and some 300 KB at most.
  static constexpr std::size_t kKept = 10'000;

  void add(std::string line);
  // How many lines were ever added (those dropped included): tells whether anything happened.
  std::uint64_t added() const { return added_; }
  // The lines kept, oldest first.
  std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
  // Looks for a line containing `text` after the cursor; on a match moves the cursor past it.
  bool find(const std::string& text);
  // The same search without moving the cursor.
  bool contains(const std::string& text) const;
  // Hands every line to `echo` as it is added (--verbose); null for none.
  void setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }
  // Each line added from now on starts with what `stamp` returns (the game time); null for
  // none.
  void setStamp(std::function<std::string()> stamp) { stamp_ = std::move(stamp); }

 private:
  std::optional<std::size_t> search(const std::string& text) const;

  std::deque<std::string> lines_;
  std::size_t cursor_ = 0;  // the first line of lines_ a search looks at
  std::uint64_t added_ = 0;
  std::function<void(const std::string&)> echo_;
  std::function<std::string()> stamp_;
};

// Logs "sound ID" for a single play, "music start ID" for a looping one, "sound stop ID" /
// "music stop ID" when one of them is stopped, "sound stop-all", and "sound missing ID" for
// an id with no file. A sound plays for as long as its file lasts (the length its WAV header
// gives, times the plays asked for), by the clock the audio is given, and then leaves
// playing(); one that loops for ever, or whose length cannot be read, plays until stopped.
class HeadlessAudio : public Audio {
 public:
  struct Playing {
    Channel channel;
    std::string id;
    double volume;
    std::int64_t loops;
    double startMs;
    std::optional<Micros> endsAt;  // nothing: until stopped
  };

  // Knows the ids and lengths of the .wav files in `soundsDir` (none if it cannot be read);
  // `clock` tells the time sounds start and end by (the runtime's virtual clock).
  HeadlessAudio(RunLog& log, const std::string& soundsDir, std::function<Micros()> clock);

  Channel play(const std::string& soundId, double startMs, std::int64_t loops,
               double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  void stopAll() override;

  // The volume last set on the channel, 0 for a channel that no longer plays or never did.
  double volume(Channel channel) const override;
  // The sounds playing now, oldest first.
  const std::vector<Playing>& playing();

 private:
  bool ended(const Playing& sound) const;
  void forgetEnded();

  RunLog& log_;
  std::function<Micros()> clock_;
  std::map<std::string, std::optional<Micros>> lengths_;  // by id; nothing: unreadable
  std::vector<Playing> playing_;
  Channel next_ = 1;
};

// HTTP answered by a rule the test sets. Each request is logged "http GET URL" and asked of
// the rule at once; Ok and Fail answers are delivered by the next poll(), Never ones stay
// pending until cancelled.
class ScriptedHttp : public Http {
 public:
  struct Answer {
    enum Kind { Ok, Fail, Never } kind = Fail;
    int status = 200;
    std::string body = {};  // the response, or for Fail the reason (a default when empty)
    Micros delay = 0;       // how long after the request the answer comes
  };
  using Rule = std::function<Answer(const std::string& url)>;

  // `clock` tells the time requests are made and answered at (the runtime's virtual clock).
  ScriptedHttp(RunLog& log, std::function<Micros()> clock);

  // Applies to requests made from now on. The default rule fails every request.
  void setRule(Rule rule);

  RequestId get(const std::string& url, Done done, Failed failed) override;
  void cancel(RequestId id) override;
  // True only while an answer waits for poll(): a Never request does not keep a clock
  // loop spinning.
  bool busy() const override;
  void poll() override;

  // Every request not yet delivered or cancelled, Never ones included.
  std::size_t pending() const { return requests_.size(); }
  // When the earliest answer still to come is due; nothing when none will come.
  std::optional<Micros> nextDue() const;

 private:
  struct Request {
    std::string url;
    Answer answer;
    Micros due;
    Done done;
    Failed failed;
  };
  bool dueNow(const Request& request) const;

  RunLog& log_;
  std::function<Micros()> clock_;
  Rule rule_;
  std::map<RequestId, Request> requests_;
  RequestId next_ = 1;
};

// Logs "open URL", "exit CODE", "keep-awake on" / "keep-awake off", and the game's own log()
// lines as they are; keeps the rest as readable state.
class HeadlessSystem : public System {
 public:
  explicit HeadlessSystem(RunLog& log) : log_(log) {}

  void openUrl(const std::string& url) override;
  void requestExit(int code) override;
  void keepAwake(bool on) override;
  void setCursor(Cursor cursor) override { cursor_ = cursor; }
  void textInput(bool on) override { textInput_ = on; }
  void log(const std::string& line) override { log_.add(line); }

  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }
  bool awake() const { return awake_; }
  Cursor cursor() const { return cursor_; }
  bool textInputOn() const { return textInput_; }

 private:
  RunLog& log_;
  bool exitRequested_ = false;
  int exitCode_ = 0;
  bool awake_ = false;
  Cursor cursor_ = Cursor::Arrow;
  bool textInput_ = false;
};

}  // namespace platform
