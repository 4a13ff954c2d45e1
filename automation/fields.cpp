#include "automation/fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace automation {

std::string formatNumber(double value) {
  if (std::abs(value - std::round(value)) < 1e-9)
    return std::to_string(static_cast<long long>(std::round(value)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", value);
  return buffer;
}

bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool parseWhole(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace automation
