#include "platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <iterator>

namespace platform::sdl {

std::size_t TextureCache::cost(const CachedTexture& t) {
  return static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  it->second->frame = frame_;
  it->second->worth = floor_ + it->second->costPerByte;
  return &it->second->texture;
}

const CachedTexture& TextureCache::insert(const std::string& key, CachedTexture entry,
                                          std::optional<double> remakeCost) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= cost(it->second->texture);
    order_.erase(it->second);
    index_.erase(it);
  }
  const std::size_t bytes = cost(entry);
  const double perByte = remakeCost && bytes > 0 ? std::max(*remakeCost, 0.0) / double(bytes) : 1;
  bytes_ += bytes;
  order_.push_front(Entry{key, std::move(entry), frame_, perByte, floor_ + perByte});
  index_[key] = order_.begin();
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
      if (victim == order_.end() || it->worth < victim->worth) victim = std::prev(it.base());
    }
    if (victim == order_.end()) return;
    floor_ = std::max(floor_, victim->worth);
    bytes_ -= cost(victim->texture);
    index_.erase(victim->key);
    order_.erase(victim);
  }
}

void TextureCache::clear() {
  index_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
