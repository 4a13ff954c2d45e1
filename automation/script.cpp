// The scenario script runner: one command per line, run in order on the virtual clock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

#include <sys/resource.h>

#include "automation/driver.hpp"
#include "automation/fields.hpp"

namespace automation {

namespace {

// One script line, split two ways. For "set a.b  x  y" the words are "a.b", "x" and "y", while
// `rest` keeps "a.b  x  y" with its double spaces.
struct Line {
  int number;
  std::string text;
  std::string command;
  std::vector<std::string> words;  // after the command
  std::string rest;                // everything after the command, as written
};

// The carriage return is in the set so that scripts with Windows line ends parse the same. Text of
// blanks only gives "".
std::string trim(const std::string& s) {
  auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

Line parse(int number, const std::string& raw) {
  Line line{number, trim(raw), "", {}, ""};
  std::istringstream words(line.text);
  words >> line.command;
  for (std::string word; words >> word;) line.words.push_back(word);
  auto space = line.text.find_first_of(" \t");
  // A command with no arguments has no blank after it, since the text is already trimmed, and
  // `rest` stays empty.
  if (space != std::string::npos) line.rest = trim(line.text.substr(space));
  return line;
}

Failure usage(const std::string& form, const Line& line) {
  return Failure{form, line.text};
}

// `ok` only ever goes from true to false, so a caller can read several numbers with one flag and
// test it once at the end. A text that does not parse gives 0.
double number(const std::string& text, bool& ok) {
  double value = 0;
  ok = parseNumber(text, value) && ok;
  return value;
}

// The text after the first `skip` words of the line, as written (values may hold spaces).
std::string after(const Line& line, std::size_t skip) {
  std::string rest = line.rest;
  for (std::size_t i = 0; i < skip; ++i) {
    auto space = rest.find_first_of(" \t");
    // Only the ends are trimmed, so blanks inside the value survive: skipping one word of "a.b  x
    // y" leaves "x  y". Skipping past the last word leaves "".
    rest = space == std::string::npos ? "" : trim(rest.substr(space));
  }
  return rest;
}

// The most a script or a feed file may hold: as much as the real loader takes in one answer
// (CurlHttpOptions::maxBodyBytes), far more than anyone writes by hand.
constexpr std::uintmax_t kLargestFileBytes = 8u << 20;

// The content of `file`, or nothing with the reason in `error`. Only a regular file is read: a
// folder opens as a stream with nothing in it, and a device may never end.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error-code form does not throw; a failed look-up ends up as one of the two refusals below.
  auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    error = "no file " + file.string();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = file.string() + " is not a file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Checked before the buffer is allocated. A file of exactly 8 MB still passes.
  if (size > kLargestFileBytes) {
    error = file.string() + " is larger than " + std::to_string(kLargestFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  // Fails if the file could not be opened or now holds fewer bytes than its size said. An empty
  // file is fine: zero bytes are read and the content is "".
  if (!in.read(content.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return content;
}

// The longest line a script may hold: far more than any command and its value needs.
constexpr std::size_t kLongestLine = 4096;

constexpr const char* kNetForms =
    "net probe ok|fail [after MS], net probe never, net feed FILE, net images ok|fail "
    "[after MS], net images fail URL, net video ok|fail|unplayable [after MS], net video never, "
    "net real";

// A value or a text to type as a script writes it: in double quotes it keeps its leading and
// trailing spaces, which the line itself loses (`type " "`); `""` is the empty text.
std::string value(const std::string& written) {
  const bool quoted = written.size() >= 2 && written.front() == '"' && written.back() == '"';
  return quoted ? written.substr(1, written.size() - 2) : written;
}

const std::pair<const char*, platform::Key> kKeys[] = {
    {"back", platform::Key::Back},     {"menu", platform::Key::Menu},
    {"search", platform::Key::Search}, {"left", platform::Key::Left},
    {"right", platform::Key::Right},   {"down", platform::Key::Down},
    {"space", platform::Key::Space},   {"tab", platform::Key::Tab},
};

const std::pair<const char*, platform::HeadlessRatePrompt::Answer> kRateAnswers[] = {
    {"now", platform::HeadlessRatePrompt::Answer::RateNow},
    {"later", platform::HeadlessRatePrompt::Answer::Later},
    {"never", platform::HeadlessRatePrompt::Answer::Never},
};

// net probe ok|fail [after MS], net probe never
Result runProbe(Driver& driver, const Line& line) {
  const auto& w = line.words;
  // The first word is "probe" itself, so the answer is w[1] and a delay makes four words: probe ok
  // after 500.
  bool later = w.size() == 4 && w[2] == "after";
  if (w.size() != 2 && !later) return usage(kNetForms, line);
  bool ok = true;
  double afterMs = later ? number(w[3], ok) : 0;
  if (!ok) return usage("net probe ok|fail after MS", line);
  if (w[1] == "ok") return driver.netProbe(Driver::Probe::Ok, afterMs);
  if (w[1] == "fail") return driver.netProbe(Driver::Probe::Fail, afterMs);
  // An answer that never comes has no delay, so "never after 500" falls through to the usage
  // message.
  if (w[1] == "never" && !later) return driver.netProbe(Driver::Probe::Never);
  return usage(kNetForms, line);
}

// net video ok|fail|unplayable [after MS], net video never: how the walkthrough's video answers
// (fail: no connection; unplayable: an answer that is not a video).
Result runVideo(Driver& driver, const Line& line) {
  using Answer = platform::ScriptedVideo::Answer;
  const auto& w = line.words;
  bool later = w.size() == 4 && w[2] == "after";
  if (w.size() != 2 && !later) return usage(kNetForms, line);
  bool ok = true;
  double afterMs = later ? number(w[3], ok) : 0;
  if (!ok || afterMs < 0) return usage("net video ok|fail|unplayable after MS (0 or more)", line);
  Answer answer;
  answer.delay = platform::millis(afterMs);
  if (w[1] == "ok") {
    answer.kind = Answer::Ready;
  } else if (w[1] == "fail") {
    answer.kind = Answer::Fail;
  } else if (w[1] == "unplayable") {
    answer.kind = Answer::Unplayable;
  } else if (w[1] == "never" && !later) {
    answer.kind = Answer::Never;
  } else {
    return usage(kNetForms, line);
  }
  driver.netVideo(answer);
  return std::nullopt;
}

// net images ok|fail [after MS], net images fail URL: how thumbnails answer.
Result runImages(Driver& driver, const Line& line) {
  const auto& w = line.words;
  const bool answer = w[1] == "ok" || w[1] == "fail";
  if (answer && w.size() == 2) return driver.netImages(w[1] == "ok");
  if (answer && w.size() == 4 && w[2] == "after") {
    bool ok = true;
    double afterMs = number(w[3], ok);
    return ok ? driver.netImages(w[1] == "ok", afterMs)
              : usage("net images ok|fail after MS", line);
  }
  if (w[1] == "fail" && w.size() == 3) {
    driver.netImageFails(w[2]);
    return std::nullopt;
  }
  return usage(kNetForms, line);
}

Result runNet(Driver& driver, const Line& line, const std::filesystem::path& scriptDir) {
  const auto& w = line.words;
  if (driver.started()) return Failure{"net lines before every other line", line.text};
  if (w.size() == 1 && w[0] == "real") {
    if (driver.netReal()) return std::nullopt;
    return Failure{"a real HTTP loader", "none wired into this driver"};
  }
  if (w.size() >= 2 && w[0] == "probe") return runProbe(driver, line);
  if (w.size() >= 2 && w[0] == "video") return runVideo(driver, line);
  if (w.size() >= 2 && w[0] == "images") return runImages(driver, line);
  if (w.size() == 2 && w[0] == "feed") {
    std::string error;
    std::optional<std::string> feed = readFile(scriptDir / w[1], error);
    if (!feed) return Failure{"a readable feed file", error};
    driver.netFeed(std::move(*feed));
    return std::nullopt;
  }
  return usage(kNetForms, line);
}

Result runLine(Driver& driver, const Line& line) {
  const auto& w = line.words;
  const std::string& c = line.command;
  bool ok = true;
  if (c == "tap" && w.size() == 1) return driver.tap(w[0]);
  if (c == "press" && w.size() == 1) return driver.press(w[0]);
  if (c == "release" && w.size() == 1) return driver.release(w[0]);
  if (c == "drag" && w.size() == 2) return driver.drag(w[0], w[1]);
  if (c == "drag" && w.size() == 3) {
    double x = number(w[1], ok), y = number(w[2], ok);
    return ok ? driver.drag(w[0], x, y) : usage("drag PATH X Y", line);
  }
  if ((c == "touch" || c == "untouch" || c == "move") && w.size() == 2) {
    double x = number(w[0], ok), y = number(w[1], ok);
    if (!ok) return usage(c + " X Y", line);
    return c == "move" ? driver.moveTo(x, y) : driver.touch(x, y, c == "touch");
  }
  // key NAME presses the key; key NAME up lets it go (Space is held for the tap hint).
  if (c == "key" && (w.size() == 1 || (w.size() == 2 && w[1] == "up"))) {
    for (const auto& [name, key] : kKeys) {
      if (w[0] == name) return w.size() == 1 ? driver.key(key) : driver.keyUp(key);
    }
  }
  if (c == "key") return usage("key back|menu|search|tab|left|right|down|space [up]", line);
  if (c == "rate" && w.size() == 1) {
    for (const auto& [name, answer] : kRateAnswers) {
      if (w[0] == name) return driver.rate(answer);
    }
    return usage("rate now|later|never", line);
  }
  if (c == "give" && w.size() == 1) return driver.give(w[0]);
  if (c == "type" && !value(line.rest).empty()) return driver.type(value(line.rest));
  if (c == "erase" && w.empty()) return driver.erase();
  if (c == "focus" && w.size() == 1 && (w[0] == "lost" || w[0] == "gained"))
    return driver.focus(w[0] == "gained");
  if (c == "resize" && w.size() == 2) {
    int width = 0, height = 0;
    if (parseWhole(w[0], width) && parseWhole(w[1], height)) return driver.resize(width, height);
    return usage("resize W H", line);
  }
  if (c == "wait" && w.size() == 1) {
    double ms = number(w[0], ok);
    return ok ? driver.wait(ms) : usage("wait MS", line);
  }
  if (c == "frames" && w.size() == 1) {
    int n = 0;
    return parseWhole(w[0], n) ? driver.frames(n) : usage("frames N", line);
  }
  if (c == "expect" && w.size() >= 2) return driver.expect(w[0], value(after(line, 1)));
  if (c == "set" && w.size() >= 2) return driver.set(w[0], value(after(line, 1)));
  if (c == "expect-log" && !line.rest.empty()) return driver.expectLog(line.rest, true);
  if (c == "expect-no-log" && !line.rest.empty()) return driver.expectLog(line.rest, false);
  if (c == "screenshot" && w.size() == 1) return driver.screenshot(w[0]);
  if (c == "log-times" && w.size() == 1 && (w[0] == "on" || w[0] == "off")) {
    driver.logTimes(w[0] == "on");
    return std::nullopt;
  }
  return Failure{
      "a command (tap, press, release, drag, touch, move, untouch, key, type, erase, focus, "
      "resize, wait, frames, net, expect, set, give, rate, expect-log, expect-no-log, "
      "screenshot, log-times) with its arguments",
      line.text};
}

// The longest text a report shows of a line or a value: a line or two of a terminal.
constexpr std::size_t kLongestShown = 160;

// `text` as a report shows it: cut at kLongestShown bytes (never inside a character), with how
// long it was.
std::string shown(const std::string& text) {
  if (text.size() <= kLongestShown) return text;
  std::size_t end = kLongestShown;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "... (" + std::to_string(text.size()) + " characters)";
}

void report(const std::filesystem::path& script, int number, const std::string& text,
            const Failure& failure) {
  std::cerr << script.string() << ":" << number << ": " << shown(text) << "\n"
            << "  expected: " << shown(failure.expected) << "\n"
            << "  found:    " << shown(failure.found) << "\n";
}

// Runs the lines in order; the exit code of the run (1 at the first line that fails).
int runLines(Driver& driver, const std::vector<Line>& lines, const std::filesystem::path& script) {
  for (const Line& line : lines) {
    Result result;
    try {
      if (line.command == "net") {
        result = runNet(driver, line, script.parent_path());
      } else if (line.command == "platform" &&
                 (line.rest == "no-rate-prompt" || line.rest == "desktop")) {
        if (driver.started())
          result = Failure{"platform lines before the game starts", line.text};
        else if (line.rest == "desktop")
          driver.unconsumedBack(platform::UnconsumedBack::Ignored);
        else
          driver.withoutRatePrompt();
      } else {
        if (!driver.started()) driver.start();
        result = runLine(driver, line);
      }
    } catch (const std::exception& e) {
      result = Failure{"the line to run", std::string("an error: ") + e.what()};
    }
    if (result) {
      report(script, line.number, line.text, *result);
      return 1;
    }
    if (driver.started() && driver.exited()) break;
  }
  return 0;
}

// The process's private memory (anonymous pages resident now) in MB, or nothing where the
// system does not say.
std::optional<double> privateMegabytes() {
  // Where this file does not exist the stream fails to open, the loop body never runs and the
  // result is empty.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The label is 8 characters long. stod skips the blanks after it and stops at the unit, so a
    // line with 51200 kB gives 50 MB.
    if (line.rfind("RssAnon:", 0) == 0) return std::stod(line.substr(8)) / 1024.0;  // in kB
  }
  return std::nullopt;
}

// The peak belongs to the whole process and never goes down, so when several scripts run in one
// process, a later one also shows the peak of those before it.
double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // in kB
}

// One line on the error output, as --help describes it: the game time the run covered, the
// wall time it took, how many times faster than real time that is, and the memory the run
// holds at its end.
void reportTiming(Driver& driver, std::chrono::steady_clock::duration wall) {
  // The runtime exists only once the game has started; a script of nothing but net lines reports 0
  // s. The clock counts microseconds.
  const double gameSeconds =
      driver.started() ? static_cast<double>(driver.runtime().now()) / 1e6 : 0.0;
  const double wallSeconds = std::chrono::duration<double>(wall).count();
  std::ostringstream line;
  // Built as one string and written in one go. The precision stays in force until changed: three
  // decimals for the times, then one for the ratio and both memory figures. 12 s of game time in
  // 0.5 s reads as 24.0x.
  line << std::fixed << std::setprecision(3) << "timing: " << gameSeconds << " s of game time in "
       << wallSeconds << " s of wall time, " << std::setprecision(1)
       << (wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0) << "x real time; memory: ";
  if (auto priv = privateMegabytes()) line << *priv << " MB private, ";
  line << peakResidentMegabytes() << " MB peak resident\n";
  std::cerr << line.str();
}

}  // namespace

// An unreadable script ends here with code 1, before a Driver is made and any assets are loaded.
int runScript(const std::filesystem::path& script, DriverOptions options) {
  std::string error;
  std::optional<std::string> text = readFile(script, error);
  if (!text) {
    std::cerr << "thirteen-doors: cannot read the script: " << error << "\n";
    return 1;
  }
  return runScriptText(*text, script, std::move(options));
}

int runScriptText(const std::string& text, const std::filesystem::path& script,
                  DriverOptions options) {
  const auto started = std::chrono::steady_clock::now();
  // A script saved as UTF-8 by some editors starts with a byte-order mark: it is no command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                         : text);
  std::vector<Line> lines;
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    if (raw.size() > kLongestLine) {  // refused before it is split into words
      report(script, ++number, raw,
             {"a line of at most " + std::to_string(kLongestLine) + " characters",
              std::to_string(raw.size()) + " characters"});
      return 1;
    }
    Line line = parse(++number, raw);
    if (!line.text.empty() && line.text.front() != '#') lines.push_back(std::move(line));
  }
  const bool timing = options.timing;
  Driver driver(std::move(options));
  const int code = runLines(driver, lines, script);
  if (timing) reportTiming(driver, std::chrono::steady_clock::now() - started);
  return code;
}

}  // namespace automation
