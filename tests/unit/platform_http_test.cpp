// CurlHttp against servers on the loopback interface, started by the tests.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/sdl/curl_http.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Both callbacks add to calls, so a request answered twice, or both done and failed, shows up as a
// count other than 1.
struct Outcome {
  int calls = 0;
  bool done = false;
  HttpResponse response;
  std::string reason;
};

// The callbacks keep a reference to out, so it must outlive the request or the request must be
// cancelled first.
Http::RequestId fetch(Http& http, const std::string& url, Outcome& out) {
  return http.get(
      url,
      [&out](const HttpResponse& r) {
        ++out.calls;
        out.done = true;
        out.response = r;
      },
      [&out](const std::string& reason) {
        ++out.calls;
        out.reason = reason;
      });
}

// Polls as the main loop would until nothing is pending (a real network needs real time).
void pollUntilIdle(CurlHttp& http, std::chrono::milliseconds limit = 5s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Running into the limit is not reported here; the caller sees it as a missing call in its
  // Outcome.
  while (http.busy() && std::chrono::steady_clock::now() < end) {
    http.poll();
    std::this_thread::sleep_for(1ms);
  }
}

// A listening socket that never accepts: connections complete, nothing is ever answered.
// Closed at once, its port is one where nothing listens.
class RawSocket {
 public:
  RawSocket() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    // The port is left at 0, which lets the system pick a free one; getsockname() then reads back
    // which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
    // The kernel completes up to a backlog's worth of connections by itself, so a client connects
    // although accept() is never called.
    listen(fd_, 4);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~RawSocket() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close() do nothing. Without it the destructor, running after an explicit
    // close, could close a descriptor that has since been given to something else.
    fd_ = -1;
  }
  // The port is remembered after close(), so a closed socket still yields the address to be
  // refused at.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

// Shared by the server's oversized answers and the client's limit, so the two cannot drift apart.
constexpr std::size_t kLimit = 1024;

class PlatformCurlHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    // The length is announced in the header here: 4 * 1024 = 4096 bytes, four times the limit.
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4 * kLimit, 'x'), "text/plain");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // A chunked answer announces no total length, so the client can only notice the excess while
      // receiving. Two pieces of 512 bytes just fill the 1024 allowed, and the third goes over.
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string piece(kLimit / 2, 'x');
        for (int i = 0; i < 8; ++i) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    server_.Get("/to-ok",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // The first address is plain http, so this one is caught only if the scheme is checked again
    // on each redirect.
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The socket already listens; connections wait in its backlog until the thread accepts.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the server runs, so TearDown must not reach it before then.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }

  void TearDown() override {
    // Must come before join(): the thread sits in listen_after_bind() until the server is stopped,
    // and joining first would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

struct Case {
  const char* path;
  bool done;
  int status;
  const char* text;  // in the body when done, in the reason when failed
};

TEST_F(PlatformCurlHttp, AnyResponseIsDoneTransportProblemsFail) {
  const Case cases[] = {
      {"/ok", true, 200, "hello"},
      {"/missing", true, 404, "nope"},
      {"/agent", true, 200, "ThirteenDoors/1.0"},
      {"/to-ok", true, 200, "hello"},
      {"/big", false, 0, "larger than 1024"},
      {"/big-chunked", false, 0, "larger than 1024"},
      {"/to-file", false, 0, "file"},
      {"/loop", false, 0, "redirects"},
  };
  CurlHttpOptions options;
  options.maxBodyBytes = kLimit;
  // One client serves all the rows in turn, so a failed or cut-off transfer must leave it fit for
  // the next request.
  CurlHttp http(options);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome out;
    fetch(http, url(c.path), out);
    pollUntilIdle(http);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.done, c.done) << out.reason;
    if (c.done) {
      EXPECT_EQ(out.response.status, c.status);
      EXPECT_EQ(out.response.body, c.text);
    } else {
      // Only a telling part of the reason is compared, as the full wording may differ between curl
      // versions.
      EXPECT_NE(out.reason.find(c.text), std::string::npos) << out.reason;
    }
  }
}

// A refused address is reported like any other failure, through one call of the failed callback
// with a reason, and not by get() itself.
TEST_F(PlatformCurlHttp, OnlyHttpSchemesAreFetched) {
  CurlHttp http;
  for (const char* u :
       {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url at all"}) {
    SCOPED_TRACE(u);
    Outcome out;
    fetch(http, u, out);
    pollUntilIdle(http);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(out.reason.empty());
  }
}

TEST_F(PlatformCurlHttp, RefusedAndSilentServersFail) {
  CurlHttpOptions shortWait;
  // Both limits are far below the 5 s of pollUntilIdle(), so the client gives up first and its own
  // reason is what gets checked.
  shortWait.connectTimeoutMs = 300;
  shortWait.totalTimeoutMs = 300;
  CurlHttp http(shortWait);

  RawSocket refused;
  refused.close();
  Outcome refusal;
  fetch(http, refused.url(), refusal);

  RawSocket silent;
  Outcome silence;
  // The connection itself succeeds here, so it is the total time limit that has to end this
  // request.
  fetch(http, silent.url(), silence);

  pollUntilIdle(http);
  EXPECT_EQ(refusal.calls, 1);
  EXPECT_FALSE(refusal.done);
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_NE(refusal.reason.find("onnect"), std::string::npos) << refusal.reason;
  EXPECT_EQ(silence.calls, 1);
  EXPECT_FALSE(silence.done);
  EXPECT_NE(silence.reason.find("timed out"), std::string::npos) << silence.reason;
}

TEST_F(PlatformCurlHttp, NothingIsDeliveredOutsidePoll) {
  CurlHttp http;
  Outcome out;
  fetch(http, "file:///etc/passwd", out);  // fails as soon as curl looks at it
  // Both requests report to the same Outcome, hence the 2 calls expected at the end: one failure
  // and one response.
  fetch(http, url("/ok"), out);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(out.calls, 0);
  EXPECT_TRUE(http.busy());
  pollUntilIdle(http);
  EXPECT_EQ(out.calls, 2);
  EXPECT_FALSE(http.busy());
}

TEST_F(PlatformCurlHttp, CancelledRequestsNeverCallBack) {
  CurlHttp http;
  RawSocket silent;
  Outcome early, inFlight;
  // Cancelled before any poll, while the request below is polled a few times first so that the
  // cancel meets a transfer under way.
  http.cancel(fetch(http, url("/ok"), early));
  const auto id = fetch(http, silent.url(), inFlight);
  for (int i = 0; i < 5; ++i) http.poll();
  http.cancel(id);
  http.cancel(id);     // twice is harmless
  http.cancel(12345);  // so is an id never handed out
  EXPECT_FALSE(http.busy());
  pollUntilIdle(http, 50ms);
  EXPECT_EQ(early.calls + inFlight.calls, 0);
}

// Two requests finish in the same poll; the first one's callback cancels the second and
// starts a third, which must wait for the next poll.
TEST_F(PlatformCurlHttp, CallbacksMayCancelAndStartRequests) {
  CurlHttp http;
  Outcome second, third;
  Http::RequestId secondId = 0;
  int firstCalls = 0;
  // The file scheme is refused without any network, which is what lets both requests finish within
  // one poll.
  http.get(
      "file:///a", [](const HttpResponse&) {},
      [&](const std::string&) {
        ++firstCalls;
        http.cancel(secondId);
        fetch(http, "file:///c", third);
      });
  // The id is stored before the first poll, so the callback above, which holds secondId by
  // reference, cancels the right request.
  secondId = fetch(http, "file:///b", second);
  http.poll();
  EXPECT_EQ(firstCalls, 1);
  // The second request had failed in that poll as well, so cancel() must also drop a result that
  // is ready but not yet delivered.
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(third.calls, 0);
  pollUntilIdle(http);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(third.calls, 1);
}

}  // namespace
}  // namespace platform
