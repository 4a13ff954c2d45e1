#pragma once
// A real little video for the player's tests: a WebM made with the walkthrough tool's writer,
// whose picture k has red = 8 k, served with a few broken cousins from the loopback interface.

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.hpp"
#include "webm_writer.hpp"

namespace testing_support {

inline constexpr int kVideoPictures = 24;  // 0.8 s at 30 a second
inline constexpr int kVideoW = 160, kVideoH = 96;

inline std::string makeTestVideo() {
  const std::filesystem::path path = uniqueTempPath("video") += ".webm";
  {
    tools::WebmWriter writer(path.string(), kVideoW, kVideoH, kVideoW, kVideoH);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kVideoW) * kVideoH * 4);
    for (int k = 0; k < kVideoPictures; ++k) {
      for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(8 * k), rgba[i + 1] = 128, rgba[i + 2] = 40;
        rgba[i + 3] = 255;
      }
      writer.add(rgba.data(), kVideoW * 4);
    }
    writer.finish();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(path);
  return bytes.str();
}

// Serves /ok.webm, /cut.webm (cut at 60 %), /head.webm (the first 150 bytes), /garbage.webm,
// /missing.webm (404), /to-file.webm (a redirect to a file: address), and two that never end:
// /junk.webm (the first 40 %, then noise) and /noise.webm (noise from the first byte).
class VideoServer {
 public:
  VideoServer() : video_(makeTestVideo()) {
    server_.Get("/ok.webm", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(video_, "video/webm");
    });
    server_.Get("/cut.webm", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(video_.substr(0, video_.size() * 6 / 10), "video/webm");
    });
    server_.Get("/head.webm", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(video_.substr(0, 150), "video/webm");
    });
    server_.Get("/garbage.webm", [](const httplib::Request&, httplib::Response& r) {
      std::string noise(20000, '\0');
      for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
      r.set_content(noise, "video/webm");
    });
    server_.Get("/to-file.webm", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("file:///etc/passwd");
    });
    server_.Get("/junk.webm", [this](const httplib::Request&, httplib::Response& r) {
      endless(r, video_.substr(0, video_.size() * 4 / 10));
    });
    server_.Get("/noise.webm",
                [](const httplib::Request&, httplib::Response& r) { endless(r, ""); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~VideoServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  const std::string& video() const { return video_; }

 private:
  // `head`, then noise for as long as the client reads.
  static void endless(httplib::Response& r, std::string head) {
    r.set_chunked_content_provider("video/webm", [head = std::move(head), sent = std::size_t{0}](
                                                     std::size_t, httplib::DataSink& sink) mutable {
      std::string piece = sent == 0 && !head.empty() ? head : std::string(16384, '\0');
      if (sent != 0 || head.empty()) {
        for (std::size_t i = 0; i < piece.size(); ++i)
          piece[i] = static_cast<char>((sent + i) * 7919 % 251);
      }
      sent += piece.size();
      return sink.write(piece.data(), piece.size());
    });
  }

  std::string video_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testing_support
