#pragma once
// The keys the game reads, from SDL's scancodes: one table for the desktop window and the page.

#include <SDL.h>

#include "platform/types.hpp"

namespace platform::sdl {

Key keyFor(SDL_Scancode code);

// Keys that stand for a button act once a press, and their repeats are dropped; Space is held,
// and says so once. Text editing keys repeat.
inline bool actsOncePerPress(Key key) {
  return key != Key::Backspace && key != Key::Tab && key != Key::Enter && key != Key::Other;
}

}  // namespace platform::sdl
