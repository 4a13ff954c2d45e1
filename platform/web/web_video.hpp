#pragma once
// The walkthrough's video through the browser's own <video> element (web/page.js), which
// decodes it and, for the formats the browser plays, needs no decoder of ours. The element
// lies under the canvas and follows the game's clock: the game asks for a position, the element
// plays while that position moves on, pauses when it stands still and seeks when the two part.
// Drawing the stream clears the canvas over the picture's rectangle, so the element shows
// through it, beneath whatever the game draws on top.

#include <memory>
#include <string>

#include "platform/video.hpp"

struct SDL_Renderer;

namespace platform {

class WebVideo : public Video {
 public:
  // `renderer` is not owned and must outlive every stream opened here.
  explicit WebVideo(SDL_Renderer* renderer) : renderer_(renderer) {}
  std::unique_ptr<VideoStream> open(const std::string& url) override;

 private:
  SDL_Renderer* renderer_;
};

}  // namespace platform
