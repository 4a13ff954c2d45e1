#pragma once
// What the program and the decoder module agree on: the one symbol the module exports, and
// the loader that finds it. The version changes whenever FfmpegStream, its options or this
// entry change shape, so that a module left over from another build is refused, not called.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/ffmpeg_stream.hpp"

namespace platform {

inline constexpr int kFfmpegModuleVersion = 2;
inline constexpr const char* kFfmpegModuleFile = "libtd_ffmpeg_video.so";
inline constexpr const char* kFfmpegModuleEntry = "td_ffmpeg_video_entry";

// The exported entry. `version` comes first and keeps its place in every version, so the
// loader reads it before it trusts anything else.
struct FfmpegModuleEntry {
  int version;
  std::unique_ptr<FfmpegStream> (*open)(std::string url, FfmpegStreamOptions options);
};

// A loaded module (never unloaded: its streams' code lives in it), or why none was.
struct FfmpegModule {
  const FfmpegModuleEntry* entry = nullptr;
  std::string failure;
};

// Where the program looks for the module: beside itself (the build tree), then in
// ../lib/thirteen-doors/ (the installed game).
std::vector<std::filesystem::path> ffmpegModuleCandidates();
// Loads the first candidate that opens; a module of another version is refused.
FfmpegModule loadFfmpegModule(const std::vector<std::filesystem::path>& candidates);
// A stream from `module`, or a Failed one saying why there is no decoder.
std::unique_ptr<FfmpegStream> openFfmpegStream(const FfmpegModule& module, std::string url,
                                               FfmpegStreamOptions options);
// A stream from a module that may still be loading: Opening until it is there (a seek asked
// for meanwhile is kept), then the stream it opens.
std::unique_ptr<FfmpegStream> openFfmpegStream(std::shared_future<FfmpegModule> module,
                                               std::string url, FfmpegStreamOptions options);

}  // namespace platform
