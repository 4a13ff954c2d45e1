// A decoder module left over from an older build: its entry is of another version, and its
// open must never be called.

#include <cstdlib>

#include "platform/sdl/ffmpeg_module.hpp"

namespace {

std::unique_ptr<platform::FfmpegStream> openNever(std::string, platform::FfmpegStreamOptions) {
  std::abort();
}

}  // namespace

extern "C" [[gnu::visibility("default")]] const platform::FfmpegModuleEntry td_ffmpeg_video_entry{
    platform::kFfmpegModuleVersion - 1, &openNever};
