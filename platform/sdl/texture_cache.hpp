#pragma once
// Textures kept by key up to a budget of pixel memory; the least recently used go first.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

struct CachedTexture {
  TexturePtr texture;
  int w = 0;
  int h = 0;
};

class TextureCache {
 public:
  explicit TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  // The entry for `key`, now the most recently used, or null. Valid until the next insert.
  const CachedTexture* find(const std::string& key);
  // Stores the texture and evicts older entries beyond the budget (never the new one).
  const CachedTexture& insert(const std::string& key, CachedTexture entry);
  void clear();
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return index_.size(); }

 private:
  using Entry = std::pair<std::string, CachedTexture>;
  static std::size_t cost(const CachedTexture& t);
  void evictBeyondBudget();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform::sdl
