// The art and text caches: bounded by pixel memory, least recently used evicted first.

#include <gtest/gtest.h>

#include "platform/sdl/texture_cache.hpp"

namespace platform::sdl {
namespace {

// Entries without a texture: only sizes matter to the budget.
CachedTexture sized(int w, int h) {
  return CachedTexture{nullptr, w, h};
}

TEST(PlatformTextureCache, EvictsLeastRecentlyUsedBeyondBudget) {
  TextureCache cache(3 * 100 * 4);  // three 10x10 entries
  cache.insert("a", sized(10, 10));
  cache.insert("b", sized(10, 10));
  cache.insert("c", sized(10, 10));
  ASSERT_NE(cache.find("a"), nullptr);  // a is now the most recent; b the oldest
  cache.insert("d", sized(10, 10));
  EXPECT_EQ(cache.find("b"), nullptr);
  for (const char* key : {"a", "c", "d"}) EXPECT_NE(cache.find(key), nullptr) << key;
  EXPECT_EQ(cache.bytes(), 3u * 400);

  // Replacing an entry re-counts its size; a, now the oldest, makes room for it.
  cache.insert("c", sized(20, 10));
  EXPECT_EQ(cache.bytes(), 800u + 400u);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find("a"), nullptr);
  EXPECT_EQ(cache.find("c")->w, 20);

  cache.insert("huge", sized(100, 100));  // over budget alone: kept, everything else goes
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.find("huge"), nullptr);
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.find("huge"), nullptr);
}

}  // namespace
}  // namespace platform::sdl
