#pragma once
// The lines of the run log, in one format for both backends: a headless run records them for
// scripts to read back (expect-log), and either backend prints them with --verbose.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
// Where a real service sends its log lines (the System's log).
using LogSink = std::function<void(const std::string&)>;
}  // namespace platform

namespace platform::log_lines {

// "sound ID VOLUME" for a single play, "music start ID VOLUME" for a looping one.
std::string play(const std::string& soundId, std::int64_t loops, double volume);
// "sound stop ID" / "music stop ID": one sound stopped before its end.
std::string stop(const std::string& soundId, std::int64_t loops);
std::string stopAll();                                 // "sound stop-all"
std::string soundMissing(const std::string& soundId);  // "sound missing ID"
std::string openUrl(const std::string& url);           // "open URL"
std::string httpGet(const std::string& url);           // "http GET URL"
std::string exitCode(int code);                        // "exit CODE"
std::string keepAwake(bool on);                        // "keep-awake on" / "keep-awake off"
std::string rateLaunch();                              // "rate launch"
std::string ratePage();                                // "rate page"

// Writes `line` to the error output as --verbose shows it: "log: LINE".
void printVerbose(const std::string& line);

}  // namespace platform::log_lines
