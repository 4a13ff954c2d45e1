/*
 * Keeps textures in a list ordered by recency, with an index of list iterators by key and a
 * running byte total that insertion, replacement and eviction adjust in step. find() and insert()
 * put an entry at the front and stamp it with the current frame, which shields it from eviction
 * until endFrame() advances the frame number.
 */
#include "platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <iterator>

namespace platform::sdl {

namespace {
// Enough for every piece of the game's art at a few sizes; past it the memory starts afresh.
constexpr std::size_t kRememberedKeys = 4096;
}  // namespace

std::size_t TextureCache::cost(const CachedTexture& t) {
  return static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without moving it, so the iterator held in index_ stays valid.
  order_.splice(order_.begin(), order_, it->second);
  Entry& entry = *it->second;
  // An entry last used in frame 5 gains nothing in frame 6 (6 < 6 fails) but gains a sighting in
  // frame 7.
  if (entry.frame + 1 < frame_) ++entry.sightings;
  entry.frame = frame_;
  entry.worth = floor_ + entry.sightings * entry.costPerByte;
  return &entry.texture;
}

const CachedTexture& TextureCache::insert(const std::string& key, CachedTexture entry,
                                          std::optional<double> remakeCost) {
  std::uint32_t sightings = 1;
  if (auto it = index_.find(key); it != index_.end()) {
    sightings = it->second->sightings;
    bytes_ -= cost(it->second->texture);
    order_.erase(it->second);
    index_.erase(it);
  } else if (auto went = wentSightings_.find(key); went != wentSightings_.end()) {
    sightings = went->second + 1;
    wentSightings_.erase(went);
  }
  const std::size_t bytes = cost(entry);
  // A cost of 800 for a 10 x 10 texture (400 bytes) gives 2 per byte; an empty texture takes 1,
  // avoiding a division by zero.
  const double perByte = remakeCost && bytes > 0 ? std::max(*remakeCost, 0.0) / double(bytes) : 1;
  bytes_ += bytes;
  order_.push_front(
      Entry{key, std::move(entry), frame_, perByte, sightings, floor_ + sightings * perByte});
  index_[key] = order_.begin();
  // The new entry carries the current frame, so this cannot remove it and the reference returned
  // below holds.
  evictBeyondBudget();
  return order_.front().texture;
}

void TextureCache::endFrame(std::size_t budgetBytes) {
  budget_ = budgetBytes;
  ++frame_;
  evictBeyondBudget();
}

// Entries of this frame stand at the front; of those behind them the least worth goes, the
// least recently used of equal worth.
void TextureCache::evictBeyondBudget() {
  while (bytes_ > budget_) {
    auto victim = order_.end();
    for (auto it = order_.rbegin(); it != order_.rend() && it->frame != frame_; ++it) {
      // Walking from the back with a strict comparison leaves the older entry chosen on a tie.
      if (victim == order_.end() || it->worth < victim->worth) victim = std::prev(it.base());
    }
    if (victim == order_.end()) return;
    floor_ = std::max(floor_, victim->worth);
    if (wentSightings_.size() >= kRememberedKeys) wentSightings_.clear();
    wentSightings_[victim->key] = victim->sightings;
    bytes_ -= cost(victim->texture);
    index_.erase(victim->key);
    order_.erase(victim);
  }
}

void TextureCache::clear() {
  wentSightings_.clear();
  index_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
