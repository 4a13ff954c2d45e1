// The FFmpeg video stream against a loopback server, through the loader and the decoder
// module built beside the tests: ready once the first picture is decoded, every picture in
// turn, seeking, broken or refused streams that fail without harm, and no module at all.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "platform/sdl/ffmpeg_module.hpp"
#include "platform/sdl/ffmpeg_stream.hpp"
#include "video_fixture.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Status = VideoStream::Status;

// Waits, as the game's frame ticks would, until the stream has left Opening.
Status settle(const FfmpegStream& stream, std::chrono::milliseconds limit = 10s) {
  // The steady clock is unaffected by wall-clock changes, and the deadline turns a hang into a
  // failed expectation. On a timeout the result is still Opening, so callers compare it with the
  // status they need.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (stream.status() == Status::Opening && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(2ms);
  return stream.status();
}

// Plays the stream to its end on a clock of 30 ticks a second (waiting while it buffers) and
// returns the red value of every picture shown.
std::vector<int> playToEnd(FfmpegStream& stream, double from = 0) {
  std::vector<int> reds;
  // A start of 0.5 s gives tick 15, so the first position asked for is the start itself.
  long tick = std::lround(from * 30);
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!stream.ended() && std::chrono::steady_clock::now() < end) {
    // showAt() returns true when it puts a different picture up, so a picture held over several
    // ticks is counted once. The value kept is the red byte of the top-left pixel.
    if (stream.showAt(static_cast<double>(tick) / 30)) reds.push_back(stream.shown()->rgba[0]);
    // Holding the tick while the stream buffers keeps the clock from running past pictures that
    // are still to come, which would then be missing from the list.
    if (!stream.buffering()) ++tick;
    std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 30));
  }
  return reds;
}

class FfmpegStreamTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test and destroys it after the body, so the server
  // outlives the streams that are local to the body.
  testing_support::VideoServer server;
};

TEST_F(FfmpegStreamTest, IsReadyWithItsFirstPictureAndShowsEveryPictureInTurn) {
  const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(server.url("/ok.webm"));
  // Asked before any showAt(): opening alone must put nothing on show, however fast the decoder
  // is.
  EXPECT_EQ(stream->shown(), nullptr);
  ASSERT_EQ(settle(*stream), Status::Ready) << stream->failure();
  // The tolerance is one and a half pictures at 30 a second.
  EXPECT_NEAR(stream->duration(), testing_support::kVideoPictures / 30.0, 0.05);
  ASSERT_TRUE(stream->showAt(0));
  EXPECT_EQ(stream->shown()->width, testing_support::kVideoW);
  EXPECT_EQ(stream->shown()->height, testing_support::kVideoH);
  EXPECT_FALSE(stream->showAt(0)) << "the same position shows the same picture";

  std::vector<int> reds = playToEnd(*stream);
  // The showAt(0) above already took the first picture, so playToEnd() does not report it. Its
  // nominal red of 0 goes in front so that index k is picture k again.
  reds.insert(reds.begin(), 0);
  ASSERT_EQ(reds.size(), std::size_t{testing_support::kVideoPictures});
  // Picture k is expected at red 8 * k, so an exact neighbour would be 8 away and outside the
  // tolerance of 6.
  for (int k = 0; k < testing_support::kVideoPictures; ++k)
    EXPECT_NEAR(reds[k], 8 * k, 6) << "picture " << k;  // VP8 is lossy
  EXPECT_TRUE(stream->ended());
}

TEST_F(FfmpegStreamTest, SeekingShowsThePictureAtTheNewPositionAndPlaysOnFromThere) {
  const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(server.url("/ok.webm"));
  ASSERT_EQ(settle(*stream), Status::Ready);
  stream->showAt(0);
  stream->seek(0.5);
  const auto end = std::chrono::steady_clock::now() + 5s;
  // The picture at the new position may not be decoded yet when seek() returns, so this polls
  // until showAt() reports a change.
  while (!stream->showAt(0.5) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(1ms);
  EXPECT_NEAR(stream->shown()->seconds, 0.5, 1.0 / 30 + 0.001);
  // At 30 pictures a second 0.5 s is picture 15, so its red should be near 120.
  EXPECT_NEAR(stream->shown()->rgba[0], 8 * 15, 6);
  // Pictures 0 to 15 are behind by now, and picture 15 is already on show, which leaves all but 16
  // to count.
  EXPECT_EQ(playToEnd(*stream, 0.5).size(), std::size_t{testing_support::kVideoPictures - 16});
  // After the end, a seek to the start plays it all again.
  stream->seek(0);
  // playToEnd() tests ended() before anything else, so the seek must have cleared it by the time
  // it returned; otherwise the list would be empty.
  EXPECT_EQ(playToEnd(*stream).size(), std::size_t{testing_support::kVideoPictures});
}

// Plays the stream as playToEnd() does until it ends or fails; the red of each picture shown.
std::vector<int> playUntilItStops(FfmpegStream& stream) {
  std::vector<int> reds;
  long tick = 0;
  const auto end = std::chrono::steady_clock::now() + 10s;
  // A stream that breaks off does not report ended(), so without the test for Failed this would
  // run until the deadline.
  while (!stream.ended() && stream.status() != Status::Failed &&
         std::chrono::steady_clock::now() < end) {
    if (stream.showAt(static_cast<double>(tick) / 30)) reds.push_back(stream.shown()->rgba[0]);
    if (!stream.buffering()) ++tick;
    std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 30));
  }
  return reds;
}

TEST_F(FfmpegStreamTest, AStreamCutShortPlaysWhatItHadThenBreaksOff) {
  const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(server.url("/cut.webm"));
  ASSERT_EQ(settle(*stream), Status::Ready) << stream->failure();
  std::vector<int> reds = playUntilItStops(*stream);
  EXPECT_EQ(stream->status(), Status::Failed) << "not an end: it broke off";
  EXPECT_EQ(stream->failureKind(), VideoStream::Failure::BrokeOff);
  EXPECT_FALSE(stream->ended());
  // A player holds its clock while buffering() is true, so a failed stream that still said so
  // would leave it waiting for good.
  EXPECT_FALSE(stream->buffering());
  // The lower bound shows that pictures received before the break were played, the upper one that
  // the cut really cost some.
  EXPECT_GT(reds.size(), 2u);
  EXPECT_LT(reds.size(), std::size_t{testing_support::kVideoPictures});
}

TEST_F(FfmpegStreamTest, AStreamOfEndlessJunkFailsOnceNoPictureCameForTheStallLimit) {
  FfmpegStreamOptions options;
  options.stallTimeoutMs = 400;
  const auto start = std::chrono::steady_clock::now();
  const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(server.url("/junk.webm"), options);
  // The result is ignored because junk may fail while opening or later. If it has already failed,
  // playUntilItStops() returns at once.
  settle(*stream);
  playUntilItStops(*stream);
  EXPECT_EQ(stream->status(), Status::Failed);
  EXPECT_NE(stream->failureKind(), VideoStream::Failure::None);
  EXPECT_NE(stream->failureKind(), VideoStream::Failure::Unreachable) << "the server answered";
  EXPECT_NE(stream->failure().find("no picture for too long"), std::string::npos)
      << stream->failure();
  // The span covers opening and playing together, so the 400 ms limit must take effect well before
  // the helpers' own 10 s deadlines.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(FfmpegStreamTest, BrokenMissingOrRefusedStreamsFailWithoutAPictureAndSayWhy) {
  using Failure = VideoStream::Failure;
  FfmpegStreamOptions options;
  options.stallTimeoutMs = 1000;
  // The kind separates a server that could not be reached from a source that cannot be played:
  // just the address where nothing listens is Unreachable, while bad answers and the two schemes
  // that are not http are Unplayable.
  const std::vector<std::pair<std::string, Failure>> cases = {
      {server.url("/garbage.webm"), Failure::Unplayable},
      {server.url("/noise.webm"), Failure::Unplayable},
      {server.url("/head.webm"), Failure::Unplayable},
      {server.url("/missing.webm"), Failure::Unplayable},
      {server.url("/to-file.webm"), Failure::Unplayable},
      {"file:///etc/passwd", Failure::Unplayable},
      {"javascript:alert(1)", Failure::Unplayable},
      {"http://127.0.0.1:1/nothing-listens.webm", Failure::Unreachable},
  };
  for (const auto& [url, why] : cases) {
    SCOPED_TRACE(url);
    const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(url, options);
    EXPECT_EQ(settle(*stream), Status::Failed);
    EXPECT_EQ(stream->failureKind(), why) << stream->failure();
    EXPECT_FALSE(stream->showAt(1));
    EXPECT_EQ(stream->shown(), nullptr);
    EXPECT_FALSE(stream->buffering());
    EXPECT_FALSE(stream->ended());
    stream->seek(0);  // asking a failed stream anything is harmless
  }
}

TEST_F(FfmpegStreamTest, LettingGoOfAStreamThatWaitsOnTheNetworkReturnsPromptly) {
  // A socket that listens but never answers: the stream waits for its header.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing the address leaves the port at 0, which asks the system for a free one; getsockname()
  // below reads back which it chose.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
  // The kernel completes connections into the backlog without accept(), so the client connects and
  // then waits for an answer.
  listen(fd, 4);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/v";
  const auto start = std::chrono::steady_clock::now();
  {
    const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(url);
    // This gives the stream time to reach its wait on the network, so that the destructor has a
    // blocked read to interrupt.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(stream->status(), Status::Opening);
  }
  // The stream is destroyed at the closing brace above, inside the timed span, so a destructor
  // that sat out a long network timeout would show here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // Closed after the stream has gone, since closing it earlier could end the wait by itself and
  // hide a slow destructor.
  close(fd);
}

TEST_F(FfmpegStreamTest, WhileItsModuleLoadsAStreamIsOpeningAndKeepsASeekAskedMeanwhile) {
  // The promise stays unfulfilled until the test chooses, which holds the module in its loading
  // state. The shared future lets two streams wait for the same one.
  std::promise<FfmpegModule> loading;
  const std::shared_future<FfmpegModule> module = loading.get_future().share();
  // Destroying this stream must not wait for the module: this same thread fulfils the promise
  // further down, so such a wait would be a deadlock.
  openFfmpegStream(module, server.url("/ok.webm"), {}).reset();  // let go of while loading
  const std::unique_ptr<FfmpegStream> stream = openFfmpegStream(module, server.url("/ok.webm"), {});
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(stream->status(), Status::Opening);
  EXPECT_FALSE(stream->showAt(0));
  EXPECT_FALSE(stream->buffering());
  stream->seek(0.5);

  // Nothing seeks again after this, so the picture near 0.5 s checked below has to come from the
  // position asked for during loading.
  loading.set_value(loadFfmpegModule(ffmpegModuleCandidates()));
  ASSERT_EQ(settle(*stream), Status::Ready) << stream->failure();
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!stream->showAt(0.5) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(1ms);
  ASSERT_NE(stream->shown(), nullptr);
  EXPECT_NEAR(stream->shown()->seconds, 0.5, 1.0 / 30 + 0.001);
}

TEST(FfmpegModuleTest, WithoutAUsableDecoderModuleAStreamFailsAndSaysWhy) {
  // Nothing at the path, a library that is not the decoder, and a decoder of another version
  // (whose open would abort).
  for (const char* module :
       {"/nonexistent/libtd_ffmpeg_video.so", "libc.so.6", TD_STALE_FFMPEG_MODULE}) {
    const FfmpegModule loaded = loadFfmpegModule({module});
    EXPECT_EQ(loaded.entry, nullptr) << module;
    const std::unique_ptr<FfmpegStream> stream =
        openFfmpegStream(loaded, "http://127.0.0.1:1/walkthrough.webm", {});
    // No settle() is needed, because with a module already known to be unusable the stream has
    // failed by the time it is returned.
    EXPECT_EQ(stream->status(), Status::Failed) << module;
    EXPECT_NE(stream->failure().find("the video decoder could not be loaded: "), std::string::npos)
        << stream->failure();
    EXPECT_NE(stream->failure().find(module), std::string::npos) << stream->failure();
    EXPECT_FALSE(stream->showAt(1));
    EXPECT_EQ(stream->shown(), nullptr);
    stream->seek(0);
  }
}

TEST(FfmpegModuleTest, IsLookedForBesideTheProgramAndWhereTheGameInstallsIt) {
  const std::vector<std::filesystem::path> candidates = ffmpegModuleCandidates();
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].filename(), kFfmpegModuleFile);
  EXPECT_TRUE(std::filesystem::exists(candidates[0])) << "built beside the tests";
  // Paths compare element by element without being normalised, so the ".." has to appear literally
  // in the candidate.
  EXPECT_EQ(candidates[1].parent_path(),
            candidates[0].parent_path() / ".." / "lib" / "thirteen-doors");
  EXPECT_NE(loadFfmpegModule(candidates).entry, nullptr) << loadFfmpegModule(candidates).failure;
  // Order matters here: the stale module comes first, so a loader that gave up at its first
  // refusal would return no entry.
  EXPECT_NE(loadFfmpegModule({TD_STALE_FFMPEG_MODULE, candidates[0]}).entry, nullptr)
      << "a refused module leaves the next one to try";
}

}  // namespace
}  // namespace platform
