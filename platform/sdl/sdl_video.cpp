/*
 * Lets the pictures of an FFmpeg stream be drawn through the window's SDL renderer. Playback calls
 * pass straight to the wrapped stream, and draw() takes whatever picture the stream holds as shown
 * at that moment, copying it into a texture kept from one frame to the next.
 */
#include "platform/sdl/sdl_video.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_handles.hpp"

namespace platform {

namespace {

class SdlVideoStream : public VideoStream {
 public:
  SdlVideoStream(SDL_Renderer* renderer, const std::string& url, FfmpegStreamOptions options)
      : renderer_(renderer), stream_(openFfmpegStream(url, options)) {}

  Status status() const override { return stream_->status(); }
  Failure failure() const override { return stream_->failureKind(); }
  double duration() const override { return stream_->duration(); }
  bool showAt(double seconds) override { return stream_->showAt(seconds); }
  bool buffering() const override { return stream_->buffering(); }
  bool ended() const override { return stream_->ended(); }
  void seek(double seconds) override { stream_->seek(seconds); }
  // Both sides read 0 while the stream has no picture to show.
  int width() const override { return stream_->shown() ? stream_->shown()->width : 0; }
  int height() const override { return stream_->shown() ? stream_->shown()->height : 0; }

  void draw(Canvas&, const Rect& dst, double alpha) override {
    const VideoPicture* picture = stream_->shown();
    if (!picture || !renderer_) return;
    // A texture's size is fixed, so a picture of another size needs a new one. If creating it
    // fails, texture_ stays null and the next draw() tries again.
    if (!texture_ || textureW_ != picture->width || textureH_ != picture->height) {
      texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, picture->width,
                                       picture->height));
      textureW_ = picture->width;
      textureH_ = picture->height;
      uploaded_ = 0;
      if (!texture_) return;
      SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    }
    // The serial tells a new picture from one already in the texture, so redrawing the same
    // picture skips the copy.
    if (uploaded_ != stream_->shownSerial()) {
      SDL_UpdateTexture(texture_.get(), nullptr, picture->rgba.data(), picture->stride);
      uploaded_ = stream_->shownSerial();
    }
    // Clamped first because a Uint8 would wrap: an alpha of 1.2 would give 306 and end up as 50.
    SDL_SetTextureAlphaMod(texture_.get(),
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
    // Rounds the edges, not the size, so rectangles sharing an edge meet without a gap. From x
    // 10.4 with width 20.2, the edges round to 10 and 31, making 21 pixels where the rounded width
    // would be 20.
    const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    SDL_Rect r{x0, y0, static_cast<int>(std::lround(dst.right())) - x0,
               static_cast<int>(std::lround(dst.bottom())) - y0};
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, &r);
  }

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<FfmpegStream> stream_;
  sdl::TexturePtr texture_;
  int textureW_ = 0, textureH_ = 0;
  std::uint64_t uploaded_ = 0;
};

}  // namespace

SdlVideo::SdlVideo(SDL_Renderer* renderer, FfmpegStreamOptions options)
    : renderer_(renderer), options_(options) {}

std::unique_ptr<VideoStream> SdlVideo::open(const std::string& url) {
  return std::make_unique<SdlVideoStream>(renderer_, url, options_);
}

}  // namespace platform
