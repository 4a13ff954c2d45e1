/*
 * Draws in memory what a window would otherwise show, and gives the picture back as single colours
 * or a PNG. The state holds a surface, the software renderer drawing into it, the canvas over that
 * renderer and the decoder feeding the canvas. The canvas and decoder live as long as the screen,
 * while resize() swaps the surface and renderer beneath them. Both ways of reading flush the
 * canvas before they touch the surface's bytes, since SDL's renderer may hold drawing commands
 * back.
 */
#include "platform/headless/headless_screen.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/png_file.hpp"
#include "platform/sdl/image_decoder.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

using namespace platform::sdl;

namespace {

struct Target {
  SurfacePtr surface;
  RendererPtr renderer;  // draws into `surface`, so is declared after it to go first
};

// Larger than any display: a script's resize past it would otherwise ask for gigabytes.
constexpr int kMostSide = 8192;

Target makeTarget(int width, int height) {
  if (width > kMostSide || height > kMostSide) {
    throw std::runtime_error("the headless screen cannot be " + std::to_string(width) + " x " +
                             std::to_string(height) + ": at most " + std::to_string(kMostSide) +
                             " pixels a side");
  }
  Target t;
  // A side of zero or less becomes one pixel: 0 x 480 gives a 1 x 480 surface.
  t.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
  // Without a surface the renderer stays null too, so the one check below covers both failures.
  if (t.surface) t.renderer.reset(SDL_CreateSoftwareRenderer(t.surface.get()));
  if (!t.renderer) {
    throw std::runtime_error(std::string("cannot make the headless screen: ") + SDL_GetError());
  }
  return t;
}

}  // namespace

struct HeadlessScreen::State {
  Target target;
  SdlCanvas canvas;  // after the target: gone before the renderer it draws with
  WorkerImageDecoder images{canvas, WorkerImageDecoder::Handover::AllAtNextPoll};

  State(std::string font, std::string bold, int w, int h)
      : target(makeTarget(w, h)), canvas(target.renderer.get(), std::move(font), std::move(bold)) {
    // makeTarget() gives every surface the same format, so this still holds after resize().
    canvas.setSurfaceFormat(target.surface->format->format);
  }
};

HeadlessScreen::HeadlessScreen(std::string fontPath, std::string boldFontPath, int width,
                               int height)
    : state_(std::make_unique<State>(std::move(fontPath), std::move(boldFontPath), width, height)) {
}

HeadlessScreen::~HeadlessScreen() = default;

Canvas& HeadlessScreen::canvas() {
  return state_->canvas;
}

ImageDecoder& HeadlessScreen::imageDecoder() {
  return state_->images;
}

void HeadlessScreen::resize(int width, int height) {
  // Made before anything is replaced: if it throws, the old screen is still whole.
  Target next = makeTarget(width, height);
  // The canvas has to change over while the old renderer still exists, as the next assignment
  // destroys it.
  state_->canvas.setRenderer(next.renderer.get());
  // The old renderer goes before the surface it draws into.
  state_->target.renderer = std::move(next.renderer);
  state_->target.surface = std::move(next.surface);
}

Color HeadlessScreen::pixel(int x, int y) const {
  SDL_Surface& s = *state_->target.surface;
  state_->canvas.flush();
  if (x < 0 || y < 0 || x >= s.w || y >= s.h) return Color{0, 0, 0, 0};
  // Rows are pitch bytes apart: with a pitch of 3200, pixel (2, 1) starts at byte 3208.
  const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
  return Color{p[0], p[1], p[2], p[3]};  // RGBA32 is laid out in memory as R, G, B, A
}

bool HeadlessScreen::savePng(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent: nothing is created and ec stays clear.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot create " + parent.string() + ": " + ec.message();
    return false;
  }
  state_->canvas.flush();
  const SDL_Surface& s = *state_->target.surface;
  return writePngFile(path, RgbaView{static_cast<const std::uint8_t*>(s.pixels), s.w, s.h, s.pitch},
                      error);
}

}  // namespace platform
