/*
 * Wraps short pieces of JavaScript as C++ functions, many of them forwarding to the page's tdPage
 * object. Text going out is a UTF-8 pointer that the script decodes during the call; text coming
 * in is allocated by the script and released here through taken(). The canvas size arrives in CSS
 * pixels and is converted to device pixels before it is returned.
 */
#include "platform/web/page.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform::page {

namespace {

// The script allocates with _malloc, so the release must be free() and not delete.
struct FreeString {
  void operator()(char* p) const { std::free(p); }
};
using PageString = std::unique_ptr<char, FreeString>;

// Copies the text before the page's buffer is freed on return; a null pointer becomes an empty
// string.
std::string taken(char* utf8) {
  PageString owned(utf8);
  return owned ? std::string(owned.get()) : std::string();
}

// A string of the page's handed to C++: UTF-8 in memory the caller frees.
EM_JS(char*, td_page_scheme, (), {
  var s = location.protocol.slice(0, -1);
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(int, td_page_query_count, (), { return tdPage.query().length; });

// lengthBytesUTF8 leaves out the terminator, hence the + 1: "é=1" is 4 bytes of text and needs 5.
EM_JS(char*, td_page_query_item, (int i), {
  var s = tdPage.query()[i];
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(double, td_page_css_width, (), { return tdPage.cssSize()[0]; });
EM_JS(double, td_page_css_height, (), { return tdPage.cssSize()[1]; });
EM_JS(double, td_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, td_page_focus_input, (int on), { tdPage.focusTextInput(!!on); });
EM_JS(void, td_page_keep_awake, (int on), { tdPage.keepAwake(!!on); });
EM_JS(void, td_page_hand_cursor, (int hand),
      { Module.canvas.style.cursor = hand ? 'pointer' : 'default'; });
EM_JS(void, td_page_open, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, td_page_first_picture, (), { tdPage.firstPicture(); });
EM_JS(void, td_page_ended, (const char* message), { tdPage.showEnded(UTF8ToString(message)); });

}  // namespace

double pixelRatio() {
  const double ratio = td_page_pixel_ratio();
  // NaN fails the first test and infinity the second, so callers can multiply or divide by the
  // result.
  return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
}

Size canvasPixels() {
  const double ratio = pixelRatio();
  auto pixels = [ratio](double css) {
    // 411 CSS pixels at a ratio of 2.625 make 1078.875, rounded to 1079; a zero or negative side
    // becomes 1, so the canvas is not empty.
    return std::max(1, static_cast<int>(std::lround(std::max(0.0, css) * ratio)));
  };
  return {pixels(td_page_css_width()), pixels(td_page_css_height())};
}

std::string scheme() {
  return taken(td_page_scheme());
}

std::vector<std::string> queryAssignments() {
  std::vector<std::string> out;
  const int count = td_page_query_count();
  for (int i = 0; i < count; ++i) out.push_back(taken(td_page_query_item(i)));
  return out;
}

void focusTextInput(bool on) {
  td_page_focus_input(on);
}

void keepAwake(bool on) {
  td_page_keep_awake(on);
}

void setHandCursor(bool hand) {
  td_page_hand_cursor(hand);
}

void openInNewTab(const std::string& url) {
  td_page_open(url.c_str());
}

void firstPicture() {
  td_page_first_picture();
}

void showEnded(const std::string& message) {
  td_page_ended(message.c_str());
}

}  // namespace platform::page
