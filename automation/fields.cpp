/*
 * Turns field values into script text and back. Both directions visit the variant, so the type it
 * holds picks the flag, whole-number, number or plain-text form. Parsing takes that type from a
 * sample value and yields nothing when the text does not fit.
 */
#include "automation/fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "platform/number_text.hpp"

namespace automation {

std::string formatNumber(double value) {
  if (value == 0) return "0";  // no "-0"
  return platform::shortestText(value);
}

bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // strtod needs a terminating NUL, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // Refuses trailing text ("12px" stops at the p), "nan", "inf" and overflow such as "1e999";
  // `out` then stays untouched.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool parseWhole(std::string_view text, int& out) {
  // Writes straight into `out`, so "12px" returns false yet leaves 12 there.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace automation

namespace automation {

std::string formatValue(const engine::FieldValue& value) {
  struct Format {
    std::string operator()(bool v) const { return formatFlag(v); }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(double v) const { return formatNumber(v); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Format{}, value);
}

std::optional<engine::FieldValue> parseValue(std::string_view text,
                                             const engine::FieldValue& like) {
  struct Parse {
    std::string_view text;
    std::optional<engine::FieldValue> operator()(bool) const {
      bool v = false;
      return parseFlag(text, v) ? std::optional<engine::FieldValue>(v) : std::nullopt;
    }
    std::optional<engine::FieldValue> operator()(int) const {
      int v = 0;
      return parseWhole(text, v) ? std::optional<engine::FieldValue>(v) : std::nullopt;
    }
    std::optional<engine::FieldValue> operator()(double) const {
      double v = 0;
      return parseNumber(text, v) ? std::optional<engine::FieldValue>(v) : std::nullopt;
    }
    std::optional<engine::FieldValue> operator()(const std::string&) const {
      return engine::FieldValue(std::string(text));
    }
  };
  // Only the type of `like` matters: "2.5" fits a double but not an int, where parsing stops at
  // the point.
  return std::visit(Parse{text}, like);
}

}  // namespace automation
