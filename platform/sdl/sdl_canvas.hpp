#pragma once
// The canvas both backends draw through: SVG art rasterised by nanosvg (svg_raster) at the size it
// is shown, text through SDL2_ttf, decoded images as textures, all on one SDL_Renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.hpp"

struct SDL_Renderer;

namespace platform {

class SdlCanvas : public Canvas {
 public:
  // Where the picture lives between frames. A renderer onto a surface keeps what it drew; a
  // window's does not (after a present its back buffer is undefined), so the canvas draws into
  // a texture of its own, the window's size, and copies it to the window on each present().
  enum class Backing { Renderer, OwnTexture };

  // `renderer` is not owned and must outlive the canvas (or be replaced by setRenderer()).
  // The fonts are opened lazily, per pixel size; a missing font draws no text.
  SdlCanvas(SDL_Renderer* renderer, std::string regularFontPath, std::string boldFontPath,
            Backing backing = Backing::Renderer);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Moves the canvas to another renderer (or the same one after its device was reset):
  // every cached texture is dropped, decoded images are kept and re-uploaded on next draw.
  void setRenderer(SDL_Renderer* renderer);

  int width() const override;
  int height() const override;
  void clear(Color color) override;
  void drawSvg(const std::string& svgPath, const Rect& dst, double alpha,
               const Glow* glow) override;
  void fillRect(const Rect& dst, Color color, double alpha) override;
  void drawText(const std::string& text, const TextStyle& style, const Rect& box,
                double alpha) override;
  double measureText(const std::string& text, const TextStyle& style) override;
  std::optional<ImageId> addImage(const Pixels& pixels) override;
  void releaseImage(ImageId id) override;
  void drawImage(ImageId id, const Rect& dst, double alpha) override;
  void pushClip(const Rect& area) override;
  void popClip() override;
  Rect drawableArea() const override;
  void present() override;
  // Draws everything asked for so far into the renderer's target, without presenting: for a
  // reader of a surface's pixels.
  void flush();
  // False only when a window's renderer cannot draw into a texture.
  bool keepsPicture() const override;

  // The pixel format of the surface the renderer draws into, when it is a software renderer
  // onto a surface (a window's surface is found without being told): art is made in that
  // order of channels and opaque art in that format, which SDL copies rather than blends.
  void setSurfaceFormat(std::uint32_t format);

  // Art in motion: art asked for at a size it was not asked for in the last picture, while the
  // last picture showed it at another size (it grows, shrinks or its edges snap anew as it
  // slides), is drawn stretched from a raster of it that is cached, and its area is handed to
  // takeStandIns(). Asked for at that size again in the next picture, it is rasterised at it. Off
  // by default: a screenshot taken after a jump in time is then exact at once.
  void setStandIns(bool on);
  std::vector<Rect> takeStandIns() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
