/*
 * Keeps timers in a map sorted by due time and then by sequence number, with a second map from
 * each id to its current key. Both maps must change together, because cancel reaches the queue
 * through that key. runNext takes at most one timer per call, so a caller repeats it to catch up.
 */
#include "engine/scheduler.hpp"

namespace engine {

TimerId Scheduler::add(Micros due, Micros interval, std::weak_ptr<Life> owner,
                       std::function<void()> fn) {
  TimerId id = nextId_++;
  // A weak pointer that never had an owner also reads as expired, so ownerGone needs this flag to
  // spare unowned timers.
  bool owned = !owner.expired();
  Key key{due, nextSeq_++};
  queue_.emplace(key, Entry{id, interval, owned, std::move(owner),
                            std::make_shared<std::function<void()>>(std::move(fn))});
  byId_.emplace(id, key);
  return id;
}

void Scheduler::cancel(TimerId id) {
  auto found = byId_.find(id);
  if (found == byId_.end()) return;
  queue_.erase(found->second);
  byId_.erase(found);
}

bool Scheduler::ownerGone(const Entry& e) const {
  if (!e.owned) return false;
  auto life = e.owner.lock();
  return !life || !life->alive;
}

std::optional<Micros> Scheduler::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

std::optional<Micros> Scheduler::runNext(Micros limit) {
  if (queue_.empty() || queue_.begin()->first.first > limit) return std::nullopt;
  auto node = queue_.extract(queue_.begin());
  Micros due = node.key().first;
  Entry& entry = node.mapped();
  if (ownerGone(entry)) {
    byId_.erase(entry.id);
    return due;
  }
  auto fn = entry.fn;  // the callback may cancel its own timer
  if (entry.interval > 0) {
    // Counted from the due time, so lateness does not add up: 100 with interval 40 gives 140.
    // Requeued before the callback runs, so that cancel inside it finds the new key.
    Key next{due + entry.interval, nextSeq_++};
    byId_[entry.id] = next;
    node.key() = next;
    queue_.insert(std::move(node));
  } else {
    byId_.erase(entry.id);
  }
  (*fn)();
  return due;
}

void Scheduler::sweep() {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (ownerGone(it->second)) {
      byId_.erase(it->second.id);
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t Scheduler::pendingDelays() const {
  std::size_t count = 0;
  for (const auto& [key, entry] : queue_) {
    if (entry.interval == 0 && !ownerGone(entry)) ++count;
  }
  return count;
}

}  // namespace engine
