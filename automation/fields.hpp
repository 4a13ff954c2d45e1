#pragma once
// Text forms of field values, shared by behaviours that expose fields to the automation
// driver (`expect`, `set`).

#include <string>
#include <string_view>

namespace automation {

inline std::string formatFlag(bool value) {
  return value ? "true" : "false";
}

inline bool parseFlag(std::string_view text, bool& out) {
  bool isTrue = text == "true" || text == "1";
  if (!isTrue && text != "false" && text != "0") return false;
  out = isTrue;
  return true;
}

std::string formatNumber(double value);
bool parseNumber(std::string_view text, double& out);
bool parseWhole(std::string_view text, int& out);

}  // namespace automation
