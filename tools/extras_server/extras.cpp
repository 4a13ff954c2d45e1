#include "extras.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/png_file.hpp"

namespace tools {

namespace {

// `element` serves both as the XML tag in the feed and as ExtrasGame::category, and is written
// without escaping, so it must be a valid tag name. A list shorter than twelve would leave null
// pointers that extrasGames() turns into strings.
struct Category {
  const char* element;
  std::array<const char*, 12> names;
};

// The order matters: categoryIndex() returns a position in this array, and thumbnailSvg() uses it
// to index kPalettes and kMotifs. It also fixes the ids, so inserting a name shifts those of all
// later games.
const std::array<Category, 4> kCategories = {{
    {"Escape_Game",
     {"Attic Escape", "Clocktower Escape", "Lighthouse Keys", "Greenhouse Lock", "Cellar Doors",
      "The Last Train", "Museum After Dark", "Frozen Cabin", "Library Vault", "Harbour Crane",
      "Old Mill Escape", "Sunken Ship"}},
    {"Dress_up_Game",
     {"Tailor's Shop", "Festival Outfits", "Rainy Day Style", "Winter Coats", "Garden Party",
      "Hat Maker", "Stage Costumes", "Travel Wardrobe", "Boot Workshop", "Masquerade",
      "Seaside Looks", "Knit & Purl"}},
    {"Kissing_Game",
     {"Balcony Serenade", "Picnic Hearts", "Sweet Bakery", "Moonlit Bridge", "Valentine Post",
      "Carousel Date", "Rooftop Stars", "Cafe Secrets", "Dance Hall", "Lantern Walk",
      "Love Letters", "Rose Garden"}},
    {"Hidden_Objects",
     {"Lost in the Attic", "Market Day", "Toy Chest", "Pirate Cove", "Busy Kitchen",
      "Artist's Studio", "Train Station", "Curio Shop", "Forest Camp", "Workshop Clutter",
      "Castle Hall", "Messy Desk"}},
}};

// One palette per category: background, motif, accent.
const std::array<std::array<const char*, 3>, 4> kPalettes = {{
    {"#2f5f69", "#f3d98a", "#1a3a43"},
    {"#6b3a5c", "#f6c6d8", "#3e1f36"},
    {"#7a2f3b", "#ffb3b3", "#4a1820"},
    {"#4d5a2a", "#e8e0a0", "#2a3314"},
}};
// The top of the background varies from game to game within a category.
const std::array<const char*, 4> kSkies = {"#3f7f8c", "#8c5a3f", "#5a4f8c", "#3f8c5a"};

// The category's motif, drawn in the 100 × 100 box: a door, a dress, a heart, a magnifier.
const std::array<const char*, 4> kMotifs = {
    R"svg(<rect x="34" y="24" width="32" height="56" rx="3" fill="{m}"/><rect x="38" y="28" width="24" height="48" fill="{a}"/><circle cx="57" cy="54" r="3" fill="{m}"/>)svg",
    R"svg(<path d="M42 22h16l-2 14l14 44H30l14-44z" fill="{m}"/><rect x="44" y="34" width="12" height="5" fill="{a}"/>)svg",
    R"svg(<path d="M50 80C20 58 22 30 38 28c7-1 10 4 12 9c2-5 5-10 12-9c16 2 18 30-12 52z" fill="{m}"/>)svg",
    R"svg(<circle cx="44" cy="44" r="18" fill="none" stroke="{m}" stroke-width="7"/><path d="M57 57L76 76" stroke="{m}" stroke-width="9" stroke-linecap="round"/>)svg",
};

// The search resumes behind the inserted text, so a replacement that contains `from`, such as "&"
// to "&amp;", is not expanded again. `from` must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The ampersand goes first; done last, it would turn "&lt;" into "&amp;lt;". Quotes are left
// alone, so the result suits element text, not attribute values.
std::string xmlEscaped(const std::string& text) {
  return replaceAll(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::size_t categoryIndex(const std::string& element) {
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    if (element == kCategories[i].element) return i;
  }
  // An unknown category is drawn as the first one instead of failing.
  return 0;
}

// Depends only on the category and id, so a game looks the same on every run. Later elements paint
// over earlier ones: gradient, dots, motif, then the dark strip at the bottom.
std::string thumbnailSvg(const ExtrasGame& game) {
  const std::size_t c = categoryIndex(game.category);
  const auto& palette = kPalettes[c];
  std::ostringstream svg;
  svg << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)svg"
      << R"svg(<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">)svg"
      << R"svg(<stop offset="0" stop-color=")svg" << kSkies[game.id % kSkies.size()]
      << R"svg("/><stop offset="0.55" stop-color=")svg" << palette[0]
      << R"svg("/><stop offset="1" stop-color=")svg" << palette[2]
      << R"svg("/></linearGradient></defs>)svg"
      << R"svg(<rect width="100" height="100" fill="url(#bg)"/>)svg";
  // Each game of a category gets its own scatter of dots, so the twelve tell apart.
  for (int i = 0; i < 5; ++i) {
    // The remainder keeps each centre within 8 to 91, and the radius is at most 5, so no dot
    // leaves the box. For id 101 and i = 0: x = 8 + 3737 % 84 = 49, y = 8 + 5353 % 84 = 69, radius
    // 3.
    const int x = 8 + (game.id * 37 + i * 23) % 84, y = 8 + (game.id * 53 + i * 31) % 84;
    svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << 2 + (game.id + i) % 4
        << "\" fill=\"" << palette[1] << "\" opacity=\"0.35\"/>";
  }
  svg << replaceAll(replaceAll(kMotifs[c], "{m}", palette[1]), "{a}", palette[2])
      << R"svg(<rect x="0" y="88" width="100" height="12" fill="#000" opacity="0.25"/>)svg"
      << "</svg>";
  return svg.str();
}

// The most ranges one request may ask for: a player's video asks for one at a time.
constexpr std::size_t kMostRanges = 4;

// Whether the byte ranges asked for are few enough and add up to no more than the `size` bytes
// they come from. Each range of a multi-range answer is a copy in memory: "bytes=0-,0-,..." with
// 400 ranges would have built 400 copies of the file.
bool rangesFit(const httplib::Ranges& ranges, std::size_t size) {
  if (ranges.size() > kMostRanges) return false;
  std::size_t total = 0;
  for (const auto& [first, last] : ranges) {
    // httplib's pairs: (-1, N) the last N bytes, (F, -1) from F to the end.
    const auto length = first < 0  ? static_cast<std::size_t>(last)
                        : last < 0 ? size - std::min(size, static_cast<std::size_t>(first))
                                   : static_cast<std::size_t>(last - first + 1);
    total += std::min(length, size);
    if (total > size) return false;
  }
  return true;
}

// Runs each connection on a thread of its own, at most kMostConnections at once (the accept
// loop waits for one to end beyond that). A pool of a dozen workers was held by as many
// clients trickling their header lines, and the probe got no answer for a minute.
class ConnectionThreads : public httplib::TaskQueue {
 public:
  static constexpr std::size_t kMostConnections = 256;

  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> connection) override {
    std::list<std::thread> ended;
    {
      std::unique_lock lock(mutex_);
      slotFree_.wait(lock, [this] { return live_ < kMostConnections; });
      ++live_;
      ended = takeEnded();
      threads_.emplace_back([this, connection = std::move(connection)] {
        connection();
        std::lock_guard done(mutex_);
        --live_;
        ended_.push_back(std::this_thread::get_id());
        slotFree_.notify_all();
      });
    }
    for (std::thread& thread : ended) thread.join();
  }

  void shutdown() override {
    std::list<std::thread> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(threads_);
      ended_.clear();
    }
    for (std::thread& thread : all) thread.join();
  }

 private:
  // The threads whose connection has ended, to be joined outside the lock.
  std::list<std::thread> takeEnded() {
    std::list<std::thread> ended;
    for (auto it = threads_.begin(); it != threads_.end();) {
      auto next = std::next(it);
      if (std::find(ended_.begin(), ended_.end(), it->get_id()) != ended_.end())
        ended.splice(ended.end(), threads_, it);
      it = next;
    }
    ended_.clear();
    return ended;
  }

  std::mutex mutex_;
  std::condition_variable slotFree_;
  std::size_t live_ = 0;
  std::list<std::thread> threads_;
  std::vector<std::thread::id> ended_;
};

}  // namespace

const std::vector<ExtrasGame>& extrasGames() {
  static const std::vector<ExtrasGame> games = [] {
    std::vector<ExtrasGame> all;
    // Ids run on across categories: 101 to 112 for the first, 113 to 124 for the second, up to
    // 148.
    int id = 101;
    for (const Category& c : kCategories) {
      for (const char* name : c.names) all.push_back({c.element, name, id++});
    }
    return all;
  }();
  return games;
}

// `base` must have no trailing slash, since the paths appended to it begin with one.
std::string extrasFeed(const std::string& base) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<games>\n";
  // Each category in two parts, as a feed may have it, and one element the game ignores.
  for (int half = 0; half < 2; ++half) {
    for (const Category& c : kCategories) {
      xml << "  <" << c.element << ">\n";
      for (const ExtrasGame& g : extrasGames()) {
        // Even ids go in the first round and odd ones in the second, so the first Escape_Game
        // block holds 102, 104 and so on to 112, and its second block 101 to 111.
        if (g.category != c.element || (g.id % 2) != half) continue;
        xml << "    <data>\n      <game_name>" << xmlEscaped(g.name) << "</game_name>\n"
            << "      <icon>" << base << "/thumbs/" << g.id << ".png</icon>\n"
            << "      <goole_play_link>" << base << "/store/" << g.id << "</goole_play_link>\n"
            << "      <id>" << g.id << "</id>\n    </data>\n";
      }
      xml << "  </" << c.element << ">\n";
    }
  }
  xml << "  <Board_Game>\n    <data><game_name>Not shown</game_name></data>\n  </Board_Game>\n";
  xml << "</games>\n";
  return xml.str();
}

// Returns an empty string when any step fails; the thumbnail route answers 404 for that.
std::string extrasThumbnail(const ExtrasGame& game) {
  const std::string svg = thumbnailSvg(game);
  // The stream reads straight from `svg` without copying it, so the string has to outlive the
  // load.
  SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, 100, 100) : nullptr;
  // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
  if (in) SDL_RWclose(in);
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine. The pitch is passed to the
  // encoder as well, because rows may be padded.
  SDL_Surface* rgba =
      surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(surface);
  if (!rgba) return {};
  std::string error;
  std::optional<std::string> png = platform::encodePng(
      {static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch}, error);
  SDL_FreeSurface(rgba);
  return png ? std::move(*png) : std::string();
}

ExtrasServer::ExtrasServer(std::filesystem::path video)
    : video_(std::move(video)), server_(std::make_unique<httplib::Server>()) {
  for (const ExtrasGame& g : extrasGames()) thumbnails_[g.id] = extrasThumbnail(g);
  guard();
  routes();
}

void ExtrasServer::guard() {
  httplib::Server& s = *server_;
  // No SO_REUSEPORT (httplib's default here): a second server on a taken port must fail to
  // bind rather than share the port in silence.
  s.set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socket_ = sock;
  });
  s.new_task_queue = [] { return new ConnectionThreads; };  // httplib owns and deletes it
  s.set_read_timeout(std::chrono::seconds(2));
  s.set_write_timeout(std::chrono::seconds(5));
  s.set_keep_alive_timeout(2);
  s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.ranges.size() <= kMostRanges) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 416;
    return httplib::Server::HandlerResponse::Handled;
  });
}

// A std::thread destroyed while still joinable ends the program, and the handlers use `this`, so
// the thread must be joined before the members go.
ExtrasServer::~ExtrasServer() {
  stop();
}

void ExtrasServer::routes() {
  httplib::Server& s = *server_;
  // The browser build's page, served from another origin, may read every answer.
  s.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  s.Get("/admin/new_xmlview.php", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(extrasFeed(base()), "application/xml");
  });
  s.Get("/admin/", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("page") != "counter") {
      res.status = 404;
      return;
    }
    long long id = 0;
    try {
      id = std::stoll(req.get_param_value("id"));
    } catch (const std::exception&) {
      id = -1;
    }
    int count = 0;
    {
      std::lock_guard lock(mutex_);
      count = ++counts_[id];
    }
    res.set_content("<html><body><h1>Counted</h1><p>Game " + std::to_string(id) + ": " +
                        std::to_string(count) + " taps</p></body></html>",
                    "text/html");
  });
  s.Get(R"(/thumbs/(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
    auto found = thumbnails_.find(std::atoi(req.matches[1].str().c_str()));
    if (found == thumbnails_.end() || found->second.empty()) {
      res.status = 404;
      return;
    }
    res.set_content(found->second, "image/png");
  });
  s.Get(R"(/store/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    const int id = std::atoi(req.matches[1].str().c_str());
    std::string name = "unknown game";
    for (const ExtrasGame& g : extrasGames()) {
      if (g.id == id) name = g.name;
    }
    res.set_content("<html><body><h1>" + xmlEscaped(name) +
                        "</h1><p>The store page of this made-up game.</p></body></html>",
                    "text/html");
  });
  s.Get("/amfphp/gateway.php", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  s.Get(R"(/v/([A-Za-z0-9_-]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(video_, ec);
    std::ifstream in(video_, std::ios::binary);
    if (ec || !in) {
      res.status = 404;
      return;
    }
    if (!rangesFit(req.ranges, size)) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    if (req.ranges.size() > 1) {
      // httplib builds a multi-range answer right only from content in memory: the file once,
      // and its ranges, which fit in the file's size.
      std::string bytes(size, '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(size));
      bytes.resize(static_cast<std::size_t>(in.gcount()));
      res.body = std::move(bytes);  // set_content would copy it
      res.set_header("Content-Type", "video/webm");
      return;
    }
    // Read from the file as it is sent, a piece at a time: the whole file or one range.
    auto file = std::make_shared<std::ifstream>(std::move(in));
    res.set_content_provider(
        size, "video/webm",
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          std::array<char, 64 * 1024> piece;
          file->clear();
          file->seekg(static_cast<std::streamoff>(offset));
          file->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
          const auto got = static_cast<std::size_t>(file->gcount());
          return got > 0 && sink.write(piece.data(), got);
        });
  });
}

int ExtrasServer::start(int port) {
  errno = 0;
  port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                    : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  // httplib listens with a queue of 5 connections not yet accepted; more are dropped and
  // retried a second later. Listening again on the bound socket lengthens the queue.
  if (port_ > 0) ::listen(socket_, kListenQueue);
  if (port_ <= 0) {
    listenError_ = errno == EADDRINUSE ? "the port is taken (is another server running there?)"
                   : errno != 0        ? std::strerror(errno)
                                       : "the address cannot be used";
    return port_ = 0;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

// Does nothing if the server never started or has already been stopped. The server must be told to
// stop before the join, which would otherwise wait forever.
void ExtrasServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

// Returns a copy made under the lock, so the caller can read it while requests go on counting.
std::map<long long, int> ExtrasServer::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

}  // namespace tools
