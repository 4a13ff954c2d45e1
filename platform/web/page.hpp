#pragma once
// What the backend asks of the page around the canvas (web/page.js, `tdPage`): its size, its
// address, the hidden input behind the on-screen keyboard, the screen wake lock, the history
// entry of the back key and the page shown once the game has ended.

#include <string>
#include <vector>

namespace platform::page {

struct Size {
  int width = 0;  // device pixels
  int height = 0;
};

// The canvas's area in device pixels: the window's CSS size times the device pixel ratio.
Size canvasPixels();
// The device pixels of one CSS pixel of the canvas (the inverse maps the game's pixels back).
double pixelRatio();

// The page's scheme without its colon: "http" or "https".
std::string scheme();
// The query string's pairs, decoded, each as "name=value" (a name alone is "name=").
std::vector<std::string> queryAssignments();

void focusTextInput(bool on);
void keepAwake(bool on);
void setHandCursor(bool hand);
// Opens `url` in a new tab, without a way back to this page (noopener). A browser opens one
// tab per tap: a second address asked within the same tap (the catalogue's counter page after
// the store's) is visited in the background instead, unseen.
void openInNewTab(const std::string& url);
// Marks the moment the first picture was presented (`tdFirstPictureMs`, for the benchmark).
void firstPicture();
// Shows `message` where the game was, with a button that starts a new game.
void showEnded(const std::string& message);

}  // namespace platform::page
