/*
 * Builds each run-log line as a plain string and, in one separate function, prints a finished
 * line; no state is kept here, so the caller decides what becomes of the text.
 */
#include "platform/log_lines.hpp"

#include <iostream>

#include "platform/number_text.hpp"

namespace platform::log_lines {

namespace {
// A volume as the log shows it: the shortest text that reads back ("0.5", "1", "0.37").
std::string volumeText(double volume) {
  return shortestText(volume);
}
}  // namespace

std::string play(const std::string& soundId, std::int64_t loops, double volume) {
  // Only a positive `loops` counts as music; 0 or a negative count logs a single sound. stop()
  // tests it the same way, so both need the same value for their lines to pair up.
  return (loops > 0 ? "music start " : "sound ") + soundId + " " + volumeText(volume);
}

std::string stop(const std::string& soundId, std::int64_t loops) {
  return (loops > 0 ? "music stop " : "sound stop ") + soundId;
}

std::string stopAll() {
  return "sound stop-all";
}

std::string soundMissing(const std::string& soundId) {
  return "sound missing " + soundId;
}

std::string openUrl(const std::string& url) {
  return "open " + url;
}

std::string httpGet(const std::string& url) {
  return "http GET " + url;
}

std::string exitCode(int code) {
  return "exit " + std::to_string(code);
}

std::string keepAwake(bool on) {
  return on ? "keep-awake on" : "keep-awake off";
}

std::string rateLaunch() {
  return "rate launch";
}

std::string ratePage() {
  return "rate page";
}

void printVerbose(const std::string& line) {
  std::cerr << "log: " << line << '\n';
}

}  // namespace platform::log_lines
