#include "platform/sdl/sdl_audio.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iostream>
#include <unordered_map>

#include "platform/log_lines.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

using namespace platform::sdl;

namespace {

constexpr int kMixChannels = 32;

struct Slot {
  Audio::Channel owner = Audio::kNoChannel;
  std::string id;  // what plays there, and how, for the log
  std::int64_t loops = 0;
  // A play that starts part-way through a sound plays this view into the loaded chunk's
  // buffer; it must live until the mixer channel is done with it.
  ChunkPtr tail;
  double volume = 0;
};

int mixLoops(std::int64_t loops) {
  if (loops >= Audio::kForever) return -1;
  return static_cast<int>(std::clamp<std::int64_t>(loops, 0, INT_MAX - 1));
}

int mixVolume(double volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

// Ids name files in one directory; anything that could leave it is not a sound id.
bool plausibleId(const std::string& id) {
  return !id.empty() && id.front() != '.' && id.find_first_of("/\\") == std::string::npos;
}

}  // namespace

struct SdlAudio::State {
  std::string dir;
  LogSink log;
  SubsystemInit audio{SDL_INIT_AUDIO};  // before the chunks: outlives them
  bool open = false;
  int frequency = 0;
  int frameBytes = 0;
  std::unordered_map<std::string, ChunkPtr> chunks;  // null: no such sound
  std::array<Slot, kMixChannels> slots;
  Channel nextChannel = 1;

  State(std::string soundsDir, LogSink logTo) : dir(std::move(soundsDir)), log(std::move(logTo)) {
    if (audio.ok()) open = openDevice();
    if (!open) std::cerr << "thirteen-doors: no audio device, playing silently\n";
  }

  ~State() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (Slot& s : slots) s.tail.reset();
    chunks.clear();
    Mix_CloseAudio();
  }

  // The mixer works in the format tools/synth writes (16-bit mono at 22050 Hz), and SDL
  // converts its output for the device as it plays. A sound in another format is converted
  // once as it loads, and SDL_mixer keeps the whole work buffer of that conversion: the music
  // loop, made stereo at 44100 Hz, held 14 MB for 1.2 MB of sound.
  //
  // Buffers of about 46 ms: each wakes the audio thread once, and at 23 ms those wake-ups were
  // a tenth of what the whole game cost while played; a click's sound a buffer later goes
  // unnoticed.
  bool openDevice() {
    constexpr int kRate = 22050, kMono = 1, kSamples = 1024;
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kMono, kSamples, nullptr, 0) != 0) return false;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_AllocateChannels(kMixChannels);
    return true;
  }

  Mix_Chunk* chunk(const std::string& id) {
    auto [it, added] = chunks.try_emplace(id);
    if (added && plausibleId(id)) {
      const std::string path = dir + "/" + id + ".wav";
      it->second.reset(Mix_LoadWAV(path.c_str()));
      if (!it->second) std::cerr << "thirteen-doors: cannot load sound " << path << '\n';
    }
    return it->second.get();
  }

  int freeSlot() const {
    for (int i = 0; i < kMixChannels; ++i) {
      if (Mix_Playing(i) == 0) return i;
    }
    return -1;
  }

  // A chunk that plays `source` from `startMs` on, or null when that is past its end.
  ChunkPtr tailFrom(Mix_Chunk& source, double startMs) const {
    const double frames = std::floor(startMs * frequency / 1000.0);
    const double offset = frames * frameBytes;
    if (!(offset < source.alen)) return nullptr;
    const auto skip = static_cast<Uint32>(offset);
    return ChunkPtr(Mix_QuickLoad_RAW(source.abuf + skip, source.alen - skip));
  }

  Channel takeChannelId() {
    const Channel id = nextChannel;
    nextChannel = nextChannel == INT32_MAX ? 1 : nextChannel + 1;
    return id;
  }

  void note(const std::string& line) const {
    if (log) log(line);
  }

  int slotOf(Channel channel) const {
    for (int i = 0; i < kMixChannels; ++i) {
      if (slots[static_cast<std::size_t>(i)].owner == channel) return i;
    }
    return -1;
  }
};

SdlAudio::SdlAudio(std::string soundsDir, LogSink log)
    : state_(std::make_unique<State>(std::move(soundsDir), std::move(log))) {}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::hasDevice() const {
  return state_->open;
}

Audio::Channel SdlAudio::play(const std::string& soundId, double startMs, std::int64_t loops,
                              double volume) {
  if (!state_->open) return kNoChannel;
  Mix_Chunk* sound = state_->chunk(soundId);
  if (!sound) {
    state_->note(log_lines::soundMissing(soundId));
    return kNoChannel;
  }
  const int slot = state_->freeSlot();
  if (slot < 0) return kNoChannel;
  ChunkPtr tail;
  if (startMs > 0) {
    tail = state_->tailFrom(*sound, startMs);
    if (!tail) return kNoChannel;
  }
  Mix_Volume(slot, mixVolume(volume));
  if (Mix_PlayChannel(slot, tail ? tail.get() : sound, mixLoops(loops)) < 0) return kNoChannel;
  // The slot was idle, so its previous tail is no longer read by the mixer.
  Slot& s = state_->slots[static_cast<std::size_t>(slot)];
  s.tail = std::move(tail);
  s.owner = state_->takeChannelId();
  s.id = soundId;
  s.loops = loops;
  s.volume = volume;
  state_->note(log_lines::play(soundId, loops, volume));
  return s.owner;
}

void SdlAudio::setVolume(Channel channel, double volume) {
  const int slot = state_->open ? state_->slotOf(channel) : -1;
  if (slot >= 0 && Mix_Playing(slot)) {
    Mix_Volume(slot, mixVolume(volume));
    state_->slots[static_cast<std::size_t>(slot)].volume = volume;
  }
}

double SdlAudio::volume(Channel channel) const {
  const int slot = state_->open ? state_->slotOf(channel) : -1;
  if (slot < 0 || !Mix_Playing(slot)) return 0;
  return state_->slots[static_cast<std::size_t>(slot)].volume;
}

void SdlAudio::stop(Channel channel) {
  const int slot = state_->open ? state_->slotOf(channel) : -1;
  if (slot < 0 || !Mix_Playing(slot)) return;
  Mix_HaltChannel(slot);
  const Slot& s = state_->slots[static_cast<std::size_t>(slot)];
  state_->note(log_lines::stop(s.id, s.loops));
}

void SdlAudio::stopAll() {
  if (!state_->open) return;
  Mix_HaltChannel(-1);
  state_->note(log_lines::stopAll());
}

}  // namespace platform
