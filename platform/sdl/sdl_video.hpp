#pragma once
// The window's video: FFmpeg streams whose pictures are drawn as a streaming texture on the
// window's renderer, in turn with everything the canvas draws. FFmpeg itself is loaded with
// the first stream (see ffmpeg_stream.hpp).

#include "platform/sdl/ffmpeg_stream.hpp"
#include "platform/video.hpp"

struct SDL_Renderer;

namespace platform {

class SdlVideo : public Video {
 public:
  // `renderer` is not owned and must outlive every stream opened here.
  explicit SdlVideo(SDL_Renderer* renderer, FfmpegStreamOptions options = {});
  std::unique_ptr<VideoStream> open(const std::string& url) override;

 private:
  SDL_Renderer* renderer_;
  FfmpegStreamOptions options_;
};

}  // namespace platform
