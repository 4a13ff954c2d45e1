#include "platform/sdl/sdl_system.hpp"

#include <iostream>
#include <optional>

#include "platform/log_lines.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

using namespace platform::sdl;

// System cursors are made on first use and kept: SDL_SetCursor does not take ownership.
struct SdlSystem::Cursors {
  CursorPtr arrow;
  CursorPtr hand;
  std::optional<Cursor> shown;
};

SdlSystem::SdlSystem(bool verbose) : cursors_(std::make_unique<Cursors>()), verbose_(verbose) {}

SdlSystem::~SdlSystem() = default;

void SdlSystem::openUrl(const std::string& url) {
  log(log_lines::openUrl(url));
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::cerr << "thirteen-doors: cannot open " << url << ": " << SDL_GetError() << '\n';
  }
}

void SdlSystem::requestExit(int code) {
  log(log_lines::exitCode(code));
  exitRequested_ = true;
  exitCode_ = code;
}

void SdlSystem::keepAwake(bool on) {
  log(log_lines::keepAwake(on));
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlSystem::setCursor(Cursor cursor) {
  if (cursors_->shown == cursor) return;
  CursorPtr& slot = cursor == Cursor::Hand ? cursors_->hand : cursors_->arrow;
  if (!slot) {
    slot.reset(SDL_CreateSystemCursor(cursor == Cursor::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                             : SDL_SYSTEM_CURSOR_ARROW));
  }
  if (slot) SDL_SetCursor(slot.get());
  cursors_->shown = cursor;
}

void SdlSystem::textInput(bool on) {
  // With a physical keyboard, text input stays on for the whole run: there is nothing to show
  // or hide, the engine hands typing to the focused field only, and a lock that takes the
  // focus by itself (which asks for no on-screen keyboard) must still get the keys. Only an
  // on-screen keyboard comes and goes.
  if (!SDL_HasScreenKeyboardSupport()) on = true;
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlSystem::log(const std::string& line) {
  if (verbose_) log_lines::printVerbose(line);
}

}  // namespace platform
