#pragma once
// Decoding of pictures from the network, and the worker thread that does it away from the
// game's thread. The bytes are first measured (image_size.hpp): nothing is decoded that is
// larger than asked, whatever a GIF's screen or a PNG's data would make of it. A PNG is read
// by libpng only up to its last row: data past the picture is never inflated. A GIF's first
// image is read here, a JPEG by SDL_image.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>

#include "platform/canvas.hpp"
#include "platform/image_decoder.hpp"

namespace platform {

// The picture in `bytes` (PNG, JPEG or GIF), or nothing when it is of another kind, broken, or
// larger than `maxSide` pixels on a side (at most Canvas::kMaxImageSide). Safe on any thread.
std::optional<Pixels> decodePicture(std::span<const std::byte> bytes, int maxSide);

// Decodes on a thread of its own, one picture after another, and hands each picture to
// `canvas` from poll(). Letting go of it waits for the picture being decoded, if any.
class WorkerImageDecoder final : public ImageDecoder {
 public:
  enum class Handover {
    AsDecoded,     // poll() hands over what is ready, and never waits (the window)
    AllAtNextPoll  // poll() waits for every job asked so far (headless runs: exact in time)
  };

  // `canvas` is not owned and must outlive the decoder.
  explicit WorkerImageDecoder(Canvas& canvas, Handover handover = Handover::AsDecoded);
  ~WorkerImageDecoder() override;
  WorkerImageDecoder(const WorkerImageDecoder&) = delete;
  WorkerImageDecoder& operator=(const WorkerImageDecoder&) = delete;

  JobId decode(std::string bytes, int maxSide, Done done) override;
  void cancel(JobId id) override;
  bool busy() const override { return !done_.empty(); }
  void poll() override;
  void release(ImageId id) override { canvas_.releaseImage(id); }

 private:
  struct Job {
    JobId id = 0;
    std::string bytes;
    int maxSide = 0;
    std::optional<Pixels> picture;
  };
  void run();

  Canvas& canvas_;
  const Handover handover_;
  JobId nextId_ = 1;
  std::unordered_map<JobId, Done> done_;  // the game's thread only: jobs not handed over

  std::mutex mutex_;
  std::condition_variable wake_;      // a job is waiting, or the thread is to stop
  std::condition_variable finished_;  // a job was decoded
  std::deque<Job> waiting_;
  std::deque<Job> decoded_;
  bool working_ = false;  // the thread holds a job
  bool stop_ = false;
  std::thread thread_;  // started with the first job
};

}  // namespace platform
