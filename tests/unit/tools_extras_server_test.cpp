// The local extras server: what it serves is what the game reads.

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "extras.hpp"
#include "online/feed.hpp"
#include "platform/image_size.hpp"
#include "temp_dir.hpp"

namespace tools {
namespace {

TEST(ExtrasServer, ServesAFeedOfTenOrMoreGamesPerCategoryWithThumbnailsCountsAndTheVideo) {
  const auto video = testing_support::uniqueTempPath("extras") += ".webm";
  // The temporary stream closes at the end of this statement, so all 5000 bytes are written before
  // the server starts.
  std::ofstream(video, std::ios::binary) << std::string(5000, 'v');
  ExtrasServer server(video);
  ASSERT_NE(server.start(), 0);
  httplib::Client client(server.base());

  auto feed = client.Get("/admin/new_xmlview.php");
  ASSERT_TRUE(feed);
  for (std::string_view category : online::kCategories) {
    auto records = online::readFeed(feed->body, category);
    ASSERT_TRUE(records) << category;
    EXPECT_GE(records->size(), 10u) << category;
    for (const online::GameRecord& r : *records) {
      // The icon must begin with the server's own base address, which the next line cuts off to
      // leave the path for the client.
      ASSERT_EQ(r.icon.rfind(server.base(), 0), 0u) << r.icon;
      auto picture = client.Get(r.icon.substr(server.base().size()));
      ASSERT_TRUE(picture && picture->status == 200) << r.icon;
      auto* bytes = reinterpret_cast<const std::byte*>(picture->body.data());
      auto size = platform::imageSize({bytes, picture->body.size()});
      ASSERT_TRUE(size) << r.icon;
      EXPECT_EQ(size->width, 100);
      EXPECT_EQ(size->height, 100);
      EXPECT_NE(online::counterNumber(r.id), 0) << r.game_name;
    }
  }

  client.Get("/admin/?page=counter&id=104");
  client.Get("/admin/?page=counter&id=104");
  client.Get("/admin/?page=counter&id=");
  // The empty id is counted under -1. Comparing the whole map also shows that fetching the feed
  // and pictures counted nothing.
  EXPECT_EQ(server.counts(), (std::map<long long, int>{{-1, 1}, {104, 2}}));

  auto part = client.Get("/v/anything", {{"Range", "bytes=100-199"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  // Both ends of a byte range are included, so 100-199 is 100 bytes.
  EXPECT_EQ(part->body, std::string(100, 'v'));
  server.stop();
  std::filesystem::remove(video);
}

// Each range of a multi-range answer is a copy of its bytes in memory: 400 ranges of the whole
// video built 400 copies (12.7 GB for the real one). A few that fit the file are served.
TEST(ExtrasServer, RangesThatWouldCopyTheVideoManyTimesAreRefused) {
  const auto video = testing_support::uniqueTempPath("extras") += ".webm";
  std::string bytes;
  for (int i = 0; i < 100'000; ++i) bytes += static_cast<char>('a' + i % 26);
  std::ofstream(video, std::ios::binary) << bytes;
  ExtrasServer server(video);
  ASSERT_NE(server.start(), 0);
  httplib::Client client(server.base());
  std::string many = "bytes=0-";
  for (int i = 1; i < 400; ++i) many += ",0-";
  struct Case {
    std::string range;
    int status;
  };
  const Case cases[] = {
      {many, 416},
      {"bytes=0-,0-", 416},                        // twice the file
      {"bytes=0-59999,40000-", 416},               // overlapping: more than the file
      {"bytes=0-9,20-29,40-49,60-69,80-89", 416},  // five ranges
      {"bytes=0-9,20-29,40-49,99990-", 206},
      {"bytes=-100", 206},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range.substr(0, 40));
    auto answer = client.Get("/v/walkthrough", {{"Range", c.range}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    if (c.status == 416) {
      EXPECT_LT(answer->body.size(), 1000u);
    } else {
      EXPECT_NE(answer->body.find(bytes.substr(99'990)), std::string::npos);
    }
  }
  server.stop();
  std::filesystem::remove(video);
}

// A raw connection to the server that sends a request line and then one header line every
// 200 ms, never ending its request, for as long as it lives.
class Trickler {
 public:
  explicit Trickler(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    send("GET /amfphp/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  ~Trickler() { ::close(socket_); }
  bool connected() const { return connected_; }
  void send(std::string_view text) {
    (void)::send(socket_, text.data(), text.size(), MSG_NOSIGNAL);
  }

 private:
  int socket_ = -1;
  bool connected_ = false;
};

// A hundred clients that trickle their header lines held every worker of a pool of a dozen:
// the probe had no answer for a minute. Each connection now has its own thread.
TEST(ExtrasServer, TricklingClientsLeaveTheProbeItsAnswer) {
  ExtrasServer server(testing_support::uniqueTempPath("extras_none") += ".webm");
  const int port = server.start();
  ASSERT_NE(port, 0);
  std::vector<std::unique_ptr<Trickler>> tricklers;
  for (int i = 0; i < 100; ++i) {
    tricklers.push_back(std::make_unique<Trickler>(port));
    ASSERT_TRUE(tricklers.back()->connected());
  }
  std::atomic<bool> done = false;
  std::thread trickle([&] {
    while (!done) {
      for (auto& t : tricklers) t->send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  httplib::Client client(server.base());
  client.set_read_timeout(std::chrono::seconds(10));  // the old pool never answered
  auto probe = client.Get("/amfphp/gateway.php");
  done = true;
  trickle.join();
  tricklers.clear();
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->body, "ok");
  server.stop();
}

// A second server on a port that is taken fails to start and says why, where it shared the
// port in silence (and answered no one).
TEST(ExtrasServer, APortAlreadyTakenIsRefused) {
  ExtrasServer first("none.webm");
  const int port = first.start();
  ASSERT_NE(port, 0);
  ExtrasServer second("none.webm");
  EXPECT_EQ(second.start(port), 0);
  EXPECT_NE(second.listenError().find("taken"), std::string::npos) << second.listenError();
  first.stop();
}

// A page of another origin (the browser build on its own port) reads the feed, the thumbnails
// and the probe's answer only when each says that any origin may.
TEST(ExtrasServer, LetsAPageOfAnyOriginReadWhatItServes) {
  ExtrasServer server(testing_support::uniqueTempPath("extras-cors") += ".webm");
  ASSERT_NE(server.start(), 0);
  httplib::Client client(server.base());
  for (const char* path : {"/admin/new_xmlview.php", "/thumbs/101.png", "/amfphp/gateway.php"}) {
    auto answer = client.Get(path, {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << path;
  }
  server.stop();
}

}  // namespace
}  // namespace tools
