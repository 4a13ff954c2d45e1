// The runtime's use of the platform services: opening addresses and HTTP requests.

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

constexpr const char* kLibrary = R"({"symbols": [{"name": "Box", "frames": 1}]})";

// Checks both the result and what reached the system: an accepted address is passed on unchanged,
// capitals included, and a refused one causes no call.
TEST(EngineOpenUrl, PassesWebAddressesToTheSystemAndRefusesEverythingElse) {
  struct Row {
    std::string url;
    bool opened;
  };
  // Accepted are http and https in any letter case with something after the slashes. Spaces and
  // control characters are refused wherever they stand. The row with a zero byte gives its length,
  // 20 + 2 = 22, because a string built from the bare literal would end before that byte and be a
  // valid address.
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
  e.http.answer("https://a.test/ok", 200, "feed");
  e.http.fail("https://a.test/down", "refused");
  // Both answers are already queued, yet nothing has run: callbacks wait for the poll that comes
  // with the next advance of time.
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
  // Read while the request is pending: cancelling erases it from the fake, and pendingId would
  // then return 0.
  auto platformId = e.http.pendingId("https://a.test/slow");
  // 499 ms is one short of the limit and must stay silent; the next millisecond reaches 500
  // exactly and fails the request.
  e.wait(499);
  EXPECT_TRUE(trace.seen.empty());
  e.wait(1);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"failed timed out"}));
  EXPECT_EQ(e.http.cancelled, (std::vector<platform::Http::RequestId>{platformId}));
  // The fake has no pending request left for this address, so the late answer finds nobody to
  // call.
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
  // The runtime's request id and the platform's are separate numbers; the fake records the
  // platform's, so that is the one to compare.
  auto platformId = e.http.pendingId("https://a.test/x");
  e.rt.cancelRequest(id);
  EXPECT_EQ(e.http.cancelled, (std::vector<platform::Http::RequestId>{platformId}));
  e.http.answer("https://a.test/x", 200, "");
  // Goes well past the 100 ms timeout, so neither the answer nor the timer can still be on its way
  // when ran is checked.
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
  e.http.answer("https://a.test/pic.png", 200, "not a png");
  e.wait(1);
  // failure tells three outcomes apart: empty if no callback ran, "decoded?" if the picture was
  // accepted, and any other text for the expected failure.
  EXPECT_FALSE(failure.empty());
  EXPECT_NE(failure, "decoded?");
}

// A decoder that finishes a picture only when the test says so, as a slow one would.
class HeldDecoder : public platform::ImageDecoder {
 public:
  // Ignores the bytes and the size limit and only keeps the callback. Ids count up from 1 in the
  // order of the calls, which the tests rely on when they name a job.
  JobId decode(std::string, int, Done done) override {
    jobs[next] = std::move(done);
    return next++;
  }
  void cancel(JobId id) override { jobs.erase(id); }
  // A held job counts as busy even before finish() is called for it.
  bool busy() const override { return !finished.empty() || !jobs.empty(); }
  void poll() override {
    // The list is emptied before the loop, so a finish() called from a callback waits for the next
    // poll instead of changing the list being walked.
    for (JobId id : std::exchange(finished, {})) {
      auto found = jobs.find(id);
      // A job may be cancelled before or after finish() names it; either way its id is passed
      // over.
      if (found == jobs.end()) continue;
      // The callback is taken out and the job erased before the call, so the callback can start or
      // cancel jobs freely.
      Done done = std::move(found->second);
      jobs.erase(found);
      // The image id is 100 plus the job id, so job 1 yields 101 and a test can tell which job a
      // picture came from.
      done(platform::DecodedImage{static_cast<platform::ImageId>(100 + id), 16, 16});
    }
  }
  void release(platform::ImageId id) override { released.push_back(id); }
  void finish(JobId id) { finished.push_back(id); }

  std::map<JobId, Done> jobs;
  std::vector<JobId> finished;
  std::vector<platform::ImageId> released;
  JobId next = 1;
};

const std::string kTinyGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00"
    "\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    35);

TEST(EngineImages, APictureIsDecodedAwayFromTheFramesAndArrivesBetweenThem) {
  Engine e{kLibrary};
  HeldDecoder decoder;
  e.rt.setImageDecoder(&decoder);
  int frames = 0;
  // At 30 a second, 15 frames take 500 ms; the waits of 1 and 500 ms below cover that.
  e.rt.every(nullptr, 1000.0 / 30, [&] { ++frames; });
  Trace trace;
  e.rt.loadImage(
      nullptr, "https://a.test/a.gif", {},
      [&](const LoadedImage& l) { trace("arrived " + std::to_string(l.image)); },
      [&](const std::string& why) { trace("failed " + why); });
  e.http.answer("https://a.test/a.gif", 200, kTinyGif);
  e.wait(1);
  ASSERT_EQ(decoder.jobs.size(), 1u) << "the bytes went to the decoder";
  e.wait(500);
  EXPECT_GE(frames, 15) << "the game goes on while it decodes";
  EXPECT_TRUE(trace.seen.empty());
  ASSERT_TRUE(e.rt.nextWake()) << "the game looks for the picture again";
  // This only marks the job as done; the picture is delivered during the following wait.
  decoder.finish(1);
  e.wait(1);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"arrived 101"}));
}

// The two cases end differently. Job 1 loses its owner but is decoded to the end, and its image is
// then released; job 2 is cancelled, so the decoder drops it and no image is made.
TEST(EngineImages, APictureForAnOwnerThatWentOrARequestCancelledIsLetGoOf) {
  Engine e{kLibrary};
  HeldDecoder decoder;
  e.rt.setImageDecoder(&decoder);
  Clip& owner = e.add("Box", "owner");
  bool heard = false;
  auto hear = [&](const LoadedImage&) { heard = true; };
  // A failure counts as being heard too: neither callback may run for either request.
  auto fail = [&](const std::string&) { heard = true; };
  e.rt.loadImage(&owner, "https://a.test/1.gif", {}, hear, fail);
  const auto cancelled = e.rt.loadImage(nullptr, "https://a.test/2.gif", {}, hear, fail);
  e.http.answer("https://a.test/1.gif", 200, kTinyGif);
  e.http.answer("https://a.test/2.gif", 200, kTinyGif);
  e.wait(1);
  ASSERT_EQ(decoder.jobs.size(), 2u);
  e.rt.asEvent([&] { e.rt.stage().removeChild(owner); });
  e.rt.cancelRequest(cancelled);
  EXPECT_EQ(decoder.jobs.size(), 1u) << "the cancelled one is not decoded on";
  decoder.finish(1);
  decoder.finish(2);
  e.wait(1);
  EXPECT_FALSE(heard);
  // Nobody received image 101, so the runtime has to give it back itself or it would stay held.
  // There is no 102, as job 2 was gone before it could finish.
  EXPECT_EQ(decoder.released, (std::vector<platform::ImageId>{101}));
}

TEST(EngineImages, PicturesLargerThanAskedAreRefusedBeforeDecoding) {
  Engine e{kLibrary};
  HeldDecoder decoder;
  e.rt.setImageDecoder(&decoder);
  // The screen is 1 x 1; the image in it says 30000 x 30000.
  std::string huge = kTinyGif;
  // Each size is stored low byte first: 0x75 * 256 + 0x30 = 30000. The screen size stays small and
  // would pass the limit of 512, so the refusal has to come from the size of the image inside.
  huge[24] = huge[26] = '\x30', huge[25] = huge[27] = '\x75';
  std::string failure;
  e.rt.loadImage(
      nullptr, "https://a.test/huge.gif", {512, 0}, [&](const LoadedImage&) {},
      [&](const std::string& why) { failure = why; });
  e.http.answer("https://a.test/huge.gif", 200, huge);
  e.wait(1);
  EXPECT_EQ(failure, "not a usable image");
  EXPECT_TRUE(decoder.jobs.empty());
}

}  // namespace
}  // namespace engine::testing
