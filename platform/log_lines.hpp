#pragma once
// The lines of the run log, in one format for both backends: a headless run records them for
// scripts to read back (expect-log), and either backend prints them with --verbose.

#include <string>

namespace platform::log_lines {

// Writes `line` to the error output as --verbose shows it: "log: LINE".
void printVerbose(const std::string& line);

}  // namespace platform::log_lines
