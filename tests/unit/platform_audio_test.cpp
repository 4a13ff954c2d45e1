// SdlAudio on SDL's dummy audio driver (real mixing, no sound card), and with no driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/sdl/sdl_audio.hpp"

namespace platform {
namespace {

// Plays a generated half-second WAV through SdlAudio and checks the channels it hands out, their
// volumes and the stop calls. The fixture writes the file before each test and removes it
// afterwards. Each test sets SDL's driver hint before it builds SdlAudio, since the device is
// expected to be there, or missing, right after construction. This rate feeds both the header and
// the sample count, so the two agree.
constexpr int kRate = 44100;

// Writes the lowest byte first, as WAV requires, whatever the host's byte order: 44100 is 0xAC44
// and goes out as 44 AC 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xFF));
}
void put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

// Half a second of 16-bit stereo silence: its length is what the tests depend on.
void writeHalfSecondWav(const std::filesystem::path& path) {
  // 22050 frames of 4 bytes, two channels of two bytes each, make 88200 bytes.
  const std::uint32_t frames = kRate / 2, bytes = frames * 4;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, 88236
  // here.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (std::uint32_t i = 0; i < bytes; ++i) out.put(0);
}

class PlatformSdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    writeHalfSecondWav(dir_ / "tone.wav");
  }
  void TearDown() override {
    // The hint is global to the process, so it is cleared lest it choose the driver for a later
    // test.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_ = testing_support::uniqueTempPath("platform_sdl_audio");
};

TEST_F(PlatformSdlAudio, PlaysKnownSoundsFromAnOffsetWithinThem) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlAudio audio(dir_.string());
  ASSERT_TRUE(audio.hasDevice());
  struct Case {
    std::string id;
    double startMs;
    std::int64_t loops;
    bool plays;
  };
  // The sound lasts 500 ms, so a start at 400 plays and one at 600 does not. The last id leads out
  // of the directory and back to the real tone.wav, so its refusal cannot be put down to a missing
  // file.
  const Case cases[] = {
      {"tone", 0, 0, true},
      {"tone", 400, 0, true},
      {"tone", 400, Audio::kForever, true},
      {"tone", 600, 0, false},
      {"tone", 5, 3, true},
      {"thunder", 0, 0, false},
      {"../" + dir_.filename().string() + "/tone", 0, 0, false},
  };
  std::set<Audio::Channel> channels;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " from " + std::to_string(c.startMs));
    const auto channel = audio.play(c.id, c.startMs, c.loops, 0.5);
    EXPECT_EQ(channel != Audio::kNoChannel, c.plays);
    if (channel != Audio::kNoChannel) {
      EXPECT_TRUE(channels.insert(channel).second) << "channel ids are never reused";
    }
    // Also runs with kNoChannel after a refused sound, which must do no harm.
    audio.setVolume(channel, 0.2);
  }
  audio.stopAll();
}

TEST_F(PlatformSdlAudio, RunsOutOfChannelsThenRecoversAfterStopAll) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlAudio audio(dir_.string());
  ASSERT_TRUE(audio.hasDevice());
  // Endless loops keep every channel busy, so none comes free by itself before the 33rd request.
  for (int i = 0; i < 32; ++i) {
    ASSERT_NE(audio.play("tone", 0, Audio::kForever, 1.0), Audio::kNoChannel) << i;
  }
  EXPECT_EQ(audio.play("tone", 0, 0, 1.0), Audio::kNoChannel);
  audio.stopAll();
  EXPECT_NE(audio.play("tone", 0, 0, 1.0), Audio::kNoChannel);
}

TEST_F(PlatformSdlAudio, StopsOneChannelAndLeavesTheOthers) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SdlAudio audio(dir_.string());
  ASSERT_TRUE(audio.hasDevice());
  const auto first = audio.play("tone", 0, Audio::kForever, 0.5);
  const auto second = audio.play("tone", 0, Audio::kForever, 0.25);
  audio.stop(first);
  // Stopping a channel twice must be harmless and must not touch the second one.
  audio.stop(first);
  audio.stop(12345);  // never handed out
  EXPECT_EQ(audio.volume(first), 0) << "no longer plays";
  EXPECT_EQ(audio.volume(second), 0.25);
  audio.stopAll();
}

TEST_F(PlatformSdlAudio, WithoutADeviceEverythingIsSilent) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  SdlAudio audio(dir_.string());
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.play("tone", 0, 0, 1.0), Audio::kNoChannel);
  // No channel was handed out, so these calls name one that does not exist and must simply return.
  audio.setVolume(1, 0.5);
  audio.stop(1);
  audio.stopAll();
}

}  // namespace
}  // namespace platform
