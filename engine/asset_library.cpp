#include "engine/asset_library.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/binders.hpp"

namespace engine {

using nlohmann::json;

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

// Where in the files we are, so that every message names file, symbol and field.
struct Where {
  std::string file;
  std::string symbol;
  std::string child;

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    std::string message = file;
    if (!symbol.empty()) message += ": symbol '" + symbol + "'";
    if (!child.empty()) message += ", " + child;
    if (!field.empty()) message += ", field '" + field + "'";
    throw AssetError(message + ": " + problem);
  }
};

void onlyKnownFields(const json& object, std::initializer_list<std::string_view> known,
                     const Where& where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      where.fail(key, "unknown field");
    }
  }
}

double number(const json& object, const char* field, const Where& where, double fallback) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_number()) where.fail(field, "must be a number");
  return value.get<double>();
}

int wholeNumber(const json& object, const char* field, const Where& where, int fallback) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_number_integer()) where.fail(field, "must be a whole number");
  return value.get<int>();
}

std::string text(const json& object, const char* field, const Where& where,
                 const std::string& fallback = {}) {
  if (!object.contains(field)) return fallback;
  const json& value = object[field];
  if (!value.is_string()) where.fail(field, "must be text");
  return value.get<std::string>();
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

double parseLength(const char* value) {
  if (!value || !*value) return 0;
  try {
    return std::stod(value);
  } catch (const std::exception&) {
    return 0;
  }
}

// The size the SVG says it has: width and height attributes, else its viewBox.
std::pair<double, double> svgSize(const std::filesystem::path& path, const Where& where,
                                  const std::string& field) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed)
    where.fail(field,
               "'" + path.string() + "' is not a readable SVG file (" + parsed.description() + ")");
  pugi::xml_node svg = doc.child("svg");
  if (!svg) where.fail(field, "'" + path.string() + "' has no <svg> root");
  double w = parseLength(svg.attribute("width").value());
  double h = parseLength(svg.attribute("height").value());
  if (w <= 0 || h <= 0) {
    std::istringstream box(svg.attribute("viewBox").value());
    double x0 = 0, y0 = 0;
    box >> x0 >> y0 >> w >> h;
  }
  if (w <= 0 || h <= 0) where.fail(field, "'" + path.string() + "' states no size");
  return {w, h};
}

platform::TextStyle fontStyle(const json& child, const Where& where) {
  platform::TextStyle style;
  if (!child.contains("font")) return style;
  const json& font = child["font"];
  if (!font.is_object()) where.fail("font", "must be an object");
  Where inFont = where;
  inFont.child += " font";
  onlyKnownFields(font, {"size", "bold", "color", "align"}, inFont);
  style.size = number(font, "size", inFont, style.size);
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

ChildSpec parseChild(const json& child, const Symbol& symbol, const std::filesystem::path& artDir,
                     Where where) {
  if (!child.is_object()) where.fail("", "must be an object");
  ChildSpec spec;
  // The name first, so that every later message (a typo included) names the child.
  spec.name = text(child, "name", where);
  if (!spec.name.empty()) where.child += " '" + spec.name + "'";
  onlyKnownFields(child, {"name",    "symbol",   "art",      "text",     "rect",         "frames",
                          "x",       "y",        "scale",    "scaleX",   "scaleY",       "alpha",
                          "visible", "width",    "height",   "keys",     "mouseEnabled", "font",
                          "input",   "restrict", "maxChars", "tabIndex", "background",   "border"},
                  where);

  int kinds = static_cast<int>(child.contains("symbol")) + static_cast<int>(child.contains("art")) +
              static_cast<int>(child.contains("text")) + static_cast<int>(child.contains("rect"));
  if (kinds != 1) where.fail("", "needs exactly one of \"symbol\", \"art\", \"text\", \"rect\"");

  spec.firstFrame = 1;
  spec.lastFrame = symbol.totalFrames;
  if (child.contains("frames")) {
    const json& frames = child["frames"];
    if (frames.is_number_integer()) {
      spec.firstFrame = spec.lastFrame = frames.get<int>();
    } else if (frames.is_array() && frames.size() == 2 && frames[0].is_number_integer() &&
               frames[1].is_number_integer()) {
      spec.firstFrame = frames[0].get<int>();
      spec.lastFrame = frames[1].get<int>();
    } else {
      where.fail("frames", "must be a frame number or [first, last]");
    }
    if (spec.firstFrame < 1 || spec.lastFrame < spec.firstFrame ||
        spec.lastFrame > symbol.totalFrames) {
      where.fail("frames", "span " + std::to_string(spec.firstFrame) + ".." +
                               std::to_string(spec.lastFrame) + " is outside frames 1.." +
                               std::to_string(symbol.totalFrames));
    }
  }
  spec.base = placement(child, where);
  spec.mouseEnabled = flag(child, "mouseEnabled", where, true);
  spec.width = number(child, "width", where, 0);
  spec.height = number(child, "height", where, 0);

  if (child.contains("symbol")) {
    spec.kind = ChildKind::Clip;
    spec.symbol = text(child, "symbol", where);
  } else if (child.contains("art")) {
    spec.kind = ChildKind::Art;
    std::string file = text(child, "art", where);
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
      where.fail("art", "must be a file name under the art folder");
    }
    std::filesystem::path path = artDir / file;
    if (!std::filesystem::is_regular_file(path))
      where.fail("art", "missing art file '" + path.string() + "'");
    spec.artPath = path.string();
    if (spec.width <= 0 || spec.height <= 0) {
      auto [w, h] = svgSize(path, where, "art");
      if (spec.width <= 0) spec.width = w;
      if (spec.height <= 0) spec.height = h;
    }
  } else if (child.contains("text")) {
    spec.kind = ChildKind::Text;
    spec.text.text = text(child, "text", where);
    spec.text.style = fontStyle(child, where);
    spec.text.input = flag(child, "input", where, false);
    spec.text.restrict = text(child, "restrict", where);
    spec.text.maxChars = wholeNumber(child, "maxChars", where, 0);
    spec.text.tabIndex = wholeNumber(child, "tabIndex", where, -1);
    if (child.contains("background")) spec.text.background = color(child, "background", where, {});
    if (child.contains("border")) spec.text.border = color(child, "border", where, {});
    if (spec.width <= 0 || spec.height <= 0)
      where.fail("width", "a text field needs a width and a height");
  } else {
    spec.kind = ChildKind::Rect;
    spec.color = color(child, "rect", where, {});
    if (spec.width <= 0 || spec.height <= 0)
      where.fail("width", "a rect needs a width and a height");
  }

  if (child.contains("keys")) {
    const json& keys = child["keys"];
    if (!keys.is_array() || keys.empty()) where.fail("keys", "must be a list of keyframes");
    int previous = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      Where atKey = where;
      atKey.child += " keys[" + std::to_string(k) + "]";
      const json& key = keys[k];
      if (!key.is_object()) atKey.fail("", "must be an object");
      onlyKnownFields(key,
                      {"frame", "x", "y", "scale", "scaleX", "scaleY", "alpha", "visible", "tween"},
                      atKey);
      if (!key.contains("frame")) atKey.fail("frame", "missing");
      Keyframe frame{wholeNumber(key, "frame", atKey, 1), placement(key, atKey),
                     flag(key, "tween", atKey, false)};
      if (frame.frame < spec.firstFrame || frame.frame > spec.lastFrame) {
        atKey.fail("frame",
                   "frame " + std::to_string(frame.frame) + " is outside the child's span");
      }
      if (frame.frame <= previous) atKey.fail("frame", "keys must be in increasing frame order");
      previous = frame.frame;
      spec.keys.push_back(frame);
    }
  }
  return spec;
}

Symbol parseSymbol(const json& object, const std::filesystem::path& artDir, const std::string& file,
                   std::size_t index) {
  Where where{file, "", ""};
  if (!object.is_object()) {
    where.fail("symbols[" + std::to_string(index) + "]", "must be an object");
  }
  Symbol symbol;
  symbol.name = text(object, "name", where);
  if (symbol.name.empty()) where.fail("symbols[" + std::to_string(index) + "].name", "missing");
  where.symbol = symbol.name;
  onlyKnownFields(object, {"name", "class", "frames", "labels", "children"}, where);
  symbol.file = file;
  symbol.className = text(object, "class", where);
  symbol.totalFrames = wholeNumber(object, "frames", where, 1);
  constexpr int kMostFrames = 10000;  // far beyond any clip of the game; guards against typos
  if (symbol.totalFrames < 1 || symbol.totalFrames > kMostFrames) {
    where.fail("frames", "must be between 1 and " + std::to_string(kMostFrames));
  }
  if (object.contains("labels")) {
    const json& labels = object["labels"];
    if (!labels.is_object()) where.fail("labels", "must map labels to frame numbers");
    std::set<int> used;
    for (const auto& [label, frame] : labels.items()) {
      if (!frame.is_number_integer()) where.fail("labels." + label, "must be a frame number");
      int at = frame.get<int>();
      if (at < 1 || at > symbol.totalFrames) {
        where.fail("labels." + label, "frame " + std::to_string(at) + " is past the last frame " +
                                          std::to_string(symbol.totalFrames));
      }
      if (!used.insert(at).second)
        where.fail("labels." + label, "a second label on frame " + std::to_string(at));
      symbol.labels.emplace(label, at);
    }
  }
  if (object.contains("children")) {
    const json& children = object["children"];
    if (!children.is_array()) where.fail("children", "must be a list");
    for (std::size_t i = 0; i < children.size(); ++i) {
      Where atChild = where;
      atChild.child = "children[" + std::to_string(i) + "]";
      symbol.children.push_back(parseChild(children[i], symbol, artDir, atChild));
    }
  }
  return symbol;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path.string() + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

void AssetLibrary::addDocument(const std::string& content, const std::string& fileName) {
  json document;
  try {
    document = json::parse(content);
  } catch (const json::parse_error& e) {
    throw AssetError(fileName + ": not valid JSON: " + e.what());
  }
  Where where{fileName, "", ""};
  if (!document.is_object()) where.fail("", "must be an object with \"symbols\"");
  onlyKnownFields(document, {"symbols"}, where);
  if (!document.contains("symbols") || !document["symbols"].is_array()) {
    where.fail("symbols", "must be a list of symbols");
  }
  const json& list = document["symbols"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Symbol symbol = parseSymbol(list[i], root_ / "art", fileName, i);
    if (auto existing = symbols_.find(symbol.name); existing != symbols_.end()) {
      Where{fileName, symbol.name, ""}.fail("name", "already defined in " + existing->second.file);
    }
    symbols_.emplace(symbol.name, std::move(symbol));
  }
}

void AssetLibrary::checkReferences() const {
  for (const auto& [name, symbol] : symbols_) {
    for (std::size_t i = 0; i < symbol.children.size(); ++i) {
      const ChildSpec& child = symbol.children[i];
      if (child.kind == ChildKind::Clip && !find(child.symbol)) {
        Where{symbol.file, name, "children[" + std::to_string(i) + "] '" + child.name + "'"}.fail(
            "symbol", "unknown symbol '" + child.symbol + "'");
      }
    }
  }
  // A symbol that contains itself, at any depth, would build for ever.
  std::map<std::string_view, int> state;  // 1: being visited, 2: done
  std::function<void(const Symbol&)> visit = [&](const Symbol& symbol) {
    state[symbol.name] = 1;
    for (const ChildSpec& child : symbol.children) {
      if (child.kind != ChildKind::Clip) continue;
      int seen = state[child.symbol];
      if (seen == 1) {
        Where{symbol.file, symbol.name, "child '" + child.name + "'"}.fail(
            "symbol", "'" + child.symbol + "' contains itself");
      }
      if (seen == 0) visit(this->symbol(child.symbol));
    }
    state[symbol.name] = 2;
  };
  for (const auto& [name, symbol] : symbols_) {
    if (state[name] == 0) visit(symbol);
  }
}

AssetLibrary AssetLibrary::load(const std::filesystem::path& root) {
  AssetLibrary library;
  library.root_ = root;
  std::filesystem::path dir = root / "timelines";
  if (!std::filesystem::is_directory(dir)) throw AssetError(dir.string() + ": no timeline folder");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    library.addDocument(readFile(file), std::filesystem::relative(file, root).string());
  }
  library.checkReferences();
  return library;
}

AssetLibrary AssetLibrary::fromText(const std::string& content, const std::filesystem::path& root,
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
  throw AssetError("unknown symbol '" + std::string(name) + "'");
}

std::vector<const Symbol*> AssetLibrary::symbolsOfClass(std::string_view className) const {
  std::vector<const Symbol*> out;
  for (const auto& [name, symbol] : symbols_) {
    if (symbol.className == className) out.push_back(&symbol);
  }
  return out;
}

std::filesystem::path AssetLibrary::fontPath(bool bold) const {
  return root_ / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

namespace {
// Whether the dotted path of instance names can be found in the symbol, on any frame.
bool hasChildPath(const AssetLibrary& library, const Symbol& symbol, std::string_view path) {
  std::string_view first = path.substr(0, path.find('.'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
  for (const ChildSpec& child : symbol.children) {
    if (child.name != first) continue;
    if (rest.empty()) return true;
    if (child.kind == ChildKind::Clip &&
        hasChildPath(library, library.symbol(child.symbol), rest)) {
      return true;
    }
  }
  return false;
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
      for (const std::string& label : entry.needs.labels) {
        if (!symbol->frameOf(label)) where.fail("labels", "missing label '" + label + "'");
      }
      for (const std::string& child : entry.needs.children) {
        if (!hasChildPath(*this, *symbol, child))
          where.fail("children", "missing child '" + child + "'");
      }
    }
  }
}

}  // namespace engine
