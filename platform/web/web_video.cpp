/*
 * Gives each video stream an element of the page, known here by a number, and forwards the game's
 * calls to it. Playback state is kept on the page's side, so status, length and size are asked for
 * afresh on each call. Number 0 means there is no element: the methods then answer by themselves
 * without calling the page. Once the element is ready, draw() clears its rectangle on the canvas
 * and tells the page where to put the element.
 */
#include "platform/web/web_video.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

#include "platform/web_address.hpp"

namespace platform {

namespace {

EM_JS(int, td_video_open, (const char* url), { return tdPage.video.open(UTF8ToString(url)); });
EM_JS(void, td_video_close, (int id), { tdPage.video.close(id); });
EM_JS(int, td_video_status, (int id), { return tdPage.video.status(id); });
EM_JS(int, td_video_failure, (int id), { return tdPage.video.failure(id); });
EM_JS(double, td_video_duration, (int id), { return tdPage.video.duration(id); });
EM_JS(int, td_video_width, (int id), { return tdPage.video.size(id)[0]; });
EM_JS(int, td_video_height, (int id), { return tdPage.video.size(id)[1]; });
EM_JS(int, td_video_show_at, (int id, double seconds),
      { return tdPage.video.showAt(id, seconds) ? 1 : 0; });
EM_JS(int, td_video_buffering, (int id), { return tdPage.video.buffering(id) ? 1 : 0; });
EM_JS(int, td_video_ended, (int id), { return tdPage.video.ended(id) ? 1 : 0; });
EM_JS(void, td_video_seek, (int id, double seconds), { tdPage.video.seek(id, seconds); });
EM_JS(void, td_video_place, (int id, double x, double y, double w, double h, double alpha),
      { tdPage.video.place(id, x, y, w, h, alpha); });

class ElementStream : public VideoStream {
 public:
  // An address that fails the check never reaches the page; the stream still exists, and its
  // status is Failed from the start.
  ElementStream(SDL_Renderer* renderer, const std::string& url)
      : renderer_(renderer), id_(isWebAddress(url) ? td_video_open(url.c_str()) : 0) {}
  ~ElementStream() override {
    if (id_) td_video_close(id_);
  }
  // The destructor closes the element, so a copy would close the same number twice.
  ElementStream(const ElementStream&) = delete;
  ElementStream& operator=(const ElementStream&) = delete;

  Status status() const override {
    if (!id_) return Status::Failed;
    switch (td_video_status(id_)) {
      case 1:
        return Status::Ready;
      case 2:
        return Status::Failed;
      // Any other number counts as still opening, so the caller goes on waiting.
      default:
        return Status::Opening;
    }
  }
  Failure failure() const override {
    if (!id_) return Failure::Unplayable;  // not an http or https address
    switch (td_video_failure(id_)) {
      case 1:
        return Failure::Unreachable;
      case 2:
        return Failure::Unplayable;
      case 3:
        return Failure::BrokeOff;
      default:
        return Failure::None;
    }
  }
  double duration() const override { return id_ ? td_video_duration(id_) : 0; }
  bool showAt(double seconds) override { return id_ && td_video_show_at(id_, seconds); }
  bool buffering() const override { return id_ && td_video_buffering(id_); }
  bool ended() const override { return id_ && td_video_ended(id_); }
  void seek(double seconds) override {
    if (id_) td_video_seek(id_, seconds);
  }
  int width() const override { return id_ ? td_video_width(id_) : 0; }
  int height() const override { return id_ ? td_video_height(id_) : 0; }

  // The rectangle becomes see-through (the canvas's clip still holds), and the element under
  // it is laid over the same pixels.
  void draw(Canvas&, const Rect& dst, double alpha) override {
    // Until the element is ready the canvas stays as it is, with no hole showing an empty element.
    if (!id_ || status() != Status::Ready) return;
    SDL_Rect hole{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                  static_cast<int>(std::ceil(dst.width)), static_cast<int>(std::ceil(dst.height))};
    // Without blending the fill overwrites the pixels, alpha included. With blending on, a colour
    // of alpha 0 would leave them unchanged and the element hidden.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &hole);
    // The blend mode belongs to the renderer and outlasts this call, so blending is turned on
    // again for what is drawn next.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The hole is fully clear whatever `alpha` is; fading is left to the page.
    td_video_place(id_, dst.x, dst.y, dst.width, dst.height, alpha);
  }

 private:
  SDL_Renderer* renderer_;
  int id_;  // the page's element; 0 for an address that is not http or https
};

}  // namespace

// Never returns null: a bad address shows only in the stream's status() and failure().
std::unique_ptr<VideoStream> WebVideo::open(const std::string& url) {
  return std::make_unique<ElementStream>(renderer_, url);
}

}  // namespace platform
