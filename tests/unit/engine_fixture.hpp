#pragma once
// A runtime on fake services and a tiny asset library given inline, for the engine's unit
// tests. Time moves only when a test calls advanceTo (directly or through the helpers).

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime.hpp"

namespace engine::testing {

// Art files live under tests/fixtures/engine/art.
inline std::filesystem::path fixtureRoot() {
  return std::filesystem::path(TD_TEST_FIXTURES) / "engine";
}

class FakeAudio : public platform::Audio {
 public:
  Channel play(const std::string& soundId, double, std::int64_t, double) override {
    played.push_back(soundId);
    return static_cast<Channel>(played.size());
  }
  void setVolume(Channel, double) override {}
  double volume(Channel) const override { return 0; }
  void stop(Channel channel) override { stopped.push_back(channel); }
  void stopAll() override { ++stopAllCount; }

  std::vector<std::string> played;
  std::vector<Channel> stopped;
  int stopAllCount = 0;
};

// Requests wait until the test says how they end; the answer is delivered on the next poll(),
// as the real loader does.
class FakeHttp : public platform::Http {
 public:
  RequestId get(const std::string& url, Done done, Failed failed) override {
    RequestId id = nextId_++;
    pending_.emplace(id, Pending{url, std::move(done), std::move(failed)});
    requested.push_back(url);
    return id;
  }
  void cancel(RequestId id) override {
    cancelled.push_back(id);
    pending_.erase(id);
  }
  bool busy() const override { return !pending_.empty(); }
  void poll() override {
    auto answers = std::exchange(answers_, {});
    for (auto& [url, answer] : answers) {
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->second.url != url) continue;
        Pending request = std::move(it->second);
        pending_.erase(it);
        if (answer.failure.empty()) {
          request.done(answer.response);
        } else {
          request.failed(answer.failure);
        }
        break;
      }
    }
  }

  // The oldest pending request for `url` completes (or fails) on the next poll().
  void answer(const std::string& url, int status, std::string body) {
    answers_.emplace_back(url, Answer{{status, std::move(body)}, {}});
  }
  void fail(const std::string& url, std::string reason) {
    answers_.emplace_back(url, Answer{{}, std::move(reason)});
  }
  // The platform id of the pending request for `url`, or 0.
  RequestId pendingId(const std::string& url) const {
    for (const auto& [id, request] : pending_) {
      if (request.url == url) return id;
    }
    return 0;
  }

  std::vector<std::string> requested;
  std::vector<RequestId> cancelled;

 private:
  struct Pending {
    std::string url;
    Done done;
    Failed failed;
  };
  struct Answer {
    platform::HttpResponse response;
    std::string failure;
  };
  std::map<RequestId, Pending> pending_;
  std::vector<std::pair<std::string, Answer>> answers_;
  RequestId nextId_ = 100;
};

class FakeSystem : public platform::System {
 public:
  void openUrl(const std::string& url) override { opened.push_back(url); }
  void requestExit(int code) override { exits.push_back(code); }
  void keepAwake(bool on) override { awake.push_back(on); }
  void setCursor(platform::Cursor cursor) override { cursors.push_back(cursor); }
  void textInput(bool on) override { keyboard.push_back(on); }
  void log(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> opened;
  std::vector<int> exits;
  std::vector<bool> awake;
  std::vector<platform::Cursor> cursors;
  std::vector<bool> keyboard;
  std::vector<std::string> lines;
};

// The time of frame tick `n` (tick 1 is the first after start).
inline Micros tickAt(std::uint64_t n) {
  return static_cast<Micros>(n * 1'000'000ULL / kFramesPerSecond);
}

// One runtime over `json`. Register binders before making clips: they bind at creation.
class Engine {
 public:
  explicit Engine(const std::string& json)
      : assets(AssetLibrary::fromText(json, fixtureRoot())),
        rt(assets, binders, platform::Services{audio, http, system}) {}

  Clip& add(std::string_view symbol, std::string name = "clip") {
    return add(rt.stage(), symbol, std::move(name));
  }
  Clip& add(Container& parent, std::string_view symbol, std::string name) {
    Clip* made = nullptr;
    rt.asEvent([&] { made = &rt.addClip(parent, assets.symbol(symbol), std::move(name)); });
    return *made;
  }
  void bind(const std::string& className, BinderRegistry::Bind bind, BinderNeeds needs = {}) {
    binders.add(className, std::move(needs), std::move(bind));
  }

  void ticks(std::uint64_t n) { rt.advanceTo(tickAt(rt.tickCount() + n)); }
  void wait(double ms) { rt.advanceTo(rt.now() + platform::millis(ms)); }

  void press(Point p) { rt.pointer(platform::PointerPhase::Down, p); }
  void move(Point p) { rt.pointer(platform::PointerPhase::Move, p); }
  void release(Point p) { rt.pointer(platform::PointerPhase::Up, p); }
  void tap(Point p) { press(p), release(p); }

  FakeAudio audio;
  FakeHttp http;
  FakeSystem system;
  BinderRegistry binders;
  AssetLibrary assets;
  Runtime rt;
};

// Records the order in which things happened, as short strings.
struct Trace {
  std::vector<std::string> seen;
  void operator()(std::string what) { seen.push_back(std::move(what)); }
};

}  // namespace engine::testing
