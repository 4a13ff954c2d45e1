/*
 * A list ordered by use, a map into it and a running byte total change together here. Lookups and
 * inserts stamp an entry with the current frame number. Eviction works from the back and stops at
 * that stamp.
 */
#include "platform/sdl/texture_cache.hpp"

namespace platform::sdl {

std::size_t TextureCache::cost(const CachedTexture& t) {
  return static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node itself, so the iterator kept in index_ stays valid.
  order_.splice(order_.begin(), order_, it->second);
  it->second->frame = frame_;
  return &it->second->texture;
}

const CachedTexture& TextureCache::insert(const std::string& key, CachedTexture entry) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= cost(it->second->texture);
    order_.erase(it->second);
    index_.erase(it);
  }
  bytes_ += cost(entry);
  order_.push_front(Entry{key, std::move(entry), frame_});
  index_[key] = order_.begin();
  // The new entry carries the current frame number, so this cannot drop it.
  evictBeyondBudget();
  return order_.front().texture;
}

void TextureCache::endFrame(std::size_t budgetBytes) {
  budget_ = budgetBytes;
  // Counting on first releases the entries of the frame just drawn.
  ++frame_;
  evictBeyondBudget();
}

// Entries of this frame stand at the front, so the back is always the oldest one free to go.
void TextureCache::evictBeyondBudget() {
  while (bytes_ > budget_ && !order_.empty() && order_.back().frame != frame_) {
    bytes_ -= cost(order_.back().texture);
    index_.erase(order_.back().key);
    order_.pop_back();
  }
}

void TextureCache::clear() {
  index_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
