#include "platform/sdl/ffmpeg_stream.hpp"

#include "platform/sdl/ffmpeg_module.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Only what a web page may fetch is opened, redirects included: never a file or a pipe.
constexpr const char* kProtocols = "http,https,tcp,tls";
// The containers and codecs the walkthrough comes in; anything else is refused before the
// decoder sees it.
constexpr const char* kFormats = "matroska,webm";
constexpr int kMaxSide = 4096;
constexpr int kRowAlign = 64;
// A stream whose packets keep failing to decode before its first picture is not a video.
constexpr int kMaxBadPackets = 64;
// How far past the shown picture the clock may run before the stream counts as behind.
constexpr double kBehindSlack = 0.1;
// Containers round times to the millisecond: a picture due at 0.067 s shows at 2/30 s.
constexpr double kEarly = 0.002;
// A stream that ends more than this short of the length its container gives was cut short.
constexpr double kCutSlack = 0.25;

using Failure = VideoStream::Failure;
using Clock = std::chrono::steady_clock;

// The server answered, but with a refusal (an HTTP error, a redirect to what is not fetched).
bool refusal(int code) {
  return code == AVERROR_HTTP_BAD_REQUEST || code == AVERROR_HTTP_UNAUTHORIZED ||
         code == AVERROR_HTTP_FORBIDDEN || code == AVERROR_HTTP_NOT_FOUND ||
         code == AVERROR_HTTP_OTHER_4XX || code == AVERROR_HTTP_SERVER_ERROR ||
         code == AVERROR(EINVAL) || code == AVERROR(ENOSYS) || code == AVERROR_PROTOCOL_NOT_FOUND;
}

// A connection that was there and went.
bool connectionLost(int code) {
  return code == AVERROR(ETIMEDOUT) || code == AVERROR(ECONNRESET) || code == AVERROR(EPIPE);
}

struct IoClose {
  void operator()(AVIOContext* io) const { avio_closep(&io); }
};
struct FormatClose {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string errorText(int code) {
  char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buffer, sizeof buffer);
  return buffer;
}

bool allowedCodec(AVCodecID id) {
  return id == AV_CODEC_ID_VP8 || id == AV_CODEC_ID_VP9;
}

// Everything the game's thread and the decoding thread share; the thread keeps it alive.
struct State {
  std::string url;
  FfmpegStreamOptions options;
  std::atomic<bool> stop{false};
  // When the thread last made headway (a picture, or the end of a wait), for the stall limit.
  std::atomic<Clock::rep> progress{Clock::now().time_since_epoch().count()};

  // Shared with the decoding thread, under `mutex`.
  mutable std::mutex mutex;
  std::condition_variable wake;
  VideoStream::Status status = VideoStream::Status::Opening;
  Failure failureKind = Failure::None;
  std::string failure;
  double duration = 0;
  std::deque<std::unique_ptr<VideoPicture>> queue;
  bool endOfStream = false;  // the last picture is in the queue (or was shown)
  bool brokeOff = false;     // no more pictures come: it fails once the queue is shown
  std::optional<double> seekRequest;

  // The game's thread only.
  std::unique_ptr<VideoPicture> shown;
  std::uint64_t serial = 0;
  double asked = 0;
  bool takeFirst = true;  // after a seek the first picture shows whatever its time

  std::thread thread;

  void fail(const std::string& why, Failure kind) {
    std::lock_guard lock(mutex);
    status = VideoStream::Status::Failed;
    failureKind = kind;
    failure = why;
  }

  void madeHeadway() { progress = Clock::now().time_since_epoch().count(); }
  bool stalled() const {
    const Clock::duration since = Clock::now().time_since_epoch() - Clock::duration(progress);
    return since > std::chrono::milliseconds(options.stallTimeoutMs);
  }

  // Waits for room in the queue; false when the picture is to be dropped (stop or seek).
  bool push(std::unique_ptr<VideoPicture> picture) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] {
      return stop || seekRequest ||
             static_cast<int>(queue.size()) < std::max(1, options.queuePictures);
    });
    madeHeadway();
    if (stop || seekRequest) return false;
    queue.push_back(std::move(picture));
    if (status == VideoStream::Status::Opening) status = VideoStream::Status::Ready;
    return true;
  }

  void run();
  // Stops for good after some pictures: they play, then the stream fails as broken off.
  void breakOff(const std::string& why);

  VideoStream::Status statusLocked() const {
    if (brokeOff) return queue.empty() ? VideoStream::Status::Failed : VideoStream::Status::Ready;
    return status;
  }
};

void State::run() {
  // The connection is made first, on its own: a failure there is the network's (or the
  // server's refusal); one after it is the data's.
  AVIOInterruptCB interrupt{[](void* self) {
                              const auto& state = *static_cast<const State*>(self);
                              return state.stop.load() || state.stalled() ? 1 : 0;
                            },
                            this};
  AVDictionary* settings = nullptr;
  const std::string timeout = std::to_string(std::int64_t{options.networkTimeoutMs} * 1000);
  av_dict_set(&settings, "protocol_whitelist", kProtocols, 0);
  av_dict_set(&settings, "rw_timeout", timeout.c_str(), 0);
  av_dict_set(&settings, "timeout", timeout.c_str(), 0);
  av_dict_set(&settings, "reconnect", "1", 0);
  av_dict_set(&settings, "user_agent", "ThirteenDoors/1.0", 0);
  AVIOContext* rawIo = nullptr;
  int code = avio_open2(&rawIo, url.c_str(), AVIO_FLAG_READ, &interrupt, &settings);
  av_dict_free(&settings);
  if (code < 0) {
    return fail("cannot connect: " + errorText(code),
                refusal(code) || stalled() ? Failure::Unplayable : Failure::Unreachable);
  }
  std::unique_ptr<AVIOContext, IoClose> io(rawIo);  // outlives `format`, which reads through it

  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return fail("out of memory", Failure::Unplayable);
  raw->interrupt_callback = interrupt;
  raw->format_whitelist = av_strdup(kFormats);
  raw->pb = io.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  code = avformat_open_input(&raw, url.c_str(), nullptr, nullptr);
  if (code < 0) return fail("not a video: " + errorText(code), Failure::Unplayable);  // freed
  std::unique_ptr<AVFormatContext, FormatClose> format(raw);

  if ((code = avformat_find_stream_info(format.get(), nullptr)) < 0)
    return fail("no stream information: " + errorText(code), Failure::Unplayable);
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0 || !codec) return fail("no video in the stream", Failure::Unplayable);
  AVStream* stream = format->streams[index];
  if (!allowedCodec(codec->id))
    return fail(std::string("refused codec ") + codec->name, Failure::Unplayable);
  const int sourceW = stream->codecpar->width, sourceH = stream->codecpar->height;
  if (sourceW <= 0 || sourceH <= 0 || sourceW > kMaxSide || sourceH > kMaxSide)
    return fail("refused picture size", Failure::Unplayable);

  std::unique_ptr<AVCodecContext, CodecFree> decoder(avcodec_alloc_context3(codec));
  if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
    return fail("cannot set up the decoder", Failure::Unplayable);
  decoder->thread_count = 2;
  if ((code = avcodec_open2(decoder.get(), codec, nullptr)) < 0)
    return fail("cannot open the decoder: " + errorText(code), Failure::Unplayable);

  const AVRational base = stream->time_base;
  const std::int64_t startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  {
    std::lock_guard lock(mutex);
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
      duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
      duration = static_cast<double>(stream->duration) * av_q2d(base);
  }

  // Scaled down to fit the largest picture asked for, even sides, proportions kept.
  const double fit = std::min({1.0, static_cast<double>(options.maxWidth) / sourceW,
                               static_cast<double>(options.maxHeight) / sourceH});
  const int outW = std::max(2, static_cast<int>(std::lround(sourceW * fit)) & ~1);
  const int outH = std::max(2, static_cast<int>(std::lround(sourceH * fit)) & ~1);

  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  std::unique_ptr<SwsContext, ScaleFree> scaler;
  if (!packet || !frame) return fail("out of memory", Failure::Unplayable);

  bool anyPicture = false;
  int badPackets = 0;
  double skipBefore = -1;                     // after a seek: pictures before this are not shown
  std::unique_ptr<VideoPicture> lastSkipped;  // ... unless nothing comes after them
  double lastSeconds = 0;

  auto convert = [&](const AVFrame& f) -> std::unique_ptr<VideoPicture> {
    if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide) return nullptr;
    scaler.reset(sws_getCachedContext(scaler.release(), f.width, f.height,
                                      static_cast<AVPixelFormat>(f.format), outW, outH,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) return nullptr;
    auto picture = std::make_unique<VideoPicture>();
    picture->width = outW;
    picture->height = outH;
    // The scaler's vector code writes whole blocks: rows padded, and room past the last one.
    picture->stride = FFALIGN(outW * 4, kRowAlign);
    picture->rgba.resize(static_cast<std::size_t>(picture->stride) * (outH + 1) + kRowAlign);
    std::uint8_t* planes[4] = {picture->rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {picture->stride, 0, 0, 0};
    if (sws_scale(scaler.get(), f.data, f.linesize, 0, f.height, planes, strides) != outH)
      return nullptr;
    std::int64_t pts = f.best_effort_timestamp;
    picture->seconds =
        pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * av_q2d(base) : lastSeconds;
    lastSeconds = picture->seconds;
    return picture;
  };

  // Everything the decoder has ready goes to the queue.
  auto drain = [&] {
    while (!stop && avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
      std::unique_ptr<VideoPicture> picture = convert(*frame);
      av_frame_unref(frame.get());
      if (!picture) continue;
      anyPicture = true;
      if (picture->seconds < skipBefore) {
        lastSkipped = std::move(picture);
        continue;
      }
      skipBefore = -1;
      lastSkipped.reset();
      push(std::move(picture));
    }
  };

  bool decodedAll = false;
  while (!stop) {
    std::optional<double> target;
    {
      std::unique_lock lock(mutex);
      if (decodedAll) {
        wake.wait(lock, [&] { return stop || seekRequest; });
        madeHeadway();
      }
      if (stop) break;
      target = std::exchange(seekRequest, std::nullopt);
      if (target) {
        queue.clear();
        endOfStream = false;
      }
    }
    if (target) {
      const auto ts = startPts + static_cast<std::int64_t>(*target / av_q2d(base));
      av_seek_frame(format.get(), index, ts, AVSEEK_FLAG_BACKWARD);
      avcodec_flush_buffers(decoder.get());
      skipBefore = *target;
      lastSkipped.reset();
      decodedAll = false;
    }
    code = av_read_frame(format.get(), packet.get());
    if (stalled()) {
      return anyPicture ? breakOff("no picture for too long")
                        : fail("no picture for too long", Failure::Unplayable);
    }
    if (code < 0) {
      if (stop) break;
      // The end, or a stream cut short: what was decoded plays first.
      avcodec_send_packet(decoder.get(), nullptr);
      drain();
      if (lastSkipped) push(std::move(lastSkipped));
      avcodec_flush_buffers(decoder.get());
      decodedAll = true;
      if (!anyPicture) {
        return fail("no picture before the stream ended: " + errorText(code),
                    connectionLost(code) ? Failure::Unreachable : Failure::Unplayable);
      }
      double length = 0;
      {
        std::lock_guard lock(mutex);
        length = duration;
      }
      if (code != AVERROR_EOF) return breakOff("the stream broke off: " + errorText(code));
      if (length > 0 && lastSeconds < length - kCutSlack)
        return breakOff("the stream was cut short");
      std::lock_guard lock(mutex);
      if (!seekRequest) endOfStream = true;
      continue;
    }
    if (packet->stream_index == index) {
      if (avcodec_send_packet(decoder.get(), packet.get()) < 0 && !anyPicture &&
          ++badPackets > kMaxBadPackets) {
        av_packet_unref(packet.get());
        return fail("the stream does not decode", Failure::Unplayable);
      }
      drain();
    }
    av_packet_unref(packet.get());
  }
}

void State::breakOff(const std::string& why) {
  std::lock_guard lock(mutex);
  brokeOff = true;
  failureKind = Failure::BrokeOff;
  failure = why;
}

class DecodingStream final : public FfmpegStream {
 public:
  DecodingStream(std::string url, FfmpegStreamOptions options) : state_(std::make_shared<State>()) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });  // nothing for the player
    state_->url = std::move(url);
    state_->options = options;
    state_->thread = std::thread([state = state_] { state->run(); });
  }

  ~DecodingStream() override {
    {
      std::lock_guard lock(state_->mutex);
      state_->stop = true;
    }
    state_->wake.notify_all();
    if (state_->thread.joinable()) state_->thread.join();
  }

  DecodingStream(const DecodingStream&) = delete;
  DecodingStream& operator=(const DecodingStream&) = delete;

  VideoStream::Status status() const override {
    std::lock_guard lock(state_->mutex);
    return state_->statusLocked();
  }

  VideoStream::Failure failureKind() const override {
    std::lock_guard lock(state_->mutex);
    return state_->statusLocked() == VideoStream::Status::Failed ? state_->failureKind
                                                                 : Failure::None;
  }

  std::string failure() const override {
    std::lock_guard lock(state_->mutex);
    return state_->statusLocked() == VideoStream::Status::Failed ? state_->failure : "";
  }

  double duration() const override {
    std::lock_guard lock(state_->mutex);
    return state_->duration;
  }

  bool showAt(double seconds) override {
    State& s = *state_;
    bool changed = false;
    {
      std::lock_guard lock(s.mutex);
      s.asked = seconds;
      while (!s.queue.empty() && (s.takeFirst || s.queue.front()->seconds <= seconds + kEarly)) {
        s.shown = std::move(s.queue.front());
        s.queue.pop_front();
        s.takeFirst = false;
        changed = true;
      }
    }
    if (changed) {
      ++s.serial;
      s.wake.notify_all();
    }
    return changed;
  }

  bool buffering() const override {
    const State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.statusLocked() != VideoStream::Status::Ready || s.brokeOff || s.endOfStream ||
        !s.queue.empty())
      return false;
    return !s.shown || s.takeFirst || s.asked > s.shown->seconds + kBehindSlack;
  }

  bool ended() const override {
    const State& s = *state_;
    std::lock_guard lock(s.mutex);
    return s.endOfStream && s.queue.empty() && s.shown && !s.takeFirst;
  }

  void seek(double seconds) override {
    State& s = *state_;
    {
      std::lock_guard lock(s.mutex);
      s.seekRequest = std::max(0.0, seconds);
      s.queue.clear();
      s.endOfStream = false;
      s.takeFirst = true;
    }
    s.wake.notify_all();
  }

  const VideoPicture* shown() const override { return state_->shown.get(); }
  std::uint64_t shownSerial() const override { return state_->serial; }

 private:
  std::shared_ptr<State> state_;
};

// The address was checked by the loader before it came here.
std::unique_ptr<FfmpegStream> openDecodingStream(std::string url, FfmpegStreamOptions options) {
  return std::make_unique<DecodingStream>(std::move(url), options);
}

}  // namespace

}  // namespace platform

// The module's one export: the rest of it is hidden (see td_ffmpeg_video in CMakeLists.txt).
extern "C" [[gnu::visibility("default")]] const platform::FfmpegModuleEntry td_ffmpeg_video_entry{
    platform::kFfmpegModuleVersion, &platform::openDecodingStream};
