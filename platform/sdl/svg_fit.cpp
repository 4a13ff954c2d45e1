/*
 * Rewrites the root tag of an SVG so that the drawing fills a given pixel size exactly. The prolog
 * is skipped, the root's attributes are collected, and the tag is written anew with its own size
 * replaced; everything before and after it is copied unchanged. Input that does not parse this far
 * yields nothing rather than a guess.
 */
#include "platform/sdl/svg_fit.hpp"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform::sdl {
namespace {

// Both views point into the SVG text, which must outlive them.
struct Attribute {
  std::string_view name;
  std::string_view quotedValue;  // with its quotes
};

struct RootTag {
  std::size_t begin = 0;  // at '<'
  std::size_t end = 0;    // just past the attributes, at '/' or '>'
  std::vector<Attribute> attributes;
};

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold.
bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::size_t skipSpace(std::string_view s, std::size_t at) {
  while (at < s.size() && isSpace(s[at])) ++at;
  return at;
}

// What ends the prolog item (declaration, comment, doctype) at the start of `rest`, or
// nothing when `rest` starts an element.
std::string_view prologEnd(std::string_view rest) {
  // Tested before "<!", which a comment also starts with; otherwise a '>' inside the comment would
  // end it.
  if (rest.starts_with("<!--")) return "-->";
  if (rest.starts_with("<?")) return "?>";
  if (rest.starts_with("<!")) return ">";
  return {};
}

// Skips the prolog (declaration, comments, doctype) to the first element's '<'.
std::optional<std::size_t> firstElement(std::string_view s) {
  std::size_t at = 0;
  while ((at = s.find('<', at)) != std::string_view::npos) {
    const std::string_view close = prologEnd(s.substr(at));
    if (close.empty()) return at;
    // Starts past the two opening characters, so the '?' of "<?" cannot double as the start of
    // "?>".
    const std::size_t next = s.find(close, at + 2);
    if (next == std::string_view::npos) return std::nullopt;
    at = next + close.size();
  }
  return std::nullopt;
}

std::optional<RootTag> parseRoot(std::string_view s) {
  auto begin = firstElement(s);
  if (!begin || s.substr(*begin, 4) != "<svg") return std::nullopt;
  RootTag tag{*begin, *begin + 4, {}};
  std::size_t at = tag.end;
  // The name must end here, which refuses longer ones such as "<svgx" or "<svg:svg".
  if (at >= s.size() || !(isSpace(s[at]) || s[at] == '>' || s[at] == '/')) return std::nullopt;
  while (true) {
    at = skipSpace(s, at);
    if (at >= s.size()) return std::nullopt;
    if (s[at] == '>' || s[at] == '/') break;
    const std::size_t nameStart = at;
    while (at < s.size() && !isSpace(s[at]) && s[at] != '=' && s[at] != '>') ++at;
    const std::string_view name = s.substr(nameStart, at - nameStart);
    at = skipSpace(s, at);
    if (at >= s.size() || s[at] != '=') return std::nullopt;
    at = skipSpace(s, at + 1);
    if (at >= s.size() || (s[at] != '"' && s[at] != '\'')) return std::nullopt;
    // Looks for the same quote that opened the value, so the other kind, or a '>', may stand
    // inside it.
    const std::size_t close = s.find(s[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    tag.attributes.push_back({name, s.substr(at, close + 1 - at)});
    at = close + 1;
  }
  tag.end = at;
  return tag;
}

// A length in user units ("120" or "120px"); other units cannot seed a viewBox.
std::optional<double> plainLength(std::string_view quoted) {
  const std::string value(quoted.substr(1, quoted.size() - 2));
  char* end = nullptr;
  const double v = std::strtod(value.c_str(), &end);
  const std::string_view unit(end);
  // Written as !(v > 0) so that NaN is refused along with zero and negatives. "120px" passes;
  // "100%" and "10em" do not.
  if (end == value.c_str() || !(v > 0) || (!unit.empty() && unit != "px")) return std::nullopt;
  return v;
}

const Attribute* findAttribute(const RootTag& tag, std::string_view name) {
  for (const auto& a : tag.attributes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// Width "120" and height "80px" give a viewBox of 0 0 120.000000 80.000000. The leading space lets
// it follow the other attributes; if either length is missing or unusable the result is empty.
std::string viewBoxFromSize(const RootTag& tag) {
  const Attribute* w = findAttribute(tag, "width");
  const Attribute* h = findAttribute(tag, "height");
  if (!w || !h) return {};
  auto wv = plainLength(w->quotedValue);
  auto hv = plainLength(h->quotedValue);
  if (!wv || !hv) return {};
  return " viewBox=\"0 0 " + std::to_string(*wv) + " " + std::to_string(*hv) + "\"";
}

}  // namespace

std::optional<std::string> fitSvgRoot(std::string_view svg, int width, int height) {
  if (width < 1 || height < 1 || width > kMostFitSide || height > kMostFitSide) return std::nullopt;
  auto tag = parseRoot(svg);
  if (!tag) return std::nullopt;
  std::string out(svg.substr(0, tag->begin));
  out += "<svg";
  for (const auto& a : tag->attributes) {
    // Left out because they are written below; XML forbids an attribute twice in one tag.
    if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") continue;
    out += ' ';
    out += a.name;
    out += '=';
    out += a.quotedValue;
  }
  // Without a viewBox a new width and height would resize only the viewport, not the drawing, so
  // the old size becomes the coordinate range.
  if (!findAttribute(*tag, "viewBox")) out += viewBoxFromSize(*tag);
  // With "none" the drawing stretches on each axis separately instead of keeping its proportions
  // and leaving margins.
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"";
  out += svg.substr(tag->end);
  return out;
}

}  // namespace platform::sdl
