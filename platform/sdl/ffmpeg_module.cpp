// The loader of the decoder module: FFmpeg and everything it needs come into the process on
// the first open of a stream, never at start-up, and on a thread of their own, so that the
// game's thread does not wait the tens of milliseconds they take to load.

#include "platform/sdl/ffmpeg_module.hpp"

#include <dlfcn.h>

#include <chrono>
#include <optional>
#include <utility>

#include "platform/program_folder.hpp"
#include "platform/web_address.hpp"

namespace platform {

namespace {

// The stream there is when there is no decoder to make one: Failed from the start.
class FailedStream final : public FfmpegStream {
 public:
  explicit FailedStream(std::string why) : why_(std::move(why)) {}
  VideoStream::Status status() const override { return VideoStream::Status::Failed; }
  VideoStream::Failure failureKind() const override { return VideoStream::Failure::Unplayable; }
  std::string failure() const override { return why_; }
  double duration() const override { return 0; }
  bool showAt(double) override { return false; }
  bool buffering() const override { return false; }
  bool ended() const override { return false; }
  void seek(double) override {}
  const VideoPicture* shown() const override { return nullptr; }
  std::uint64_t shownSerial() const override { return 0; }

 private:
  std::string why_;
};

// A stream whose module is still loading: Opening, until the first question after the module
// is there opens the stream it stands for.
class PendingStream final : public FfmpegStream {
 public:
  PendingStream(std::shared_future<FfmpegModule> module, std::string url,
                FfmpegStreamOptions options)
      : module_(std::move(module)), url_(std::move(url)), options_(options) {}

  VideoStream::Status status() const override {
    return opened() ? opened()->status() : VideoStream::Status::Opening;
  }
  VideoStream::Failure failureKind() const override {
    return opened() ? opened()->failureKind() : VideoStream::Failure::None;
  }
  std::string failure() const override { return opened() ? opened()->failure() : ""; }
  double duration() const override { return opened() ? opened()->duration() : 0; }
  bool showAt(double seconds) override { return opened() && opened()->showAt(seconds); }
  bool buffering() const override { return opened() && opened()->buffering(); }
  bool ended() const override { return opened() && opened()->ended(); }
  void seek(double seconds) override {
    if (opened())
      opened()->seek(seconds);
    else
      seek_ = seconds;
  }
  const VideoPicture* shown() const override { return opened() ? opened()->shown() : nullptr; }
  std::uint64_t shownSerial() const override { return opened() ? opened()->shownSerial() : 0; }

 private:
  FfmpegStream* opened() const {
    if (!stream_ && module_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      stream_ = openFfmpegStream(module_.get(), url_, options_);
      if (seek_) stream_->seek(*seek_);
    }
    return stream_.get();
  }

  std::shared_future<FfmpegModule> module_;
  std::string url_;
  FfmpegStreamOptions options_;
  std::optional<double> seek_;
  mutable std::unique_ptr<FfmpegStream> stream_;
};

// The entry of the module at `path`, or why it cannot be used. A module that is used stays
// loaded for the rest of the run.
const FfmpegModuleEntry* loadEntry(const std::filesystem::path& path, std::string& why) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    why = dlerror();
    return nullptr;
  }
  const auto* entry = static_cast<const FfmpegModuleEntry*>(dlsym(handle, kFfmpegModuleEntry));
  if (!entry) {
    why = path.string() + " has no " + kFfmpegModuleEntry;
  } else if (entry->version != kFfmpegModuleVersion) {
    why = path.string() + " is of version " + std::to_string(entry->version) + ", not " +
          std::to_string(kFfmpegModuleVersion);
  } else {
    return entry;
  }
  dlclose(handle);  // nothing of it was called
  return nullptr;
}

}  // namespace

std::vector<std::filesystem::path> ffmpegModuleCandidates() {
  const std::filesystem::path folder = platform::programFolder();
  return {folder / kFfmpegModuleFile, folder / ".." / "lib" / "thirteen-doors" / kFfmpegModuleFile};
}

FfmpegModule loadFfmpegModule(const std::vector<std::filesystem::path>& candidates) {
  FfmpegModule module;
  for (const std::filesystem::path& path : candidates) {
    std::string why;
    if ((module.entry = loadEntry(path, why))) return module;
    module.failure += (module.failure.empty() ? "" : "; ") + why;
  }
  module.failure = "the video decoder could not be loaded: " +
                   (module.failure.empty() ? std::string("nowhere to look") : module.failure);
  return module;
}

std::unique_ptr<FfmpegStream> openFfmpegStream(const FfmpegModule& module, std::string url,
                                               FfmpegStreamOptions options) {
  if (!isWebAddress(url)) return std::make_unique<FailedStream>("not an http or https address");
  if (!module.entry) return std::make_unique<FailedStream>(module.failure);
  return module.entry->open(std::move(url), options);
}

std::unique_ptr<FfmpegStream> openFfmpegStream(std::shared_future<FfmpegModule> module,
                                               std::string url, FfmpegStreamOptions options) {
  if (module.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    return openFfmpegStream(module.get(), std::move(url), options);
  return std::make_unique<PendingStream>(std::move(module), std::move(url), options);
}

std::unique_ptr<FfmpegStream> openFfmpegStream(std::string url, FfmpegStreamOptions options) {
  // A bad address is refused without loading anything.
  if (!isWebAddress(url)) return openFfmpegStream(FfmpegModule{}, std::move(url), options);
  static const std::shared_future<FfmpegModule> module =
      std::async(std::launch::async, [] {
        return loadFfmpegModule(ffmpegModuleCandidates());
      }).share();
  return openFfmpegStream(module, std::move(url), options);
}

}  // namespace platform
