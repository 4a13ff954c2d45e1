/*
 * Holds a field's text as UTF-8 and turns it into characters wherever it must be counted,
 * filtered, shortened or cut. A typed character passes the filter, then a TextInput event, then
 * the length limit before it is appended and Change is sent. Drawing and damage bounds share one
 * layout: shownText() picks the string and measures it, and layOut() places box, text and caret
 * from that width. The width of the last draw is kept, so bounds can be given without a canvas.
 * Each method here that alters the text or the input flag calls changing() while the old value is
 * still in place.
 */
#include "engine/text_field.hpp"

#include <cctype>

#include "engine/damage.hpp"
#include "engine/runtime.hpp"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xE  ? 2
                : (byte >> 3) == 0x1E ? 3
                                      : -1;
    // The sequence's last byte is at i + extra, so that index must exist: a three-byte lead with
    // one byte left gives i + 2 == size and is skipped.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      ++i;  // a stray or truncated byte is skipped
      continue;
    }
    // The mask keeps the lead byte's payload bits: E2 80 A6 starts as 0x2, becomes 0x80 after the
    // second byte and 0x2026 after the third.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (valid) out.push_back(c);
  }
  return out;
}

// The inverse of decodeUtf8() for one character: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes
// C3 A9.
std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// --- CharFilter --------------------------------------------------------------------------

CharFilter::CharFilter(std::string_view pattern) {
  std::u32string chars = decodeUtf8(pattern);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    // A hyphen makes a range only with a character on both sides, so a leading or trailing one
    // stands for itself. The ends are ordered, so "Z-A" equals "A-Z".
    if (i + 2 < chars.size() && chars[i + 1] == U'-') {
      ranges_.push_back({std::min(c, chars[i + 2]), std::max(c, chars[i + 2])});
      i += 2;
    } else {
      ranges_.push_back({c, c});
    }
  }
}

// False for an empty filter, which is why admit() tests for that case first.
bool CharFilter::allows(char32_t c) const {
  for (const Range& r : ranges_) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

char32_t CharFilter::admit(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return 0;  // control characters never enter a field
  if (ranges_.empty() || allows(c)) return c;
  // The bound keeps the argument within what std::isalpha accepts, so only ASCII letters change
  // case. An exact match has already returned: "A-Z" turns q into Q, while "A-Za-z" leaves it
  // small.
  if (c < 0x80 && std::isalpha(static_cast<int>(c))) {
    auto swapped = static_cast<char32_t>(std::islower(static_cast<int>(c))
                                             ? std::toupper(static_cast<int>(c))
                                             : std::tolower(static_cast<int>(c)));
    if (allows(swapped)) return swapped;
  }
  return 0;
}

// --- TextField ---------------------------------------------------------------------------

TextField::TextField(Runtime& runtime, std::string name, const TextLayer& layer, double width,
                     double height)
    : DisplayObject(runtime, std::move(name)),
      text_(layer.text),
      style_(layer.style),
      input_(layer.input),
      filter_(layer.restrict),
      maxChars_(layer.maxChars),
      tabIndex_(layer.tabIndex),
      tabEnabled_(layer.tabIndex >= 0),
      background_(layer.background),
      border_(layer.border),
      width_(width),
      height_(height) {}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  if (text_ == text) return;
  changing();
  text_ = std::move(text);
}

void TextField::setInput(bool on) {
  if (input_ == on) return;
  changing();  // a focused field shows its caret only while it takes input
  input_ = on;
}

bool TextField::focused() const {
  return runtime().focus() == this;
}

// Counts decoded characters, so an accented letter of two bytes uses one place of maxChars_.
std::size_t TextField::length() const {
  return decodeUtf8(text_).size();
}

// A character the filter refuses sends no event at all. TextInput carries the admitted character,
// after any change of case.
void TextField::type(char32_t c) {
  char32_t admitted = filter_.admit(c);
  if (admitted == 0) return;
  Event input{EventType::TextInput};
  input.target = this;
  input.text = encodeUtf8(admitted);
  // A handler may destroy this field, so the life record is held from before the dispatch and
  // checked before any member is read.
  auto life = this->life();
  dispatchHere(input);
  if (!life->alive || input.defaultPrevented) return;
  // Tested after the handlers, which may have altered the text. A full field therefore still sends
  // TextInput, but no Change; zero or less means no limit.
  if (maxChars_ > 0 && length() >= static_cast<std::size_t>(maxChars_)) return;
  changing();
  text_ += encodeUtf8(admitted);
  Event change{EventType::Change};
  change.target = this;
  dispatchHere(change);
}

// Goes through whole characters, since cutting one byte could leave half a sequence behind. No
// TextInput is sent, so a handler cannot refuse an erase.
void TextField::erase() {
  std::u32string chars = decodeUtf8(text_);
  if (chars.empty()) return;
  chars.pop_back();
  std::string rebuilt;
  for (char32_t c : chars) rebuilt += encodeUtf8(c);
  changing();
  text_ = std::move(rebuilt);
  Event change{EventType::Change};
  change.target = this;
  dispatchHere(change);
}

platform::TextStyle TextField::styleFor(const Transform& world) const {
  platform::TextStyle scaled = style_;
  scaled.size = style_.size * world.scaleY;
  return scaled;
}

// Works in canvas units. With a box 100 wide at x 0 and scale 1, the inner area runs from 2 to 98;
// text 40 wide starts at 2, 30 or 58 for left, centre or right.
TextField::Layout TextField::layOut(const Transform& world, double textWidth) const {
  Layout l;
  l.style = styleFor(world);
  l.box = world.apply(contentBounds());
  l.inner = {l.box.x + 2 * world.scaleX, l.box.y, l.box.width - 4 * world.scaleX, l.box.height};
  double left = l.style.align == platform::TextAlign::Left ? l.inner.x
                : l.style.align == platform::TextAlign::Center
                    ? l.inner.x + (l.inner.width - textWidth) / 2
                    : l.inner.right() - textWidth;
  // A line is centred in the box and may stand taller than it: room for the font's ascent
  // and descent.
  double lineHeight = std::max(l.box.height, l.style.size * 1.5);
  l.text = {left, l.box.y + (l.box.height - lineHeight) / 2, textWidth, lineHeight};
  if (focused() && input_) {
    // A still caret after the text: a blinking one would redraw an idle screen.
    double caretHeight = l.style.size * 1.1;
    // The caret can leave the box: in that example right-aligned text ends at 98, so the caret
    // spans 99 to 100.5.
    l.caret = Rect{left + textWidth + 1, l.box.y + (l.box.height - caretHeight) / 2,
                   std::max(1.0, world.scaleX * 1.5), caretHeight};
  }
  return l;
}

// The reference returned points into text_ or cut_, so it holds only until either changes.
const std::string& TextField::shownText(platform::Canvas& canvas, const Transform& world,
                                        double& width) const {
  const platform::TextStyle style = styleFor(world);
  width = text_.empty() ? 0 : canvas.measureText(text_, style);
  // The inner width does not depend on the text, so zero serves here.
  const double room = layOut(world, 0).inner.width;
  if (!cutToWidth_ || width <= room) return text_;
  // The search measures many strings, so its result is kept until the text, font size or room
  // differs.
  if (cut_.text != text_ || cut_.size != style.size || cut_.width != room) {
    // The longest run of whole characters that fits with the ellipsis after it.
    static const std::string kEllipsis = "\u2026";
    const std::u32string chars = decodeUtf8(text_);
    auto prefix = [&](std::size_t n) {
      std::string out;
      for (std::size_t i = 0; i < n; ++i) out += encodeUtf8(chars[i]);
      return out + kEllipsis;
    };
    // `fits` characters are taken to fit and `over` are known not to, until the two are
    // neighbours. With 10 characters of which 6 fit, the pair goes (0,10), (5,10), (5,7), (6,7).
    std::size_t fits = 0, over = chars.size();
    while (over - fits > 1) {
      const std::size_t mid = (fits + over) / 2;
      (canvas.measureText(prefix(mid), style) <= room ? fits : over) = mid;
    }
    // When not even one character fits beside the ellipsis, nothing is shown.
    cut_ = {text_, fits > 0 ? prefix(fits) : std::string(), style.size, room, 0};
    cut_.shownWidth = cut_.shown.empty() ? 0 : canvas.measureText(cut_.shown, style);
  }
  width = cut_.shownWidth;
  return cut_.shown;
}

void TextField::draw(platform::Canvas& canvas, const Transform& world, double alpha) const {
  Rect box = world.apply(contentBounds());
  if (!onCanvas(canvas, box)) return;
  // Must come before layOut(), as it fills in drawnTextWidth_, which places the text and caret.
  const std::string& shown = shownText(canvas, world, drawnTextWidth_);
  Layout l = layOut(world, drawnTextWidth_);
  if (background_) canvas.fillRect(box, *background_, alpha);
  if (border_) {
    double t = std::max(1.0, world.scaleY);
    canvas.fillRect({box.x, box.y, box.width, t}, *border_, alpha);
    canvas.fillRect({box.x, box.bottom() - t, box.width, t}, *border_, alpha);
    canvas.fillRect({box.x, box.y, t, box.height}, *border_, alpha);
    canvas.fillRect({box.right() - t, box.y, t, box.height}, *border_, alpha);
  }
  canvas.drawText(shown, l.style, l.inner, alpha);
  if (l.caret) canvas.fillRect(*l.caret, style_.color, alpha);
}

// With a canvas, the current text is measured into a local, leaving the last drawn width alone;
// without one, that last width is used.
Rect TextField::paintBounds(const Transform& world, platform::Canvas* canvas) const {
  double width = drawnTextWidth_;
  if (canvas) shownText(*canvas, world, width);
  Layout l = layOut(world, width);
  Rect area = unite(l.box, l.text);
  return l.caret ? unite(area, *l.caret) : area;
}

}  // namespace engine
