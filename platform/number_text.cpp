#include "platform/number_text.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace platform {

std::string shortestText(double value) {
  char buffer[32];
#if defined(_LIBCPP_VERSION)
  // The libc++ of the browser build has no floating-point to_chars: the fewest significant
  // digits that read back the same.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
#else
  auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
  return error == std::errc{} ? std::string(buffer, end) : "nan";
#endif
}

}  // namespace platform
