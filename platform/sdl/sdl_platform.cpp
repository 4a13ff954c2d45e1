#include "platform/sdl/sdl_platform.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/logged_services.hpp"
#include "platform/main_loop.hpp"
#include "platform/sdl/desktop_window.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/sdl_system.hpp"
#include "platform/sdl/sdl_video.hpp"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TD_HAVE_X11)
#include <SDL_syswm.h>
#endif

namespace platform {

using namespace platform::sdl;

namespace {

// Set before video starts, as SDL reads them then.
struct Hints {
  Hints() {
    // SDL blocks the screen saver by default; the game asks for that itself (keepAwake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The back key reaches the game (which may consume it) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touches arrive as mouse events, which is all the game reads.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  }
};

struct VideoInit : SubsystemInit {
  VideoInit() : SubsystemInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
    if (!ok()) throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    requireDisplay();
  }
};

// The window's first size on the display it opens on (the first one).
WindowSize scaledToDisplay(const SdlPlatformOptions& o) {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  return firstWindowSize({o.width, o.height}, dpi, {usable.w, usable.h},
                         SdlPlatformOptions::kLargestSide);
}

// Mapped at once; the loop presents nothing in it before the first picture worth showing (see
// Loop::firstPictureDue).
WindowPtr makeWindow(const SdlPlatformOptions& o) {
  const WindowSize size = scaledToDisplay(o);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr w(SDL_CreateWindow("Thirteen Doors", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags));
  if (!w) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // Big enough for a desktop's task switcher; the window manager scales it down for the title.
  if (!o.iconPath.empty()) setWindowIcon(*w, o.iconPath, 128);
  return w;
}

// Whether OpenGL in this window could only draw on the CPU. An X server that offers no direct
// rendering (DRI2, DRI3 or NVIDIA's own) leaves Mesa to rasterise in software: llvmpipe, a JIT
// compiler and a thread a core, costs some 28 MB and 45 ms at start to do what SDL's own
// software renderer does with neither.
bool openGlOnlyOnTheCpu([[maybe_unused]] SDL_Window& window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TD_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
  }
  return true;
#else
  return false;
#endif
}

// No vsync: the game draws only when something changed and paces itself by nextWake().
// SDL_RENDER_DRIVER in the environment still chooses over all of this.
RendererPtr makeRenderer(SDL_Window& window) {
  RendererPtr r;
  if (!openGlOnlyOnTheCpu(window)) {
    // Drawing into a texture lets a frame repaint only what changed (see SdlCanvas::Backing).
    r.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED));
  }
  if (!r) {
    // The software renderer would otherwise present through an OpenGL texture where it can.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!r) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  return r;
}

}  // namespace

struct SdlPlatform::State {
  Hints hints;
  VideoInit video;  // before everything that needs it, so it is released last
  WindowPtr window;
  RendererPtr renderer;
  SdlCanvas canvas;
  SdlSystem system;  // before the services that log through it
  SdlAudio audio;
  CurlHttp http;
  LoggedHttp loggedHttp;  // the loader the game is given: its requests reach the log
  SdlVideo videoPlayer;
  UnconsumedBack unconsumedBack;

  explicit State(const SdlPlatformOptions& o)
      : window(makeWindow(o)),
        renderer(makeRenderer(*window)),
        canvas(renderer.get(), o.fontPath, o.boldFontPath, SdlCanvas::Backing::OwnTexture),
        system(o.verbose),
        audio(o.soundsDir, [this](const std::string& line) { system.log(line); }),
        http(o.http),
        loggedHttp(http, [this](const std::string& line) { system.log(line); }),
        videoPlayer(renderer.get()),
        unconsumedBack(o.unconsumedBack) {
    // No field has the focus yet: an on-screen keyboard stays down (typing on a physical one
    // stays on; see SdlSystem::textInput).
    system.textInput(false);
    canvas.setStandIns(true);  // art in motion is stretched, rasterised once it rests
  }
};

namespace {

// One run of the event loop: SDL's clock, queue and window, in the order MainLoop keeps.
class Loop : Clock, EventSource, LoopWindow {
 public:
  Loop(SDL_Window& window, SDL_Renderer& renderer, SdlCanvas& canvas, CurlHttp& http,
       SdlSystem& system, Application& app, Overlay* overlay, UnconsumedBack unconsumedBack)
      : window_(window),
        renderer_(renderer),
        canvas_(canvas),
        http_(http),
        system_(system),
        app_(app),
        overlay_(overlay),
        unconsumedBack_(unconsumedBack),
        start_(std::chrono::steady_clock::now()) {}

  int run() {
    int w = 0, h = 0;
    SDL_GetWindowSize(&window_, &w, &h);
    app_.resize(w, h);
    startAtFirstWake();
    MainLoop({app_, *this, *this, *this, http_, http_.pollIntervalMs()}).run();
    return exitCode_ ? *exitCode_ : system_.exitCode();
  }

 private:
  // LoopWindow
  bool finished() const override { return exitCode_.has_value() || system_.exitRequested(); }
  bool redrawWanted() const override { return force_ && firstPictureDue(); }

  bool overlayShowing() const { return overlay_ && overlay_->showing(); }

  // The game's picture, and the platform's overlay over it; a change of the overlay redraws
  // the whole window.
  void draw() override {
    if (!firstPictureDue()) return;
    bool overlayNow = overlayShowing();
    bool redraw = force_ || overlayNow != overlayDrawn_;
    if (app_.draw(canvas_, redraw || overlayNow) || redraw) {
      if (overlayNow) {
        int w = 0, h = 0;
        SDL_GetWindowSize(&window_, &w, &h);
        overlay_->draw(canvas_, w, h);
      }
      canvas_.present();
    }
    overlayDrawn_ = overlayNow;
    force_ = false;
  }

  // The first picture presented is the one after the game's first wake-up, when that comes
  // soon: the first frame tick, so the set-up frame before it is never drawn or seen.
  bool firstPictureDue() const { return now() >= showAt_; }

  // The window's clock starts at the game's first wake-up, when that comes soon, rather than
  // waiting for it: the first frame tick runs at once, and its picture is the first one shown.
  void startAtFirstWake() {
    const std::optional<Micros> firstWake = app_.nextWake();
    if (!firstWake || *firstWake > kLongestBlank) return;
    start_ -= std::chrono::microseconds(std::max<Micros>(*firstWake - now(), 0));
    showAt_ = *firstWake;
  }

  void pointer(PointerPhase phase, Point position) {
    if (overlayShowing()) {
      int w = 0, h = 0;
      SDL_GetWindowSize(&window_, &w, &h);
      overlay_->pointer(phase, position, w, h);
      force_ = true;
    } else {
      app_.pointer(phase, position);
    }
  }

  // Clock
  Micros now() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now() - start_).count();
  }

  // EventSource
  bool take(int timeoutMs) override {
    if (timeoutMs < 0) return SDL_WaitEvent(&event_) != 0;
    if (timeoutMs == 0) return SDL_PollEvent(&event_) != 0;
    return SDL_WaitEventTimeout(&event_, timeoutMs) != 0;
  }
  void handle() override { dispatch(event_); }

  void dispatch(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        exitCode_ = 0;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                  {double(e.button.x), double(e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        pointer(PointerPhase::Move, {double(e.motion.x), double(e.motion.y)});
        break;
      case SDL_KEYDOWN:
        onKey(e.key);
        break;
      case SDL_KEYUP:
        app_.keyUp(keyFor(e.key.keysym.scancode));
        break;
      case SDL_TEXTINPUT:
        if (!overlayShowing()) app_.text(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        onWindow(e.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setFocus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setFocus(true);
        break;
      case SDL_RENDER_DEVICE_RESET:  // every texture is gone
        canvas_.setRenderer(&renderer_);
        force_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        force_ = true;
        break;
      default:  // finger events among others: SDL has already sent them as mouse events
        break;
    }
  }

  void onKey(const SDL_KeyboardEvent& e) {
    if (togglesFullscreen(e.keysym)) {
      if (!e.repeat) toggleFullscreen(window_);
      return;
    }
    const Key key = keyFor(e.keysym.scancode);
    if (e.repeat && actsOncePerPress(key)) return;
    if (overlayShowing()) {
      overlay_->key(key);
      force_ = true;
      return;
    }
    if (!app_.key(key) && key == Key::Back && unconsumedBack_ == UnconsumedBack::Leaves)
      exitCode_ = 0;
  }

  void onWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        setFocus(false);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        app_.resize(e.data1, e.data2);
        force_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        force_ = true;
        break;
      default:
        break;
    }
  }

  // Window focus and app backgrounding both report here; the app hears each change once.
  void setFocus(bool active) {
    if (active == active_) return;
    active_ = active;
    app_.focus(active);
  }

  SDL_Window& window_;
  SDL_Renderer& renderer_;
  SdlCanvas& canvas_;
  CurlHttp& http_;
  SdlSystem& system_;
  Application& app_;
  Overlay* overlay_;
  UnconsumedBack unconsumedBack_;
  bool overlayDrawn_ = false;
  // A game that first wakes later than this shows its first picture at once.
  static constexpr Micros kLongestBlank = 100 * kMicrosPerMilli;
  Micros showAt_ = 0;
  std::chrono::steady_clock::time_point start_;
  SDL_Event event_{};  // the one take() took last
  bool force_ = true;
  bool active_ = true;
  std::optional<int> exitCode_;
};

}  // namespace

namespace {
// Checked before SDL starts: a refused size opens nothing.
const SdlPlatformOptions& checkedSize(const SdlPlatformOptions& o) {
  auto fits = [](int side) { return side >= 1 && side <= SdlPlatformOptions::kLargestSide; };
  if (!fits(o.width) || !fits(o.height)) {
    throw std::invalid_argument("a window of " + std::to_string(o.width) + " x " +
                                std::to_string(o.height) + ": each side must be 1 to " +
                                std::to_string(SdlPlatformOptions::kLargestSide) + " pixels");
  }
  return o;
}
}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : state_(std::make_unique<State>(checkedSize(options))) {}

SdlPlatform::~SdlPlatform() = default;

Services SdlPlatform::services() {
  return Services{state_->audio, state_->loggedHttp, state_->system, nullptr, &state_->videoPlayer};
}

Canvas& SdlPlatform::canvas() {
  return state_->canvas;
}

void SdlPlatform::setOverlay(Overlay* overlay) {
  overlay_ = overlay;
}

int SdlPlatform::run(Application& app) {
  Loop loop(*state_->window, *state_->renderer, state_->canvas, state_->http, state_->system, app,
            overlay_, state_->unconsumedBack);
  return loop.run();
}

}  // namespace platform
