#pragma once
// The local extras server: a made-up more-games feed of the four categories with thumbnails we
// draw, the counter page (it counts), the store pages the feed links to, the connectivity
// probe's answer and the walkthrough video. For trying both online extras and for tests.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

struct ExtrasGame {
  std::string category;  // one of the feed's four category elements
  std::string name;
  int id = 0;
};

// The games of the feed: a dozen per category.
const std::vector<ExtrasGame>& extrasGames();

// The feed document for a server at `base` ("http://127.0.0.1:8642").
std::string extrasFeed(const std::string& base);

// The thumbnail of a game: a 100 × 100 PNG drawn from the game's category and number.
std::string extrasThumbnail(const ExtrasGame& game);

class ExtrasServer {
 public:
  // `video`: the WebM served at /v/ID (any id); a missing file answers 404.
  explicit ExtrasServer(std::filesystem::path video);
  ~ExtrasServer();

  // Listens on 127.0.0.1 (port 0: any free one) on a thread of its own; returns the port, or
  // 0 when it cannot listen (a port already taken included), and then listenError() says why.
  int start(int port = 0);
  const std::string& listenError() const { return listenError_; }
  void stop();
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // How often the counter page was asked for each id.
  std::map<long long, int> counts() const;

 private:
  // Time-outs, a thread per connection, one port per server, and few byte ranges a request.
  void guard();
  void routes();

  std::filesystem::path video_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  int socket_ = -1;  // the listening socket, once bound
  static constexpr int kListenQueue = 128;
  std::string listenError_;
  std::map<int, std::string> thumbnails_;
  mutable std::mutex mutex_;
  std::map<long long, int> counts_;
};

}  // namespace tools
