#include "platform/log_lines.hpp"

#include <iostream>

namespace platform::log_lines {

void printVerbose(const std::string& line) {
  std::cerr << "log: " << line << '\n';
}

}  // namespace platform::log_lines
