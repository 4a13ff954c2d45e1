#pragma once
// Writes pictures into a WebM file (VP8), scaled to the file's size. Used by the walkthrough
// video tool and by tests that need a real video to stream.

#include <cstdint>
#include <memory>
#include <string>

namespace tools {

class WebmWriter {
 public:
  // Pictures of `sourceW` × `sourceH` become a video of `width` × `height` (even sides) at
  // `fps` pictures a second, one key picture a second. Throws std::runtime_error.
  WebmWriter(const std::string& path, int sourceW, int sourceH, int width, int height,
             int fps = 30);
  ~WebmWriter();
  WebmWriter(const WebmWriter&) = delete;
  WebmWriter& operator=(const WebmWriter&) = delete;

  // One picture: rows of `stride` bytes, red, green, blue, alpha.
  void add(const std::uint8_t* rgba, int stride);
  // Flushes the encoder and closes the file; the destructor does it when not called.
  void finish();
  long pictures() const { return count_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  long count_ = 0;
};

}  // namespace tools
