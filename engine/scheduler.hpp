#pragma once
// Timers on the runtime clock: one-shot delays and repeating timers, each optionally owned by
// a display object, whose removal cancels them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/handle.hpp"
#include "platform/types.hpp"

namespace engine {

using TimerId = std::uint64_t;
using platform::Micros;

class Scheduler {
 public:
  // Schedules `fn` at `due`; `interval` > 0 repeats it every interval until cancelled.
  TimerId add(Micros due, Micros interval, std::weak_ptr<Life> owner, std::function<void()> fn);
  void cancel(TimerId id);
  bool active(TimerId id) const { return byId_.count(id) != 0; }

  std::optional<Micros> nextDue() const;
  // Runs the earliest timer if it is due at or before `limit`; returns its due time then.
  // A timer whose owner is gone is dropped without running.
  std::optional<Micros> runNext(Micros limit);
  // Drops timers whose owner is gone.
  void sweep();
  std::size_t size() const { return byId_.size(); }
  // One-shot delays still to run (repeating timers are not counted).
  std::size_t pendingDelays() const;

 private:
  struct Entry {
    TimerId id;
    Micros interval;
    bool owned;
    std::weak_ptr<Life> owner;
    std::shared_ptr<std::function<void()>> fn;
  };
  using Key = std::pair<Micros, std::uint64_t>;  // due time, then order of scheduling
  bool ownerGone(const Entry& e) const;

  std::map<Key, Entry> queue_;
  std::map<TimerId, Key> byId_;
  std::uint64_t nextSeq_ = 0;
  TimerId nextId_ = 1;
};

}  // namespace engine
