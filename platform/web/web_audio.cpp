/*
 * Loads WAV files, hands their samples to the page and keeps a record of the sounds started there.
 * A play finds or loads the page's buffer, drops the records of ended sounds, checks the limit,
 * starts the sound under a new channel number, then records and logs it. Later calls look that
 * number up and ask the page whether it still plays, which is how this side learns that a sound
 * has ended. Without an audio context play() returns at its first test, so nothing is ever
 * recorded.
 */
#include "platform/web/web_audio.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <vector>

namespace platform {

namespace {

// As many sounds at once as the desktop's mixer has channels.
constexpr std::size_t kMostAtOnce = 32;

EM_JS(int, td_audio_open, (), { return tdPage.audio.open() ? 1 : 0; });
EM_JS(void, td_audio_close, (), { tdPage.audio.close(); });
// Interleaved float samples, copied into a new buffer of the page's: its number (from 1).
EM_JS(int, td_audio_add, (const float* samples, int frames, int channels, int rate), {
  return tdPage.audio.add(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels),
                          channels, rate);
});
// Whether the play started: false for an offset at or past the buffer's end. `loops` < 0
// repeats for ever.
EM_JS(int, td_audio_play,
      (int buffer, int channel, double offsetSeconds, double loops, double volume),
      { return tdPage.audio.play(buffer, channel, offsetSeconds, loops, volume) ? 1 : 0; });
EM_JS(int, td_audio_playing, (int channel), { return tdPage.audio.playing(channel) ? 1 : 0; });
EM_JS(void, td_audio_set_volume, (int channel, double volume),
      { tdPage.audio.setVolume(channel, volume); });
EM_JS(void, td_audio_stop, (int channel), { tdPage.audio.stop(channel); });
EM_JS(void, td_audio_stop_all, (), { tdPage.audio.stopAll(); });

// Ids name files in one directory; anything that could leave it is not a sound id.
bool plausibleId(const std::string& id) {
  return !id.empty() && id.front() != '.' && id.find_first_of("/\\") == std::string::npos;
}

// Clamps to 0..1: 1.5 gives 1.0 and -0.2 gives 0. A NaN fails the comparison and gives 0 too.
double gain(double volume) {
  return volume > 0 ? std::min(volume, 1.0) : 0.0;
}

struct WavDeleter {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

// The samples of a WAV file as interleaved floats, or nothing when it does not load.
struct Samples {
  std::vector<float> data;
  int channels = 0;
  int rate = 0;
  int frames() const { return channels ? static_cast<int>(data.size()) / channels : 0; }
};

bool loadWav(const std::string& path, Samples& out) {
  SDL_AudioSpec wav{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &raw, &length)) return false;
  // Frees SDL's buffer on every return below, the failed ones included.
  const std::unique_ptr<Uint8, WavDeleter> owned(raw);
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels,
                        wav.freq) < 0)
    return false;
  // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit samples
  // become 500 floats, which take 2000 bytes.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::copy(raw, raw + length, work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  // Only a conversion sets len_cvt; without one the bytes are floats already and len holds.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  out.channels = wav.channels;
  out.rate = wav.freq;
  out.data.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::copy_n(work.data(), out.data.size() * sizeof(float),
              reinterpret_cast<Uint8*>(out.data.data()));
  // A file without one whole frame counts as not loaded.
  return out.frames() > 0;
}

// The entry of a channel whose sound still plays; null for one that ended, was stopped or never
// played.
template <class Map>
auto* live(Map& playing, Audio::Channel channel) {
  // The map is searched first, so the page is asked only about numbers recorded here. The pointer
  // returned is good until the entry is erased.
  const auto it = playing.find(channel);
  return it != playing.end() && td_audio_playing(channel) ? &it->second : nullptr;
}

}  // namespace

WebAudio::WebAudio(std::string soundsDir, LogSink log)
    : dir_(std::move(soundsDir)), log_(std::move(log)), open_(td_audio_open() != 0) {
  if (!open_) std::cerr << "thirteen-doors: no Web Audio in this browser, playing silently\n";
}

WebAudio::~WebAudio() {
  if (open_) td_audio_close();
}

int WebAudio::buffer(const std::string& id) {
  // The entry starts at 0 and stays 0 after a failure, so a file that did not load is not read
  // again.
  auto [it, added] = buffers_.try_emplace(id, 0);
  if (added && plausibleId(id)) {
    const std::string path = dir_ + "/" + id + ".wav";
    Samples samples;
    if (loadWav(path, samples)) {
      it->second =
          td_audio_add(samples.data.data(), samples.frames(), samples.channels, samples.rate);
    }
    if (!it->second) std::cerr << "thirteen-doors: cannot load sound " << path << '\n';
  }
  return it->second;
}

void WebAudio::forgetEnded() {
  std::erase_if(playing_, [](const auto& entry) { return !td_audio_playing(entry.first); });
}

void WebAudio::note(const std::string& line) const {
  if (log_) log_(line);
}

Audio::Channel WebAudio::play(const std::string& soundId, double startMs, std::int64_t loops,
                              double volume) {
  if (!open_) return kNoChannel;
  const int sound = buffer(soundId);
  if (!sound) {
    note(log_lines::soundMissing(soundId));
    return kNoChannel;
  }
  // Ended sounds must go before the count: with 32 recorded and 5 of them ended, 27 remain and
  // this one may start.
  forgetEnded();
  if (playing_.size() >= kMostAtOnce) return kNoChannel;
  const Channel channel = nextChannel_;
  const double repeats =
      loops >= kForever ? -1.0 : static_cast<double>(std::max<std::int64_t>(loops, 0));
  if (!td_audio_play(sound, channel, std::max(startMs, 0.0) / 1000.0, repeats, gain(volume)))
    return kNoChannel;
  // A refused play returns before this and uses up no number. After INT32_MAX the numbering goes
  // back to 1 instead of overflowing.
  nextChannel_ = nextChannel_ == INT32_MAX ? 1 : nextChannel_ + 1;
  playing_[channel] = Playing{soundId, loops, volume};
  note(log_lines::play(soundId, loops, volume));
  return channel;
}

void WebAudio::setVolume(Channel channel, double volume) {
  if (Playing* playing = live(playing_, channel)) {
    td_audio_set_volume(channel, gain(volume));
    // Keeps the volume as asked, not the clamped gain: after a call with 1.5, volume() returns
    // 1.5.
    playing->volume = volume;
  }
}

double WebAudio::volume(Channel channel) const {
  const Playing* playing = live(playing_, channel);
  return playing ? playing->volume : 0;
}

void WebAudio::stop(Channel channel) {
  if (const Playing* playing = live(playing_, channel)) {
    td_audio_stop(channel);
    // The log line reads the entry, so it must come before the erase below.
    note(log_lines::stop(playing->id, playing->loops));
  }
  playing_.erase(channel);
}

void WebAudio::stopAll() {
  if (!open_) return;
  td_audio_stop_all();
  playing_.clear();
  note(log_lines::stopAll());
}

}  // namespace platform
