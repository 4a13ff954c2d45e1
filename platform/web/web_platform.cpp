#include "platform/web/web_platform.hpp"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/logged_services.hpp"
#include "platform/main_loop.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/web/fetch_http.hpp"
#include "platform/web/page.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_system.hpp"
#include "platform/web/web_video.hpp"

namespace platform {

using namespace platform::sdl;

namespace {

// The canvas draws art at most this many pixels a side, as the desktop window does.
constexpr int kLargestSide = 4096;

struct Hints {
  Hints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touches arrive as the mouse
  }
};

struct VideoInit : SubsystemInit {
  VideoInit() : SubsystemInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
    if (!ok()) throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
};

page::Size canvasSize() {
  page::Size size = page::canvasPixels();
  size.width = std::clamp(size.width, 1, kLargestSide);
  size.height = std::clamp(size.height, 1, kLargestSide);
  return size;
}

// The window is the page's canvas in device pixels; the page's style gives it the window's
// CSS size, so SDL hands the game pointer positions in device pixels too.
WindowPtr makeWindow() {
  const page::Size size = canvasSize();
  // The canvas keeps an alpha channel: the walkthrough's video shows through it.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  WindowPtr w(SDL_CreateWindow("Thirteen Doors", 0, 0, size.width, size.height, 0));
  if (!w) throw std::runtime_error(std::string("cannot open the canvas: ") + SDL_GetError());
  return w;
}

RendererPtr makeRenderer(SDL_Window& window) {
  RendererPtr r(
      SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (!r) r.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  if (!r) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  return r;
}

}  // namespace

class BrowserLoop;

struct WebPlatform::State {
  Hints hints;
  VideoInit video;  // before everything that needs it, so it is released last
  WindowPtr window;
  RendererPtr renderer;
  SdlCanvas canvas;
  WebSystem system;  // before the services that log through it
  WebAudio audio;
  FetchHttp http;
  LoggedHttp loggedHttp;  // the loader the game is given: its requests reach the log
  WebVideo videoPlayer;
  std::unique_ptr<BrowserLoop> loop;

  explicit State(const WebPlatformOptions& o)
      : window(makeWindow()),
        renderer(makeRenderer(*window)),
        // The page's WebGL context keeps its drawing buffer (web/page.js), so the canvas draws
        // only what changed straight into it: no picture of its own to copy each frame.
        canvas(renderer.get(), o.fontPath, o.boldFontPath, SdlCanvas::Backing::Renderer),
        system(o.verbose),
        audio(o.soundsDir, [this](const std::string& line) { system.log(line); }),
        loggedHttp(http, [this](const std::string& line) { system.log(line); }),
        videoPlayer(renderer.get()) {}
  ~State();
};

namespace {
BrowserLoop* driven = nullptr;  // the loop the page's script and the browser call back
}  // namespace

// The game's loop turned by the browser: one turn of MainLoop per display frame while
// something is due, none while nothing is (the browser's frame callback is paused, and a
// timer resumes it for the game's next wake). Input does not wait for a turn: SDL's event
// filter hands each event to the game inside the browser's own event.
class BrowserLoop : Clock, EventSource, LoopWindow {
 public:
  // What the loop drives, none of it owned; all of it outlives the loop.
  struct Parts {
    SDL_Window& window;
    SDL_Renderer& renderer;
    SdlCanvas& canvas;
    WebSystem& system;
    FetchHttp& http;
  };

  BrowserLoop(const Parts& parts, Application& app, std::function<void(int)> ended)
      : s_(parts),
        app_(app),
        ended_(std::move(ended)),
        loop_({app_, *this, *this, *this, s_.http, kHttpPollMs}),
        start_(std::chrono::steady_clock::now()) {}

  // Gone before the game has ended (the platform destroyed early), the loop still lets go
  // of the browser's callbacks.
  ~BrowserLoop() {
    if (timer_) emscripten_clear_timeout(*timer_);
    if (!over_) {
      emscripten_cancel_main_loop();
      SDL_SetEventFilter(nullptr, nullptr);
    }
    s_.http.setArrived(nullptr);
    if (driven == this) driven = nullptr;
  }
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

  void start() {
    driven = this;
    int w = 0, h = 0;
    SDL_GetWindowSize(&s_.window, &w, &h);
    app_.resize(w, h);
    const std::optional<Micros> firstWake = app_.nextWake();
    if (firstWake && *firstWake <= kLongestBlank) showAt_ = *firstWake;
    s_.http.setArrived([this] { wake(); });
    SDL_SetEventFilter(&BrowserLoop::filter, this);
    emscripten_set_main_loop_arg(&BrowserLoop::frame, this, 0, 0);
  }

  // The page changed size or turned: the canvas follows it in device pixels.
  void resized() {
    const page::Size size = canvasSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(&s_.window, &w, &h);
    if (w == size.width && h == size.height) return;
    SDL_SetWindowSize(&s_.window, size.width, size.height);  // SIZE_CHANGED follows
  }

  // The browser's back button, and the keys of the page's hidden input.
  void key(Key key) {
    atOnce([&] { onKey(key); });
  }
  void typed(const std::string& utf8) {
    atOnce([&] { app_.text(utf8); });
  }

  // Resumes the frame callback (from a timer, an answer or an input event).
  void wake() {
    if (timer_) {
      emscripten_clear_timeout(*timer_);
      timer_.reset();
    }
    if (paused_ && !over_) {
      paused_ = false;
      emscripten_resume_main_loop();
    }
  }

 private:
  // Answers arrive by themselves and wake the loop: it never polls on a timer.
  static constexpr int kHttpPollMs = 1 << 30;
  // A game that first wakes later than this shows its first picture at once.
  static constexpr Micros kLongestBlank = 100 * kMicrosPerMilli;

  static void frame(void* self) { static_cast<BrowserLoop*>(self)->turn(); }
  static void timerFired(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    loop->timer_.reset();
    loop->wake();
  }
  // Input is handled here, inside the browser's event, and goes no further. Everything else
  // goes on to the queue and the next turn: SDL's renderer must see the window's events (a
  // size change moves its viewport), and the game hears focus changes at once all the same.
  static int filter(void* self, SDL_Event* event) {
    auto* loop = static_cast<BrowserLoop*>(self);
    if (loop->inTurn_) return 1;  // raised by the turn itself: taken in its order
    switch (event->type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_TEXTINPUT:
        loop->atOnce([&] { loop->dispatch(*event); });
        return 0;
      case SDL_WINDOWEVENT:
        if (const auto focus = focusOf(event->window)) {
          loop->atOnce([&] { loop->setFocus(*focus); });
        }
        break;
      default:
        break;
    }
    loop->wake();
    return 1;
  }

  // What a window event says of the focus: the page shown or hidden, the window focused or not.
  static std::optional<bool> focusOf(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_SHOWN:
        return true;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_HIDDEN:
        return false;
      default:
        return std::nullopt;
    }
  }

  void turn() {
    inTurn_ = true;
    loop_.turn();
    inTurn_ = false;
    if (finished()) return end();
    const int ms = loop_.waitMs();
    if (ms == 0) return;  // due again at the next frame
    emscripten_pause_main_loop();
    paused_ = true;
    if (ms > 0) timer_ = emscripten_set_timeout(&BrowserLoop::timerFired, ms, this);
  }

  // Input as it comes: the game is brought to now first, and a frame follows to draw it.
  template <class Handle>
  void atOnce(Handle handle) {
    if (over_) return;
    inTurn_ = true;
    app_.advanceTo(now());
    if (!finished()) handle();
    inTurn_ = false;
    if (finished()) return end();
    wake();
  }

  // The loop stops for good; the platform may be destroyed once this returns.
  void end() {
    if (over_) return;
    over_ = true;
    emscripten_cancel_main_loop();
    SDL_SetEventFilter(nullptr, nullptr);
    const int code = exitCode_ ? *exitCode_ : s_.system.exitCode();
    endedWith_ = code;
    emscripten_set_timeout(&BrowserLoop::reportEnd, 0, this);
  }
  static void reportEnd(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    std::function<void(int)> ended = std::move(loop->ended_);
    const int code = loop->endedWith_;
    if (ended) ended(code);  // may destroy the loop
  }

  // LoopWindow
  bool finished() const override { return exitCode_.has_value() || s_.system.exitRequested(); }
  bool redrawWanted() const override { return force_ && firstPictureDue(); }
  void draw() override {
    if (!firstPictureDue()) return;
    if (app_.draw(s_.canvas, force_) || force_) {
      s_.canvas.present();
      if (!presented_) page::firstPicture();
      presented_ = true;
    }
    force_ = false;
  }
  bool firstPictureDue() const { return now() >= showAt_; }

  // Clock
  Micros now() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now() - start_).count();
  }

  // EventSource: the browser never waits inside the game; what the turn raised is queued.
  bool take(int) override { return SDL_PollEvent(&event_) != 0; }
  void handle() override { dispatch(event_); }

  void dispatch(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          app_.pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                       {double(e.button.x), double(e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        app_.pointer(PointerPhase::Move, {double(e.motion.x), double(e.motion.y)});
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat || !actsOncePerPress(keyFor(e.key.keysym.scancode)))
          onKey(keyFor(e.key.keysym.scancode));
        break;
      case SDL_KEYUP:
        app_.keyUp(keyFor(e.key.keysym.scancode));
        break;
      case SDL_TEXTINPUT:
        app_.text(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        onWindow(e.window);
        break;
      case SDL_RENDER_DEVICE_RESET:  // the WebGL context was lost: every texture is gone
        s_.canvas.setRenderer(&s_.renderer);
        force_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        force_ = true;
        break;
      default:  // finger events among others: SDL has already sent them as mouse events
        break;
    }
  }

  void onKey(Key key) {
    if (!app_.key(key) && key == Key::Back) exitCode_ = 0;
  }

  void onWindow(const SDL_WindowEvent& e) {
    if (const auto focus = focusOf(e)) return setFocus(*focus);
    switch (e.event) {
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

  void setFocus(bool active) {
    if (active == active_) return;
    active_ = active;
    app_.focus(active);
  }

  Parts s_;
  Application& app_;
  std::function<void(int)> ended_;
  MainLoop loop_;
  std::chrono::steady_clock::time_point start_;
  Micros showAt_ = 0;
  SDL_Event event_{};
  std::optional<long> timer_;
  std::optional<int> exitCode_;
  int endedWith_ = 0;
  bool force_ = true;
  bool active_ = true;
  bool inTurn_ = false;
  bool paused_ = false;
  bool over_ = false;
  bool presented_ = false;
};

WebPlatform::State::~State() = default;

WebPlatform::WebPlatform(const WebPlatformOptions& options)
    : state_(std::make_unique<State>(options)) {}

WebPlatform::~WebPlatform() = default;

Services WebPlatform::services() {
  return Services{state_->audio, state_->loggedHttp, state_->system, nullptr, &state_->videoPlayer};
}

Canvas& WebPlatform::canvas() {
  return state_->canvas;
}

void WebPlatform::run(Application& app, std::function<void(int)> ended) {
  State& s = *state_;
  s.loop = std::make_unique<BrowserLoop>(
      BrowserLoop::Parts{*s.window, *s.renderer, s.canvas, s.system, s.http}, app,
      std::move(ended));
  state_->loop->start();
}

}  // namespace platform

// The page's script reports here what only it hears (web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void td_page_resized() {
  if (platform::driven) platform::driven->resized();
}

// The browser's back button ("back": its history entry was pushed again) and the keys of the
// hidden input that are not text ("backspace", "enter", "tab", "escape").
EMSCRIPTEN_KEEPALIVE void td_page_key(const char* name) {
  using platform::Key;
  const std::string_view n = name;
  const Key key = n == "back" || n == "escape" ? Key::Back
                  : n == "backspace"           ? Key::Backspace
                  : n == "enter"               ? Key::Enter
                  : n == "tab"                 ? Key::Tab
                                               : Key::Other;
  if (platform::driven) platform::driven->key(key);
}

EMSCRIPTEN_KEEPALIVE void td_page_text(const char* utf8) {
  if (platform::driven) platform::driven->typed(utf8);
}
}
