#pragma once
// Numbers as the logs and the scripts show them.

#include <string>

namespace platform {

// The shortest text that reads back as `value` ("0.5", "1", "0.37", "nan", "inf").
std::string shortestText(double value);

}  // namespace platform
