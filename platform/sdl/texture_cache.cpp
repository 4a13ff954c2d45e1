#include "platform/sdl/texture_cache.hpp"

namespace platform::sdl {

std::size_t TextureCache::cost(const CachedTexture& t) {
  return static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
}

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->second;
}

const CachedTexture& TextureCache::insert(const std::string& key, CachedTexture entry) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= cost(it->second->second);
    order_.erase(it->second);
    index_.erase(it);
  }
  bytes_ += cost(entry);
  order_.emplace_front(key, std::move(entry));
  index_[key] = order_.begin();
  evictBeyondBudget();
  return order_.front().second;
}

void TextureCache::evictBeyondBudget() {
  while (bytes_ > budget_ && order_.size() > 1) {
    const Entry& last = order_.back();
    bytes_ -= cost(last.second);
    index_.erase(last.first);
    order_.pop_back();
  }
}

void TextureCache::clear() {
  index_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
