#pragma once
// Text forms of field values, as scripts read and write them (`expect`, `set`).

#include <optional>
#include <string>
#include <string_view>

#include "engine/fields.hpp"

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

// The shortest text that reads back as the same number ("208.95", "30", "0.1").
std::string formatNumber(double value);
bool parseNumber(std::string_view text, double& out);
bool parseWhole(std::string_view text, int& out);

std::string formatValue(const engine::FieldValue& value);
// Text read as a value of the same kind as `like`; nothing when it does not fit.
std::optional<engine::FieldValue> parseValue(std::string_view text, const engine::FieldValue& like);

}  // namespace automation
