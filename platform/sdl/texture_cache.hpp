#pragma once
// Textures kept by key up to a budget of pixel memory (w * h * 4 bytes each). What goes first
// is what is worth least: worth is the cache's floor at its last use, plus what it costs to make
// again per byte times how often it was seen (GreedyDual-Size with frequency). The entry of
// least worth goes, and its worth becomes the floor, so what is not used again goes in the end
// however dear. A sighting is a use after at least one picture without it: the walls the player
// turns back to again and again outlast a close-up seen once, though the close-up cost more to
// make. A key that went is remembered with its sightings, so art that was made again counts its
// earlier sightings too. Entries whose cost is their size and seen alike go least recently used
// first. What the frame being drawn has used stays until the frame ends, so a texture looked up
// for this frame is never dropped under the caller, and a screen whose art is larger than the
// budget is still drawn whole (it is only made again next time).

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

struct CachedTexture {
  TexturePtr texture;
  int w = 0;
  int h = 0;
  bool opaque = false;  // every pixel opaque, drawn without blending when shown whole
};

class TextureCache {
 public:
  explicit TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  // The entry for `key`, now the most recently used, or null. Valid until the frame ends
  // (endFrame()), the key is inserted again, or clear().
  const CachedTexture* find(const std::string& key);
  // Whether `key` is held, leaving its place in the order as it is.
  bool contains(const std::string& key) const { return index_.contains(key); }
  // Stores the texture as used this frame (replacing any entry of that key) and drops entries
  // of earlier frames while the cache is past its budget. `remakeCost` is what making it again
  // would cost, in any unit the cache's entries share; without one, its size in bytes.
  const CachedTexture& insert(const std::string& key, CachedTexture entry,
                              std::optional<double> remakeCost = std::nullopt);
  // The frame is drawn: nothing is held for it any more, and the least recently used entries
  // go until the cache fits `budgetBytes`, its budget from now on.
  void endFrame(std::size_t budgetBytes);
  void clear();

  std::size_t budget() const { return budget_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return index_.size(); }

 private:
  struct Entry {
    std::string key;
    CachedTexture texture;
    std::uint64_t frame = 0;  // the last frame that used it
    double costPerByte = 1;
    std::uint32_t sightings = 1;
    double worth = 0;
  };
  static std::size_t cost(const CachedTexture& t);
  void evictBeyondBudget();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  double floor_ = 0;  // the worth of the last entry that went
  // Most recently used first, so the entries this frame used stand before all the others.
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  // The sightings of keys that went, up to kRememberedKeys of them.
  std::unordered_map<std::string, std::uint32_t> wentSightings_;
};

}  // namespace platform::sdl
