// The game's window as a desktop program's: its first size from the display's density, and
// fullscreen toggled by F11 and Alt+Enter, which never reach the game.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/desktop_window.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace platform {
namespace {

using sdl::WindowSize;

TEST(PlatformDesktopWindow, FirstSizeFollowsTheDisplaysDensity) {
  struct Case {
    const char* name;
    float dpi;
    WindowSize usable, expected;
  };
  // The scale is dpi / 96, at least 1: 144 gives 1.5, so 1200 x 720. The window is held to 90% of
  // the usable area with its shape kept: 1920 x 1080 allows 1728 x 972, the height binds, and 972
  // * 800 / 480 = 1620. A usable area of 0 x 0 sets no such limit, and there the largest side of
  // 4096 gives 4096 x 2458.
  const Case cases[] = {
      {"unknown density", 0, {1920, 1080}, {800, 480}},
      {"the usual 96 dpi", 96, {1920, 1080}, {800, 480}},
      {"a sparse display is not shrunk", 72, {1920, 1080}, {800, 480}},
      {"192 dpi on 2560 x 1600", 192, {2560, 1600}, {1600, 960}},
      {"191.8 dpi, as X measures it, is twice", 191.8f, {2560, 1600}, {1600, 960}},
      {"144 dpi", 144, {2560, 1440}, {1200, 720}},
      {"a dense small display: the most that fits", 288, {1920, 1080}, {1620, 972}},
      {"a display smaller than the game", 96, {640, 400}, {576, 346}},
      {"no usable area reported", 192, {0, 0}, {1600, 960}},
      {"never past the largest side", 960, {0, 0}, {4096, 2458}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sdl::firstWindowSize({800, 480}, c.dpi, c.usable, 4096), c.expected);
  }
}

TEST(PlatformDesktopWindow, F11AndAltEnterToggleFullscreen) {
  struct Case {
    SDL_Scancode key;
    Uint16 mod;
    bool toggles;
  };
  // F11 works with or without Shift, while Return and keypad Enter need either Alt key; Ctrl does
  // not count.
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, true},      {SDL_SCANCODE_F11, KMOD_LSHIFT, true},
      {SDL_SCANCODE_RETURN, KMOD_LALT, true},   {SDL_SCANCODE_RETURN, KMOD_RALT, true},
      {SDL_SCANCODE_KP_ENTER, KMOD_LALT, true}, {SDL_SCANCODE_RETURN, KMOD_NONE, false},
      {SDL_SCANCODE_RETURN, KMOD_LCTRL, false}, {SDL_SCANCODE_F, KMOD_LALT, false},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, false},  {SDL_SCANCODE_F12, KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SDL_GetScancodeName(c.key)) + " mod " + std::to_string(c.mod));
    // Only the scancode and modifiers are set, so the decision cannot depend on the layout's key
    // symbol.
    SDL_Keysym key{};
    key.scancode = c.key;
    key.mod = c.mod;
    EXPECT_EQ(sdl::togglesFullscreen(key), c.toggles);
  }
}

// A game that notes the keys it is given and leaves when the window is closed.
class KeyNotes : public Application {
 public:
  void pointer(PointerPhase, Point) override {}
  bool key(Key key) override {
    keys.push_back(key);
    // False tells the platform that the key was not used, which is what lets its rule for an
    // unconsumed Escape apply.
    return false;
  }
  void text(const std::string&) override {}
  void focus(bool) override {}
  void resize(int width, int height) override { sizes.push_back({width, height}); }
  void advanceTo(Micros) override {}
  std::optional<Micros> nextWake() const override { return std::nullopt; }
  bool draw(Canvas&, bool) override { return false; }

  std::vector<Key> keys;
  std::vector<WindowSize> sizes;
};

SDL_Window* theWindow() {
  // The window is found by trying ids upwards, since the tests have no handle to it. The first
  // live one is returned, so this expects one window at a time.
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

void press(SDL_Scancode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = key;
  e.key.keysym.mod = mod;
  e.key.state = SDL_PRESSED;
  // The event is copied into SDL's queue, so the local may go. Nothing acts on it until the
  // platform runs.
  SDL_PushEvent(&e);
}

void closeTheWindow() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

bool fullscreen(SDL_Window* window) {
  // This flag is made of more than one bit and shares one with ordinary fullscreen, so the whole
  // mask is compared rather than tested for non-zero.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

TEST(PlatformDesktopWindow, TheWindowTogglesAndTheGameNeverSeesTheKeys) {
  // The dummy drivers need no display or sound device. The hints must be set before the platform
  // is built, as drivers are chosen when SDL starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  {
    SdlPlatform platform(SdlPlatformOptions{});
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(fullscreen(window));
    KeyNotes game;
    press(SDL_SCANCODE_F11, KMOD_NONE);
    press(SDL_SCANCODE_LEFT, KMOD_NONE);
    // The quit goes in last, so the run handles both keys first and then returns.
    closeTheWindow();
    EXPECT_EQ(platform.run(game), 0);
    EXPECT_TRUE(fullscreen(window));
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    closeTheWindow();
    platform.run(game);
    EXPECT_FALSE(fullscreen(window));
    // The notes cover both runs, so this also shows that Alt+Enter was held back.
    EXPECT_EQ(game.keys, std::vector<Key>{Key::Left}) << "only the arrow reached the game";
  }
  {
    SdlPlatformOptions options;
    options.fullscreen = true;
    SdlPlatform platform(options);
    EXPECT_TRUE(fullscreen(theWindow())) << "--fullscreen starts so";
  }
  // Clearing the hints keeps the dummy drivers from carrying over into later tests in the same
  // process.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// On a desktop an Escape the game does not take does nothing; where the back key leaves (a
// phone, a browser), the same Escape ends the run.
TEST(PlatformDesktopWindow, AnUnconsumedEscapeLeavesOnlyWhereTheBackKeyLeaves) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  EXPECT_EQ(kThisPlatformsUnconsumedBack, UnconsumedBack::Ignored) << "this is a desktop build";
  for (UnconsumedBack rule : {UnconsumedBack::Ignored, UnconsumedBack::Leaves}) {
    SdlPlatformOptions options;
    options.unconsumedBack = rule;
    SdlPlatform platform(options);
    KeyNotes game;
    press(SDL_SCANCODE_ESCAPE, KMOD_NONE);
    // This key tells the two rules apart: if the Escape ends the run, it never reaches the game.
    press(SDL_SCANCODE_RIGHT, KMOD_NONE);
    closeTheWindow();
    platform.run(game);
    const std::vector<Key> expected = rule == UnconsumedBack::Ignored
                                          ? std::vector<Key>{Key::Back, Key::Right}
                                          : std::vector<Key>{Key::Back};
    EXPECT_EQ(game.keys, expected);
    // When the Escape ends the run, the later key and the quit may still be queued, and they must
    // not leak into the next platform.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace platform
