/*
 * Folds SDL's physical key codes into the smaller Key set with one stateless switch, so several
 * scancodes can give the same Key.
 */
#include "platform/sdl/sdl_keys.hpp"

namespace platform::sdl {

Key keyFor(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    // SDL reports Android's back button as this code, so it acts just as Escape does.
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION:
      return Key::Menu;
    case SDL_SCANCODE_AC_SEARCH:
      return Key::Search;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    // A scancode without a case, such as a letter's, still yields a valid Key.
    default:
      return Key::Other;
  }
}

}  // namespace platform::sdl
