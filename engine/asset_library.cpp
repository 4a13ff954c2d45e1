#include "engine/asset_library.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/binders.hpp"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;
namespace limits = asset_limits;

std::optional<int> Symbol::frameOf(std::string_view label) const {
  auto found = labels.find(label);
  if (found == labels.end()) return std::nullopt;
  return found->second;
}

std::string Symbol::labelAt(int frame) const {
  std::string best;
  int bestFrame = 0;
  for (const auto& [label, at] : labels) {
    if (at <= frame && at > bestFrame) best = label, bestFrame = at;
  }
  return best;
}

namespace {

// Control characters as \n or \x1b, so that a name with a line break in it cannot split a
// message over two lines.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// A name from the files as a message shows it: quoted, escaped, and cut short, since a name
// may be the very thing that is absurdly long.
std::string inQuotes(std::string_view name) {
  constexpr std::size_t kShown = 80;
  if (name.size() <= kShown) return "'" + escaped(name) + "'";
  return "'" + escaped(name.substr(0, kShown)) + "...' (" + std::to_string(name.size()) +
         " characters)";
}

// A path as a message shows it: whole, since its last part is what tells the file.
std::string pathShown(const std::filesystem::path& path) {
  return "'" + escaped(path.string()) + "'";
}

}  // namespace

AssetError::AssetError(const std::string& message) : std::runtime_error(escaped(message)) {}

namespace {

// Where in the files we are, so that every message names file, symbol and field.
struct Where {
  std::string file;
  std::string symbol;
  std::string child;  // already quoted where it holds a name

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    std::string message = file;
    if (!symbol.empty()) message += ": symbol " + inQuotes(symbol);
    if (!child.empty()) message += ", " + child;
    if (!field.empty()) message += ", field " + inQuotes(field);
    throw AssetError(message + ": " + problem);
  }
};

std::string range(double lo, double hi) {
  std::ostringstream out;
  out << lo << ".." << hi;
  return out.str();
}

void onlyKnownFields(const json& object, std::initializer_list<std::string_view> known,
                     const Where& where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      where.fail(key, "unknown field");
    }
  }
}

// A real number within ±kMostMagnitude unless told otherwise: anything larger is a slip of
// the keyboard, and would reach the renderer as an overflow.
double number(const json& object, const char* field, const Where& where, double fallback,
              double lo = -limits::kMostMagnitude, double hi = limits::kMostMagnitude) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_number()) where.fail(field, "must be a number");
  const double v = value.get<double>();
  if (!(v >= lo && v <= hi)) where.fail(field, value.dump() + " is outside " + range(lo, hi));
  return v;
}

// A whole number at full width, or nothing past the range of int64 (from 2^63 up).
std::optional<std::int64_t> wide(const json& value) {
  if (!value.is_number_unsigned()) return value.get<std::int64_t>();
  const auto u = value.get<std::uint64_t>();
  if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(u);
}

// A whole number read at full width and checked before it is narrowed, so that 2^32 + 20
// is refused rather than read as 20.
int wholeNumber(const json& value, const std::string& field, const Where& where, int lo, int hi) {
  if (!value.is_number_integer()) where.fail(field, "must be a whole number");
  const std::optional<std::int64_t> v = wide(value);
  if (!v || *v < lo || *v > hi) {
    where.fail(field,
               value.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return static_cast<int>(*v);
}

int wholeNumber(const json& object, const char* field, const Where& where, int fallback, int lo,
                int hi) {
  if (!object.contains(field)) return fallback;
  return wholeNumber(object[field], field, where, lo, hi);
}

std::string text(const json& object, const char* field, const Where& where,
                 const std::string& fallback = {}) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_string()) where.fail(field, "must be text");
  return value.get<std::string>();
}

bool hasControlCharacter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f;
  });
}

// Names (of symbols, classes, instances, labels and art files) are short and printable.
void checkName(std::string_view name, const std::string& field, const Where& where) {
  if (name.size() > limits::kMostNameBytes) {
    where.fail(field, inQuotes(name) + " is longer than " + std::to_string(limits::kMostNameBytes) +
                          " characters");
  }
  if (hasControlCharacter(name)) where.fail(field, inQuotes(name) + " has a control character");
}

std::string readName(const json& object, const char* field, const Where& where) {
  std::string value = text(object, field, where);
  checkName(value, field, where);
  return value;
}

bool flag(const json& object, const char* field, const Where& where, bool fallback) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_boolean()) where.fail(field, "must be true or false");
  return value.get<bool>();
}

platform::Color color(const json& object, const char* field, const Where& where,
                      platform::Color fallback) {
  if (!object.contains(field)) return fallback;
  platform::Color parsed;
  if (!object[field].is_string() ||
      !platform::Color::parse(object[field].get<std::string>(), parsed)) {
    where.fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  return parsed;
}

Placement placement(const json& object, const Where& where) {
  Placement p;
  auto opt = [&](const char* field) -> std::optional<double> {
    if (!object.contains(field)) return std::nullopt;
    return number(object, field, where, 0);
  };
  p.x = opt("x");
  p.y = opt("y");
  p.scaleX = opt("scaleX");
  p.scaleY = opt("scaleY");
  if (object.contains("scale")) p.scaleX = p.scaleY = number(object, "scale", where, 1);
  p.alpha = opt("alpha");
  if (object.contains("visible")) p.visible = flag(object, "visible", where, true);
  return p;
}

// Why `path` cannot be read as a regular file of at most `mostBytes`, or "" when it can.
// Follows symbolic links; a loop or an overlong name is reported as the file system words it,
// and a FIFO is never opened, since reading one waits for a writer for ever.
std::string regularFileProblem(const fs::path& path, std::uintmax_t mostBytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return "missing";
  if (ec) return "cannot be read: " + ec.message();
  switch (status.type()) {
    case fs::file_type::regular:
      break;
    case fs::file_type::directory:
      return "is a folder, not a file";
    case fs::file_type::fifo:
      return "is a FIFO, not a regular file (only regular files are read)";
    default:
      return "is not a regular file (only regular files are read)";
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be read: " + ec.message();
  if (size > mostBytes) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(mostBytes) +
           " allowed";
  }
  return {};
}

// The whole of a regular file, read no further than `mostBytes` even if it grows meanwhile.
std::optional<std::string> readRegularFile(const fs::path& path, std::uintmax_t mostBytes,
                                           std::string& problem) {
  problem = regularFileProblem(path, mostBytes);
  if (!problem.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be opened";
    return std::nullopt;
  }
  std::string content;
  std::array<char, 1 << 16> chunk;
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    content.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (content.size() > mostBytes) {
      problem = "grew past the " + std::to_string(mostBytes) + " bytes allowed while being read";
      return std::nullopt;
    }
  }
  return content;
}

std::string readAsset(const fs::path& path, const std::string& shownName, std::uintmax_t most) {
  std::string problem;
  std::optional<std::string> content = readRegularFile(path, most, problem);
  if (!content) throw AssetError(shownName + ": " + problem);
  return std::move(*content);
}

// Fails for the file that nests more deeply than any timeline does: the parsed document grows
// with each level, so a file of nothing but brackets would cost far more than its size.
json parseJson(const std::string& content, const std::string& fileName) {
  const json::parser_callback_t depthGuard = [&](int depth, json::parse_event_t event, json&) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= limits::kMostJsonNesting) {
      throw AssetError(fileName + ": nests lists and objects more than " +
                       std::to_string(limits::kMostJsonNesting) + " deep");
    }
    return true;
  };
  try {
    return json::parse(content, depthGuard);
  } catch (const json::exception& e) {
    throw AssetError(fileName + ": not valid JSON: " + e.what());
  }
}

struct Size {
  double width = 0, height = 0;
};

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The length an attribute of the <svg> root states ("120", "120px", "3cm"), NaN when it is no
// number, nothing when it is absent or a percentage (both leave the size to the viewBox).
std::optional<double> statedLength(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  const std::string value(trimmed(attribute.value()));
  if (value.ends_with('%')) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(value.c_str(), &end);
  const std::string_view unit(end);
  const bool letters = std::all_of(unit.begin(), unit.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (end == value.c_str() || !letters) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// The four numbers of a viewBox, or nothing when it does not hold exactly four numbers.
std::optional<std::array<double, 4>> viewBoxOf(const char* text) {
  std::string value(text);
  std::replace(value.begin(), value.end(), ',', ' ');
  std::array<double, 4> box{};
  const char* at = value.c_str();
  for (double& v : box) {
    char* end = nullptr;
    v = std::strtod(at, &end);
    if (end == at || !std::isfinite(v)) return std::nullopt;
    at = end;
  }
  if (!trimmed(at).empty()) return std::nullopt;
  return box;
}

bool sensibleSide(double side) {
  return side > 0 && side <= limits::kMostArtSide;
}

// The size an SVG file states: its width and height attributes, else its viewBox; nothing
// when it states none. Every stated number is checked, since the size a file states is the
// size it is drawn at unless the timeline says otherwise. Throws through `where`.
std::optional<Size> svgStatedSize(const fs::path& path, const Where& where) {
  std::string problem;
  const std::optional<std::string> content = readRegularFile(path, limits::kMostArtBytes, problem);
  const std::string shown = pathShown(path);
  if (!content) where.fail("art", "art file " + shown + " " + problem);
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(content->data(), content->size());
  if (!parsed) {
    where.fail("art", shown + " is not a readable SVG file (" + parsed.description() + ")");
  }
  const pugi::xml_node svg = doc.child("svg");
  if (!svg) where.fail("art", shown + " has no <svg> root");

  const std::optional<double> width = statedLength(svg.attribute("width"));
  const std::optional<double> height = statedLength(svg.attribute("height"));
  for (const auto& [side, attribute] : {std::pair{width, "width"}, std::pair{height, "height"}}) {
    if (side && !sensibleSide(*side)) {
      where.fail("art", shown + " states a " + attribute + " of " +
                            inQuotes(svg.attribute(attribute).value()) +
                            ", where more than 0 and at most " +
                            std::to_string(static_cast<int>(limits::kMostArtSide)) + " is allowed");
    }
  }
  std::optional<std::array<double, 4>> box;
  if (const pugi::xml_attribute viewBox = svg.attribute("viewBox")) {
    box = viewBoxOf(viewBox.value());
    if (!box || !((*box)[2] > 0 && (*box)[3] > 0)) {
      where.fail("art", shown + " has a broken viewBox " + inQuotes(viewBox.value()));
    }
  }
  if (width && height) return Size{*width, *height};
  if (!box) return std::nullopt;
  if (!sensibleSide((*box)[2]) || !sensibleSide((*box)[3])) {
    where.fail("art", shown + " states a viewBox of " + inQuotes(svg.attribute("viewBox").value()) +
                          ", larger than " +
                          std::to_string(static_cast<int>(limits::kMostArtSide)) + " a side");
  }
  return Size{(*box)[2], (*box)[3]};
}

platform::TextStyle fontStyle(const json& child, const Where& where) {
  platform::TextStyle style;
  if (!child.contains("font")) return style;
  const json& font = child["font"];
  if (!font.is_object()) where.fail("font", "must be an object");
  Where inFont = where;
  inFont.child += " font";
  onlyKnownFields(font, {"size", "bold", "color", "align"}, inFont);
  style.size = number(font, "size", inFont, style.size, 1, limits::kMostFontSize);
  style.bold = flag(font, "bold", inFont, false);
  style.color = color(font, "color", inFont, style.color);
  std::string align = text(font, "align", inFont, "left");
  if (align == "left")
    style.align = platform::TextAlign::Left;
  else if (align == "center")
    style.align = platform::TextAlign::Center;
  else if (align == "right")
    style.align = platform::TextAlign::Right;
  else
    inFont.fail("align", "must be \"left\", \"center\" or \"right\"");
  return style;
}

// Text is drawn as one line into one texture, so its length is what its memory grows with.
std::string boundedText(const json& child, const char* field, const Where& where) {
  std::string value = text(child, field, where);
  if (value.size() > limits::kMostTextBytes) {
    where.fail(field, std::to_string(value.size()) + " characters of text, more than the " +
                          std::to_string(limits::kMostTextBytes) + " allowed");
  }
  return value;
}

// The frame span of a child: [1, totalFrames] unless "frames" gives one frame or [first, last].
void readSpan(const json& child, int totalFrames, ChildLayer& layer, const Where& where) {
  layer.firstFrame = 1;
  layer.lastFrame = totalFrames;
  if (!child.contains("frames")) return;
  const json& frames = child["frames"];
  if (frames.is_array() && frames.size() == 2) {
    layer.firstFrame = wholeNumber(frames[0], "frames", where, 1, limits::kMostFrames);
    layer.lastFrame = wholeNumber(frames[1], "frames", where, 1, limits::kMostFrames);
  } else if (frames.is_number()) {
    layer.firstFrame = layer.lastFrame =
        wholeNumber(frames, "frames", where, 1, limits::kMostFrames);
  } else {
    where.fail("frames", "must be a frame number or [first, last]");
  }
  if (layer.lastFrame < layer.firstFrame || layer.lastFrame > totalFrames) {
    where.fail("frames", "span " + std::to_string(layer.firstFrame) + ".." +
                             std::to_string(layer.lastFrame) + " is outside frames 1.." +
                             std::to_string(totalFrames));
  }
}

void readKeys(const json& keys, ChildLayer& layer, const Where& where) {
  if (!keys.is_array() || keys.empty()) where.fail("keys", "must be a list of keyframes");
  int previous = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    Where atKey = where;
    atKey.child += " keys[" + std::to_string(k) + "]";
    const json& key = keys[k];
    if (!key.is_object()) atKey.fail("", "must be an object");
    onlyKnownFields(
        key, {"frame", "x", "y", "scale", "scaleX", "scaleY", "alpha", "visible", "tween"}, atKey);
    if (!key.contains("frame")) atKey.fail("frame", "missing");
    Keyframe frame{wholeNumber(key, "frame", atKey, 1, 1, limits::kMostFrames),
                   placement(key, atKey), flag(key, "tween", atKey, false)};
    if (frame.frame < layer.firstFrame || frame.frame > layer.lastFrame) {
      atKey.fail("frame", "frame " + std::to_string(frame.frame) + " is outside the child's span");
    }
    if (frame.frame <= previous) atKey.fail("frame", "keys must be in increasing frame order");
    previous = frame.frame;
    layer.keys.push_back(frame);
  }
}

void readTextField(const json& child, ChildLayer& layer, const Where& where) {
  layer.kind = ChildKind::Text;
  layer.text.text = boundedText(child, "text", where);
  layer.text.style = fontStyle(child, where);
  layer.text.input = flag(child, "input", where, false);
  layer.text.restrict = boundedText(child, "restrict", where);
  layer.text.maxChars =
      wholeNumber(child, "maxChars", where, 0, 0, static_cast<int>(limits::kMostTextBytes));
  layer.text.tabIndex = wholeNumber(child, "tabIndex", where, -1, -1, limits::kMostFrames);
  if (child.contains("background")) layer.text.background = color(child, "background", where, {});
  if (child.contains("border")) layer.text.border = color(child, "border", where, {});
  if (layer.width <= 0 || layer.height <= 0)
    where.fail("width", "a text field needs a width and a height");
}

// Reads the symbols of one timeline file. Art is looked at once per file however often it is
// placed.
class DocumentReader {
 public:
  DocumentReader(fs::path artDir, std::string file)
      : artDir_(std::move(artDir)), file_(std::move(file)) {}

  Symbol readSymbol(const json& object, std::size_t index);

 private:
  ChildLayer readChild(const json& child, const Symbol& symbol, Where where);
  void readArt(const json& child, ChildLayer& layer, const Where& where);
  const std::optional<Size>& statedSize(const fs::path& path, const Where& where);

  fs::path artDir_;
  std::string file_;
  std::map<std::string, std::optional<Size>, std::less<>> art_;
};

const std::optional<Size>& DocumentReader::statedSize(const fs::path& path, const Where& where) {
  auto found = art_.find(path.string());
  if (found == art_.end()) found = art_.emplace(path.string(), svgStatedSize(path, where)).first;
  return found->second;
}

void DocumentReader::readArt(const json& child, ChildLayer& layer, const Where& where) {
  layer.kind = ChildKind::Art;
  std::string file = readName(child, "art", where);
  if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
    where.fail("art", "must be a file name under the art folder");
  }
  const fs::path path = artDir_ / file;
  layer.artPath = path.string();
  // Read even when the timeline gives the size: a broken file is refused now, not drawn blank.
  const std::optional<Size>& stated = statedSize(path, where);
  if (layer.width > 0 && layer.height > 0) return;
  if (!stated) where.fail("art", pathShown(path) + " states no size");
  if (layer.width <= 0) layer.width = stated->width;
  if (layer.height <= 0) layer.height = stated->height;
}

ChildLayer DocumentReader::readChild(const json& child, const Symbol& symbol, Where where) {
  if (!child.is_object()) where.fail("", "must be an object");
  ChildLayer layer;
  // The name first, so that every later message (a typo included) names the child.
  layer.name = readName(child, "name", where);
  if (!layer.name.empty()) where.child += " " + inQuotes(layer.name);
  onlyKnownFields(child, {"name",    "symbol",   "art",      "text",     "rect",         "frames",
                          "x",       "y",        "scale",    "scaleX",   "scaleY",       "alpha",
                          "visible", "width",    "height",   "keys",     "mouseEnabled", "font",
                          "input",   "restrict", "maxChars", "tabIndex", "background",   "border"},
                  where);

  int kinds = static_cast<int>(child.contains("symbol")) + static_cast<int>(child.contains("art")) +
              static_cast<int>(child.contains("text")) + static_cast<int>(child.contains("rect"));
  if (kinds != 1) where.fail("", "needs exactly one of \"symbol\", \"art\", \"text\", \"rect\"");

  readSpan(child, symbol.totalFrames, layer, where);
  layer.base = placement(child, where);
  layer.mouseEnabled = flag(child, "mouseEnabled", where, true);
  layer.width = number(child, "width", where, 0);
  layer.height = number(child, "height", where, 0);

  if (child.contains("symbol")) {
    layer.kind = ChildKind::Clip;
    layer.symbol = readName(child, "symbol", where);
  } else if (child.contains("art")) {
    readArt(child, layer, where);
  } else if (child.contains("text")) {
    readTextField(child, layer, where);
  } else {
    layer.kind = ChildKind::Rect;
    layer.color = color(child, "rect", where, {});
    if (layer.width <= 0 || layer.height <= 0)
      where.fail("width", "a rect needs a width and a height");
  }
  if (child.contains("keys")) readKeys(child["keys"], layer, where);
  return layer;
}

void readLabels(const json& labels, Symbol& symbol, const Where& where) {
  if (!labels.is_object()) where.fail("labels", "must map labels to frame numbers");
  std::set<int> used;
  for (const auto& [label, frame] : labels.items()) {
    const std::string field = "labels." + label;
    checkName(label, field, where);
    const int at = wholeNumber(frame, field, where, 1, limits::kMostFrames);
    if (at > symbol.totalFrames) {
      where.fail(field, "frame " + std::to_string(at) + " is past the last frame " +
                            std::to_string(symbol.totalFrames));
    }
    if (!used.insert(at).second) where.fail(field, "a second label on frame " + std::to_string(at));
    symbol.labels.emplace(label, at);
  }
}

Symbol DocumentReader::readSymbol(const json& object, std::size_t index) {
  Where where{file_, "", ""};
  const std::string at = "symbols[" + std::to_string(index) + "]";
  if (!object.is_object()) where.fail(at, "must be an object");
  Symbol symbol;
  symbol.name = readName(object, "name", where);
  if (symbol.name.empty()) where.fail(at + ".name", "missing");
  where.symbol = symbol.name;
  onlyKnownFields(object, {"name", "class", "frames", "labels", "children"}, where);
  symbol.file = file_;
  symbol.className = readName(object, "class", where);
  symbol.totalFrames = wholeNumber(object, "frames", where, 1, 1, limits::kMostFrames);
  if (object.contains("labels")) readLabels(object["labels"], symbol, where);
  if (object.contains("children")) {
    const json& children = object["children"];
    if (!children.is_array()) where.fail("children", "must be a list");
    // Each child costs at least one display object: no need to read past the bound.
    if (children.size() > static_cast<std::size_t>(limits::kMostDisplayObjects)) {
      where.fail("children", std::to_string(children.size()) + " children, more than the " +
                                 std::to_string(limits::kMostDisplayObjects) + " allowed");
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      Where atChild = where;
      atChild.child = "children[" + std::to_string(i) + "]";
      symbol.children.push_back(readChild(children[i], symbol, atChild));
    }
  }
  return symbol;
}

}  // namespace

namespace {

std::uint32_t le16(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}
std::uint32_t le32(const unsigned char* p) {
  return le16(p) | le16(p + 2) << 16;
}
std::uint32_t be16(const unsigned char* p) {
  return std::uint32_t{p[0]} << 8 | std::uint32_t{p[1]};
}
std::uint32_t be32(const unsigned char* p) {
  return be16(p) << 16 | be16(p + 2);
}

bool readAt(std::istream& in, std::uintmax_t at, unsigned char* out, std::size_t n) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(at));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

std::string tagOf(const unsigned char* p) {
  return inQuotes(std::string_view(reinterpret_cast<const char*>(p), 4));
}

// Why a WAV's fmt chunk would not play, or "".
std::string formatProblem(const unsigned char* fmt) {
  const std::uint32_t tag = le16(fmt), channels = le16(fmt + 2), rate = le32(fmt + 4);
  const std::uint32_t byteRate = le32(fmt + 8), blockAlign = le16(fmt + 12), bits = le16(fmt + 14);
  constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
  if (tag != kPcm && tag != kFloat && tag != kExtensible)
    return "has sample format " + std::to_string(tag) + ", not PCM";
  if (channels < 1 || channels > 8) return "has " + std::to_string(channels) + " channels";
  if (rate < 1000 || rate > 384000) return "has a sample rate of " + std::to_string(rate);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
    return "has " + std::to_string(bits) + " bits a sample";
  if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
    return "has a fmt chunk whose sizes disagree";
  return {};
}

// Why the bytes would not play as a WAV, or "" when they would: the RIFF/WAVE header, a sane
// fmt chunk, then a data chunk that fits in the file. The samples themselves are not read.
std::string wavProblem(std::istream& in, std::uintmax_t fileSize) {
  unsigned char head[12];
  if (!readAt(in, 0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return "is not a WAV file (no RIFF/WAVE header)";
  }
  constexpr int kMostChunks = 64;  // a WAV has three or four
  bool haveFormat = false;
  std::uintmax_t at = sizeof head;
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    unsigned char header[8];
    if (!readAt(in, at, header, sizeof header))
      return haveFormat ? "has no data chunk" : "has no fmt chunk";
    const std::uint32_t size = le32(header + 4);
    at += sizeof header;
    if (size > fileSize - at) return "has a chunk " + tagOf(header) + " that runs past its end";
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !readAt(in, at, fmt, sizeof fmt)) return "has a short fmt chunk";
      if (std::string problem = formatProblem(fmt); !problem.empty()) return problem;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!haveFormat) return "has its data before its fmt chunk";
      if (size == 0) return "has no samples";
      return {};
    }
    at += size + (size & 1);  // chunks are padded to an even length
  }
  return "has no data chunk in its first " + std::to_string(kMostChunks) + " chunks";
}

// Why the bytes would not open as a TrueType (or OpenType) font, or "": the sfnt header and
// a table directory that fits the file and has the tables every font needs. Glyphs are not
// read.
std::string fontProblem(std::istream& in, std::uintmax_t fileSize) {
  unsigned char head[12];
  if (!readAt(in, 0, head, sizeof head)) return "is not a TrueType font (too short)";
  const std::uint32_t version = be32(head);
  constexpr std::uint32_t kTrueType = 0x00010000, kApple = 0x74727565, kOpenType = 0x4F54544F;
  if (version != kTrueType && version != kApple && version != kOpenType)
    return "is not a TrueType font";
  const std::uint32_t tables = be16(head + 4);
  constexpr std::uint32_t kMostTables = 256;  // DejaVu Sans has 20
  if (tables == 0 || tables > kMostTables) return "has a broken table directory";
  std::vector<unsigned char> directory(16 * std::size_t{tables});
  if (!readAt(in, sizeof head, directory.data(), directory.size()))
    return "has a table directory past its end";
  std::set<std::string, std::less<>> present;
  for (std::uint32_t t = 0; t < tables; ++t) {
    const unsigned char* record = directory.data() + 16 * std::size_t{t};
    const std::uint64_t offset = be32(record + 8), length = be32(record + 12);
    if (offset + length > fileSize) return "has a table " + tagOf(record) + " past its end";
    present.emplace(reinterpret_cast<const char*>(record), 4);
  }
  for (const char* needed : {"head", "cmap"}) {
    if (!present.contains(needed)) return "has no '" + std::string(needed) + "' table";
  }
  if (!present.contains("glyf") && !present.contains("CFF ")) return "has no glyphs";
  return {};
}

using HeaderCheck = std::string (*)(std::istream&, std::uintmax_t);

// Checks the head of one sound or font file; `shownName` is how messages name it.
void checkFileHead(const fs::path& path, const std::string& shownName, std::uintmax_t mostBytes,
                   HeaderCheck check) {
  std::string problem = regularFileProblem(path, mostBytes);
  if (problem.empty()) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    problem = !in || ec ? "cannot be opened" : check(in, size);
  }
  if (!problem.empty()) throw AssetError(shownName + ": " + problem);
}

struct TimelineFile {
  fs::path path;
  std::string shownName;  // "timelines/rooms.json"
  bool operator<(const TimelineFile& other) const { return path < other.path; }
};

// The *.json entries of the timeline folder, in name order, whatever their type: reading
// refuses those that are not regular files.
std::vector<TimelineFile> timelineFiles(const fs::path& root) {
  const fs::path dir = root / "timelines";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    throw AssetError(dir.string() + ": no timeline folder" + (ec ? " (" + ec.message() + ")" : ""));
  }
  std::vector<TimelineFile> files;
  fs::directory_iterator entries(dir, ec);
  for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    const fs::path& path = entries->path();
    if (path.extension() == ".json")
      files.push_back({path, (fs::path("timelines") / path.filename()).string()});
  }
  if (ec) throw AssetError(dir.string() + ": cannot be listed: " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void AssetLibrary::addDocument(const std::string& content, const std::string& fileName) {
  const json document = parseJson(content, fileName);
  Where where{fileName, "", ""};
  if (!document.is_object()) where.fail("", "must be an object with \"symbols\"");
  onlyKnownFields(document, {"symbols"}, where);
  if (!document.contains("symbols") || !document["symbols"].is_array()) {
    where.fail("symbols", "must be a list of symbols");
  }
  const json& list = document["symbols"];
  DocumentReader reader(root_ / "art", fileName);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Symbol symbol = reader.readSymbol(list[i], i);
    if (auto existing = symbols_.find(symbol.name); existing != symbols_.end()) {
      Where{fileName, symbol.name, ""}.fail("name", "already defined in " + existing->second.file);
    }
    symbols_.emplace(symbol.name, std::move(symbol));
  }
}

void AssetLibrary::checkReferences() const {
  for (const auto& [name, symbol] : symbols_) {
    for (std::size_t i = 0; i < symbol.children.size(); ++i) {
      const ChildLayer& child = symbol.children[i];
      if (child.kind == ChildKind::Clip && !find(child.symbol)) {
        Where{symbol.file, name, "children[" + std::to_string(i) + "] " + inQuotes(child.name)}
            .fail("symbol", "unknown symbol " + inQuotes(child.symbol));
      }
    }
  }
  checkNesting();
}

namespace {

// What building one clip of a symbol costs, its nested symbols included.
struct Reach {
  std::int64_t objects = 0;  // display objects over all frames; stops counting past the bound
  int depth = 1;             // levels of symbols, itself the first
};

// The reach of `symbol` from the reaches of the symbols it places, all known already.
Reach reachOf(const Symbol& symbol, const std::map<std::string_view, Reach>& known) {
  Reach reach;
  for (const ChildLayer& child : symbol.children) {
    std::int64_t objects = 1;
    if (child.kind == ChildKind::Clip) {
      const Reach& inner = known.at(child.symbol);
      objects += inner.objects;
      reach.depth = std::max(reach.depth, inner.depth + 1);
    }
    reach.objects = std::min(reach.objects + objects, limits::kMostDisplayObjects + 1);
  }
  const Where where{symbol.file, symbol.name, ""};
  if (reach.depth > limits::kMostNesting) {
    where.fail("children", "symbols nest " + std::to_string(reach.depth) +
                               " deep inside it, more than the " +
                               std::to_string(limits::kMostNesting) + " allowed");
  }
  if (reach.objects > limits::kMostDisplayObjects) {
    where.fail("children", "it would make more than " +
                               std::to_string(limits::kMostDisplayObjects) +
                               " display objects, counting every placement of the symbols "
                               "nested in it");
  }
  return reach;
}

}  // namespace

// A symbol that contains itself, at any depth, would build for ever; one nested too deeply
// or placing too much would run out of stack or memory when built. The walk keeps its own
// stack, since the chain it checks may be as long as the files are.
void AssetLibrary::checkNesting() const {
  std::map<std::string_view, Reach> done;
  std::set<std::string_view> open;  // on the walk's stack
  struct Step {
    const Symbol* symbol;
    std::size_t next = 0;  // the next child to look at
  };
  for (const auto& [name, start] : symbols_) {
    if (done.contains(name)) continue;
    std::vector<Step> stack{{&start}};
    open.insert(name);
    while (!stack.empty()) {
      const Symbol& symbol = *stack.back().symbol;
      if (stack.back().next == symbol.children.size()) {
        done.emplace(symbol.name, reachOf(symbol, done));
        open.erase(symbol.name);
        stack.pop_back();
        continue;
      }
      const ChildLayer& child = symbol.children[stack.back().next++];
      if (child.kind != ChildKind::Clip || done.contains(child.symbol)) continue;
      if (open.contains(child.symbol)) {
        Where{symbol.file, symbol.name, "child " + inQuotes(child.name)}.fail(
            "symbol", inQuotes(child.symbol) + " contains itself");
      }
      const Symbol& inner = this->symbol(child.symbol);
      open.insert(inner.name);
      stack.push_back({&inner});
    }
  }
}

void AssetLibrary::checkSounds() {
  const fs::path dir = soundsDir();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    throw AssetError(dir.string() + ": no sounds folder" + (ec ? " (" + ec.message() + ")" : ""));
  }
  fs::directory_iterator entries(dir, ec);
  for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    const fs::path& path = entries->path();
    if (path.extension() != ".wav") continue;
    checkFileHead(path, (fs::path("sounds") / path.filename()).string(), limits::kMostSoundBytes,
                  wavProblem);
    soundIds_.insert(path.stem().string());
  }
  if (ec) throw AssetError(dir.string() + ": cannot be listed: " + ec.message());
}

void AssetLibrary::checkFonts() const {
  for (bool bold : {false, true}) {
    const fs::path path = fontPath(bold);
    checkFileHead(path, (fs::path("fonts") / path.filename()).string(), limits::kMostFontBytes,
                  fontProblem);
  }
}

void AssetLibrary::requireSounds(const std::vector<std::string>& ids) const {
  for (const std::string& id : ids) {
    if (!soundIds_.contains(id)) {
      throw AssetError("sounds/" + id + ".wav: missing, and the game plays the sound " +
                       inQuotes(id));
    }
  }
}

AssetLibrary AssetLibrary::load(const fs::path& root) {
  AssetLibrary library;
  library.root_ = root;
  for (const TimelineFile& file : timelineFiles(root)) {
    library.addDocument(readAsset(file.path, file.shownName, limits::kMostTimelineBytes),
                        file.shownName);
  }
  library.checkReferences();
  library.checkSounds();
  library.checkFonts();
  return library;
}

AssetLibrary AssetLibrary::fromText(const std::string& content, const fs::path& root,
                                    const std::string& fileName) {
  AssetLibrary library;
  library.root_ = root;
  library.addDocument(content, fileName);
  library.checkReferences();
  return library;
}

void AssetLibrary::addTimelines(const std::string& document, const std::string& fileName) {
  addDocument(document, fileName);
  checkReferences();
}

const Symbol* AssetLibrary::find(std::string_view name) const {
  auto found = symbols_.find(name);
  return found == symbols_.end() ? nullptr : &found->second;
}

const Symbol& AssetLibrary::symbol(std::string_view name) const {
  if (const Symbol* found = find(name)) return *found;
  throw AssetError("unknown symbol " + inQuotes(name));
}

std::vector<const Symbol*> AssetLibrary::symbolsOfClass(std::string_view className) const {
  std::vector<const Symbol*> out;
  for (const auto& [name, symbol] : symbols_) {
    if (symbol.className == className) out.push_back(&symbol);
  }
  return out;
}

fs::path AssetLibrary::soundsDirIn(const fs::path& root) {
  return root / "sounds";
}

fs::path AssetLibrary::fontPathIn(const fs::path& root, bool bold) {
  return root / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

namespace {
const char* kindName(ChildKind kind) {
  switch (kind) {
    case ChildKind::Clip:
      return "a clip";
    case ChildKind::Art:
      return "a picture";
    case ChildKind::Text:
      return "a text field";
    case ChildKind::Rect:
      return "a rectangle";
  }
  return "a child";
}

// Whether the last name of `path` found under `symbol` fits the need.
bool fits(const AssetLibrary& library, const ChildLayer& child, const ChildNeed& need) {
  if (need.kind && child.kind != *need.kind) return false;
  return need.className.empty() || (child.kind == ChildKind::Clip &&
                                    library.symbol(child.symbol).className == need.className);
}

// Whether the dotted path of instance names can be found in the symbol as the need asks: the
// first name on `onFrame` (any frame when 0), the last of the kind and class it asks for.
bool hasChild(const AssetLibrary& library, const Symbol& symbol, std::string_view path,
              const ChildNeed& need, int onFrame) {
  std::string_view first = path.substr(0, path.find('.'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
  for (const ChildLayer& child : symbol.children) {
    if (child.name != first) continue;
    if (onFrame != 0 && (onFrame < child.firstFrame || onFrame > child.lastFrame)) continue;
    if (rest.empty()) {
      if (fits(library, child, need)) return true;
    } else if (child.kind == ChildKind::Clip &&
               hasChild(library, library.symbol(child.symbol), rest, need, 0)) {
      return true;
    }
  }
  return false;
}

std::string describe(const ChildNeed& need) {
  std::string text = "'" + need.path + "'";
  if (need.kind) text += std::string(" as ") + kindName(*need.kind);
  if (!need.className.empty()) text += " of class '" + need.className + "'";
  if (need.onFrame != 0) text += " on frame " + std::to_string(need.onFrame);
  return text;
}
}  // namespace

void AssetLibrary::checkNeeds(const BinderRegistry& binders) const {
  for (const auto& [className, entry] : binders.entries()) {
    auto symbols = symbolsOfClass(className);
    if (symbols.empty())
      throw AssetError("no symbol has the class '" + className + "' that the game binds");
    for (const Symbol* symbol : symbols) {
      Where where{symbol->file, symbol->name, ""};
      if (symbol->totalFrames < entry.needs.minFrames) {
        where.fail("frames", "the game needs at least " + std::to_string(entry.needs.minFrames) +
                                 " frames, it has " + std::to_string(symbol->totalFrames));
      }
      for (const LabelNeed& label : entry.needs.labels) {
        std::optional<int> frame = symbol->frameOf(label.name);
        if (!frame) where.fail("labels", "missing label '" + label.name + "'");
        if (label.onFrame != 0 && *frame != label.onFrame) {
          where.fail("labels", "label '" + label.name + "' stands on frame " +
                                   std::to_string(*frame) + ", the game needs it on frame " +
                                   std::to_string(label.onFrame));
        }
      }
      for (const ChildNeed& child : entry.needs.children) {
        if (!hasChild(*this, *symbol, child.path, child, child.onFrame))
          where.fail("children", "missing child " + describe(child));
      }
    }
  }
}

}  // namespace engine
