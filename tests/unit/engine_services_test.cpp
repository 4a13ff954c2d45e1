// The runtime's use of the platform services: opening addresses and HTTP requests.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

constexpr const char* kLibrary = R"({"symbols": [{"name": "Box", "frames": 1}]})";

TEST(EngineOpenUrl, PassesWebAddressesToTheSystemAndRefusesEverythingElse) {
  struct Row {
    std::string url;
    bool opened;
  };
  // The scheme may be in either case, but spaces, control characters and a missing host are
  // refused. The row with a NUL gives its length, 20 characters of address plus 2, because a plain
  // literal would end at the NUL and leave a valid address.
  const std::vector<Row> rows = {
      {"https://example.com/game?id=13", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {" https://example.com", false},
      {"https://", false},
      {"", false},
  };
  for (const Row& row : rows) {
    Engine e{kLibrary};
    EXPECT_EQ(e.rt.openUrl(row.url), row.opened) << row.url;
    // An accepted address must arrive unchanged, capitals included, and a refused one must not
    // arrive at all.
    EXPECT_EQ(e.system.opened,
              row.opened ? std::vector<std::string>{row.url} : std::vector<std::string>{})
        << row.url;
  }
}

TEST(EngineHttp, AnswersArriveOnTheClockNeverInsideTheRequest) {
  Engine e{kLibrary};
  Trace trace;
  e.rt.httpGet(
      nullptr, "https://a.test/ok",
      [&](const platform::HttpResponse& r) {
        trace("done " + std::to_string(r.status) + " " + r.body);
      },
      [&](const std::string& why) { trace("failed " + why); });
  e.rt.httpGet(
      nullptr, "https://a.test/down", [&](const platform::HttpResponse&) { trace("done?"); },
      [&](const std::string& why) { trace("failed " + why); });
  // Both outcomes are known here, yet no callback may run until the clock moves.
  e.http.answer("https://a.test/ok", 200, "feed");
  e.http.fail("https://a.test/down", "refused");
  EXPECT_TRUE(trace.seen.empty());
  e.wait(1);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"done 200 feed", "failed refused"}));
}

TEST(EngineHttp, ATimeoutFailsTheRequestOnceAndCancelsIt) {
  Engine e{kLibrary};
  Trace trace;
  e.rt.httpGet(
      nullptr, "https://a.test/slow", [&](const platform::HttpResponse&) { trace("done"); },
      [&](const std::string& why) { trace("failed " + why); }, {platform::millis(500)});
  auto platformId = e.http.pendingId("https://a.test/slow");
  // The limit is 500 ms: at 499 nothing has happened, and one more millisecond fails the request.
  e.wait(499);
  EXPECT_TRUE(trace.seen.empty());
  e.wait(1);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"failed timed out"}));
  EXPECT_EQ(e.http.cancelled, (std::vector<platform::Http::RequestId>{platformId}));
  // An answer after the timeout must add neither a success nor a second failure.
  e.http.answer("https://a.test/slow", 200, "too late");
  e.wait(10);
  EXPECT_EQ(trace.seen.size(), 1u);
}

TEST(EngineHttp, ACancelledRequestRunsNoCallback) {
  Engine e{kLibrary};
  bool ran = false;
  auto id = e.rt.httpGet(
      nullptr, "https://a.test/x", [&](const platform::HttpResponse&) { ran = true; },
      [&](const std::string&) { ran = true; }, {platform::millis(100)});
  auto platformId = e.http.pendingId("https://a.test/x");
  // The runtime's own id goes in, while the platform is told to cancel by the id it gave out.
  e.rt.cancelRequest(id);
  EXPECT_EQ(e.http.cancelled, (std::vector<platform::Http::RequestId>{platformId}));
  e.http.answer("https://a.test/x", 200, "");
  // Well past the 100 ms timeout, which must not report a failure for a cancelled request.
  e.wait(1000);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(e.rt.nextWake()) << "its timeout went with it";
}

TEST(EngineHttp, AnImageThatCannotBeDecodedFails) {
  Engine e{kLibrary};
  std::string failure;
  e.rt.loadImage(
      nullptr, "https://a.test/pic.png", [&](platform::ImageId) { failure = "decoded?"; },
      [&](const std::string& why) { failure = why; });
  // The download itself succeeds with status 200, so the failure can only come from decoding the
  // body.
  e.http.answer("https://a.test/pic.png", 200, "not a png");
  e.wait(1);
  EXPECT_FALSE(failure.empty());
  EXPECT_NE(failure, "decoded?");
}

}  // namespace
}  // namespace engine::testing
