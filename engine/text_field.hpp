#pragma once
// Single-line text: a label, or an input field with a character filter, a length limit and a
// place in the tab order. Typed text is appended at the end; backspace erases the last
// character.

#include <string>

#include "engine/display_object.hpp"
#include "engine/symbol.hpp"

namespace engine {

// The characters a field accepts, written as ranges ("A-Z") and single characters, every one
// of them taken as written: "A-Z, 0-9" accepts the letters, the digits, the comma and the
// space; "0-9" only the digits. Empty accepts everything. A filter of capital
// letters only also accepts small letters and turns them into capitals, and the other way
// round, so a player need not press shift.
class CharFilter {
 public:
  CharFilter() = default;
  explicit CharFilter(std::string_view pattern);
  // The character to insert for the typed one, or 0 when it is refused.
  char32_t admit(char32_t c) const;
  bool empty() const { return ranges_.empty(); }

 private:
  struct Range {
    char32_t first, last;
  };
  bool allows(char32_t c) const;
  std::vector<Range> ranges_;
};

class TextField : public DisplayObject {
 public:
  TextField(Runtime& runtime, std::string name, const TextLayer& layer, double width,
            double height);
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);  // no Change event: only typing sends one

  bool input() const { return input_; }
  void setInput(bool on);
  void setRestrict(std::string_view pattern) { filter_ = CharFilter(pattern); }
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n; }
  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int index) { tabIndex_ = index; }
  bool tabEnabled() const { return tabEnabled_; }
  void setTabEnabled(bool on) { tabEnabled_ = on; }
  const platform::TextStyle& style() const { return style_; }
  bool focused() const;
  // A label that cuts its text to its own width, ending it with an ellipsis, where it would
  // run past its box (a name from the network may be as long as it likes).
  void setCutToWidth(bool on) { cutToWidth_ = on; }

  // What typing one character does: TextInput (which may refuse it), then, when the filter
  // and the length limit let it in, the text grows and Change follows.
  void type(char32_t c);
  // Erases the last character; Change follows when there was one.
  void erase();

  Rect contentBounds() const override { return {0, 0, width_, height_}; }
  TextField* asTextField() override { return this; }
  void draw(platform::Canvas& canvas, const Transform& world, double alpha) const override;
  // The box, and the text and caret where they run past it.
  Rect paintBounds(const Transform& world, platform::Canvas* canvas) const override;

 private:
  // Where the parts of the field land with `world` when its text is `textWidth` wide.
  struct Layout {
    Rect box, inner, text;
    std::optional<Rect> caret;
    platform::TextStyle style;
  };
  platform::TextStyle styleFor(const Transform& world) const;
  // What is drawn: the text, or with setCutToWidth() as much of it as fits, and its width.
  const std::string& shownText(platform::Canvas& canvas, const Transform& world,
                               double& width) const;
  Layout layOut(const Transform& world, double textWidth) const;
  std::size_t length() const;  // in characters, not bytes

  std::string text_;
  platform::TextStyle style_;
  bool input_ = false;
  CharFilter filter_;
  int maxChars_ = 0;
  int tabIndex_ = -1;
  bool tabEnabled_ = false;
  std::optional<platform::Color> background_, border_;
  double width_, height_;
  mutable double drawnTextWidth_ = 0;  // as the last draw measured it
  bool cutToWidth_ = false;
  // The last cut, for the text, size and width it was made for.
  struct Cut {
    std::string text, shown;
    double size = 0, width = 0, shownWidth = 0;
  };
  mutable Cut cut_;
};

// UTF-8 helpers used by text fields and text input.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

}  // namespace engine
