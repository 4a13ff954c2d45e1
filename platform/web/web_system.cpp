/*
 * Passes the game's requests on to the page, logging links, exits and wake-lock changes, while an
 * exit is only stored for the loop to find.
 */
#include "platform/web/web_system.hpp"

#include "platform/log_lines.hpp"
#include "platform/web/page.hpp"

namespace platform {

void WebSystem::openUrl(const std::string& url) {
  log(log_lines::openUrl(url));
  page::openInNewTab(url);
}

void WebSystem::requestExit(int code) {
  log(log_lines::exitCode(code));
  exitRequested_ = true;
  exitCode_ = code;
}

void WebSystem::keepAwake(bool on) {
  log(log_lines::keepAwake(on));
  page::keepAwake(on);
}

void WebSystem::setCursor(Cursor cursor) {
  const bool hand = cursor == Cursor::Hand;
  // Only a switch to or from the hand reaches the page; repeated calls stop here.
  if (hand == handShown_) return;
  handShown_ = hand;
  page::setHandCursor(hand);
}

void WebSystem::textInput(bool on) {
  page::focusTextInput(on);
}

void WebSystem::log(const std::string& line) {
  if (verbose_) log_lines::printVerbose(line);
}

}  // namespace platform
