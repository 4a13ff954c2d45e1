/*
 * Plays the part of the sound, HTTP and system services by bookkeeping alone, and writes requests
 * such as playing, fetching or exiting to a RunLog. Sounds of known length and HTTP answers get
 * their end or due time from the given clock when they are asked for. Nothing runs in the
 * background: ended sounds are dropped when a later call finds them over, and due answers wait
 * until poll() hands them to their callbacks. The log's cursor lets a reader walk forward through
 * the run, each match setting where the next search begins.
 */
#include "platform/headless/headless_services.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log_lines.hpp"

namespace platform {

void RunLog::add(std::string line) {
  ++added_;
  // Stamped before the echo, so the echoed and the kept line are the same and a search can match
  // the stamp too.
  if (stamp_) line.insert(0, stamp_());
  if (echo_) echo_(line);
  lines_.push_back(std::move(line));
  if (lines_.size() <= kKept) return;
  lines_.pop_front();
  if (cursor_ > 0) --cursor_;  // the cursor stays on the same line, or on the oldest kept
}

std::optional<std::size_t> RunLog::search(const std::string& text) const {
  for (std::size_t i = cursor_; i < lines_.size(); ++i) {
    if (lines_[i].find(text) != std::string::npos) return i;
  }
  return std::nullopt;
}

bool RunLog::find(const std::string& text) {
  auto at = search(text);
  // A failed search leaves the cursor alone, so another text can be looked for from the same
  // place.
  if (at) cursor_ = *at + 1;
  return at.has_value();
}

bool RunLog::contains(const std::string& text) const {
  return search(text).has_value();
}

namespace {

std::uint32_t littleEndian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  // Starts at the last byte, which ends up highest: the bytes 44 AC 00 00 give 0xAC44, which is
  // 44100.
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// How long a WAV file plays: its data chunk's size over the byte rate of its fmt chunk;
// nothing when the header does not say.
std::optional<Micros> wavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t byteRate = 0;
  constexpr int kMostChunks = 64;  // a WAV has three or four
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    unsigned char header[8];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const std::uint32_t size = littleEndian(header + 4, 4);
    if (std::memcmp(header, "data", 4) == 0) {
      // The fmt chunk has to come before the data: without a byte rate there is nothing to divide
      // by.
      if (byteRate == 0) return std::nullopt;
      // 88,200 bytes at 44,100 a second give 2,000,000 microseconds. The product needs 64 bits, as
      // 32 would overflow from 4,295 bytes on.
      return static_cast<Micros>(std::uint64_t{size} * 1'000'000 / byteRate);
    }
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt))
        return std::nullopt;
      byteRate = littleEndian(fmt + 8, 4);
      // Skips what is left of the chunk: a size of 18 leaves 2 bytes, and 17 leaves 1 and its
      // padding byte.
      in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
    }
  }
  return std::nullopt;
}

}  // namespace

HeadlessAudio::HeadlessAudio(RunLog& log, const std::string& soundsDir,
                             std::function<Micros()> clock)
    : log_(log), clock_(std::move(clock)) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(soundsDir, ec)) {
    if (entry.path().extension() == ".wav")
      lengths_[entry.path().stem().string()] = wavLength(entry.path());
  }
}

Audio::Channel HeadlessAudio::play(const std::string& soundId, double startMs, std::int64_t loops,
                                   double volume) {
  // Done at each play, so the list does not keep growing in a run that never asks for playing().
  forgetEnded();
  auto length = lengths_.find(soundId);
  if (length == lengths_.end()) {
    log_.add(log_lines::soundMissing(soundId));
    return kNoChannel;
  }
  log_.add(log_lines::play(soundId, loops, volume));
  const Channel channel = next_++;
  std::optional<Micros> endsAt;
  // A negative count is treated like kForever: the sound gets no end time.
  if (length->second && loops >= 0 && loops < kForever) {
    const Micros once = *length->second;
    // Only the first play is shortened by startMs, and `loops` counts the plays after it: a 2 s
    // sound started at 500 ms with 2 loops ends after 1.5 + 4 = 5.5 s. A start past the end of the
    // file counts as a first play of no length.
    const Micros firstPlay = std::max<Micros>(0, once - millis(startMs));
    endsAt = clock_() + firstPlay + static_cast<Micros>(loops) * once;
  }
  playing_.push_back({channel, soundId, volume, loops, startMs, endsAt});
  return channel;
}

bool HeadlessAudio::ended(const Playing& sound) const {
  return sound.endsAt && *sound.endsAt <= clock_();
}

void HeadlessAudio::forgetEnded() {
  std::erase_if(playing_, [this](const Playing& sound) { return ended(sound); });
}

const std::vector<HeadlessAudio::Playing>& HeadlessAudio::playing() {
  forgetEnded();
  return playing_;
}

void HeadlessAudio::setVolume(Channel channel, double volume) {
  for (Playing& p : playing_) {
    if (p.channel == channel && !ended(p)) p.volume = volume;
  }
}

void HeadlessAudio::stop(Channel channel) {
  // Ended sounds go first, so stopping one that has already run out logs nothing.
  forgetEnded();
  auto it = std::find_if(playing_.begin(), playing_.end(),
                         [channel](const Playing& p) { return p.channel == channel; });
  if (it == playing_.end()) return;
  log_.add(log_lines::stop(it->id, it->loops));
  playing_.erase(it);
}

void HeadlessAudio::stopAll() {
  log_.add(log_lines::stopAll());
  playing_.clear();
}

// Being const, this cannot drop ended sounds as playing() does, so it tests each match against the
// clock.
double HeadlessAudio::volume(Channel channel) const {
  for (const Playing& p : playing_) {
    if (p.channel == channel && !ended(p)) return p.volume;
  }
  return 0.0;
}

ScriptedHttp::ScriptedHttp(RunLog& log, std::function<Micros()> clock)
    : log_(log), clock_(std::move(clock)), rule_([](const std::string&) { return Answer{}; }) {}

void ScriptedHttp::setRule(Rule rule) {
  rule_ = std::move(rule);
}

Http::RequestId ScriptedHttp::get(const std::string& url, Done done, Failed failed) {
  log_.add(log_lines::httpGet(url));
  const RequestId id = next_++;
  Answer answer = rule_(url);
  // An answer due past the end of the clock never comes, rather than overflowing the time.
  const Micros now = clock_(), delay = std::max<Micros>(answer.delay, 0);
  if (delay > std::numeric_limits<Micros>::max() - now) answer.kind = Answer::Never;
  // For a Never answer the time is only a filler: dueNow() and nextDue() look at the kind first.
  Micros due = answer.kind == Answer::Never ? now : now + delay;
  requests_.emplace(id, Request{url, std::move(answer), due, std::move(done), std::move(failed)});
  return id;
}

void ScriptedHttp::cancel(RequestId id) {
  requests_.erase(id);
}

bool ScriptedHttp::dueNow(const Request& request) const {
  return request.answer.kind != Answer::Never && request.due <= clock_();
}

bool ScriptedHttp::busy() const {
  for (const auto& [id, r] : requests_) {
    if (dueNow(r)) return true;
  }
  return false;
}

std::optional<Micros> ScriptedHttp::nextDue() const {
  std::optional<Micros> next;
  for (const auto& [id, r] : requests_) {
    if (r.answer.kind != Answer::Never && (!next || r.due < *next)) next = r.due;
  }
  return next;
}

void ScriptedHttp::poll() {
  // Only what was asked before this poll is answered now; callbacks may add or cancel.
  std::vector<RequestId> due;
  for (const auto& [id, r] : requests_) {
    if (dueNow(r)) due.push_back(id);
  }
  for (RequestId id : due) {
    auto it = requests_.find(id);
    // A callback earlier in this loop may have cancelled this request.
    if (it == requests_.end()) continue;
    // Taken out of the map before its callback runs, so the callback may call get() or cancel()
    // without disturbing the request in hand, and pending() no longer counts it.
    Request r = std::move(it->second);
    requests_.erase(it);
    if (r.answer.kind == Answer::Ok) {
      // The status plays no part in the choice: an Ok answer with status 404 still goes to `done`.
      if (r.done) r.done(HttpResponse{r.answer.status, std::move(r.answer.body)});
    } else if (r.failed) {
      r.failed(r.answer.body.empty() ? "scripted failure" : r.answer.body);
    }
  }
}

void HeadlessSystem::openUrl(const std::string& url) {
  log_.add(log_lines::openUrl(url));
}

// Only notes the request and returns; a second call replaces the first one's code.
void HeadlessSystem::requestExit(int code) {
  log_.add(log_lines::exitCode(code));
  exitRequested_ = true;
  exitCode_ = code;
}

void HeadlessSystem::keepAwake(bool on) {
  awake_ = on;
  log_.add(log_lines::keepAwake(on));
}

}  // namespace platform
