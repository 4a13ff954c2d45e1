// The art and text caches: bounded by pixel memory, the cheapest to make again and the least
// recently used evicted first, and never dropping what the frame being drawn has used.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/texture_cache.hpp"

namespace platform::sdl {
namespace {

constexpr std::size_t kTile = 10 * 10 * 4;  // the bytes of one 10x10 entry

// Entries without a texture: only sizes matter to the budget.
CachedTexture sized(int w, int h) {
  return CachedTexture{nullptr, w, h};
}

std::vector<std::string> present(TextureCache& cache, const std::vector<std::string>& keys) {
  std::vector<std::string> found;
  for (const auto& key : keys) {
    if (cache.find(key)) found.push_back(key);
  }
  return found;
}

// One frame draws each key: a hit uses the cached entry, a miss makes it as the canvas does.
void drawFrame(TextureCache& cache, const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    if (!cache.find(key)) cache.insert(key, sized(10, 10));
  }
  cache.endFrame(cache.budget());
}

TEST(PlatformTextureCache, BetweenFramesTheLeastRecentlyUsedGoFirst) {
  TextureCache cache(3 * kTile);
  drawFrame(cache, {"a", "b", "c"});
  drawFrame(cache, {"a"});  // a is now the most recent; b the oldest
  drawFrame(cache, {"d"});
  EXPECT_EQ(present(cache, {"a", "b", "c", "d"}), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(cache.bytes(), 3 * kTile);
  cache.endFrame(cache.budget());

  // Replacing an entry re-counts its size; a, now the oldest, makes room for it.
  cache.insert("d", sized(20, 10));
  cache.endFrame(cache.budget());
  EXPECT_EQ(cache.bytes(), 2 * kTile + kTile);
  EXPECT_EQ(present(cache, {"a", "c", "d"}), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(cache.find("d")->w, 20);

  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.find("a"), nullptr);
}

// Walking around four views whose art together is over the budget: each view the frame
// draws stays whole, the budget holds once it is drawn, and a texture every view uses (the
// inventory bar) is never made again.
TEST(PlatformTextureCache, AViewIsDrawnWholeAndTheBudgetHoldsAfterIt) {
  TextureCache cache(6 * kTile);
  int made = 0;
  auto draw = [&](const std::vector<std::string>& keys) {
    std::vector<const CachedTexture*> used;
    for (const auto& key : keys) {
      const CachedTexture* t = cache.find(key);
      if (!t) {
        t = &cache.insert(key, sized(10, 10));
        if (key == "bar") ++made;
      }
      used.push_back(t);
    }
    // Everything looked up for this frame is still there, at the address it was given.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(cache.find(keys[i]), used[i]);
    cache.endFrame(cache.budget());
    EXPECT_LE(cache.bytes(), cache.budget());
  };
  for (int round = 0; round < 3; ++round) {
    for (const char* view : {"wall1", "wall2", "wall3", "wall4"}) {
      std::vector<std::string> keys{"bar"};
      for (int prop = 0; prop < 4; ++prop) keys.push_back(view + std::to_string(prop));
      draw(keys);
    }
  }
  EXPECT_EQ(made, 1);
}

// A picture larger than the whole budget is still drawn, and so is the rest of its frame; it
// goes when the frame is done, and a smaller budget (a smaller window) takes effect then.
TEST(PlatformTextureCache, APictureOverTheBudgetIsKeptForItsFrame) {
  TextureCache cache(4 * kTile);
  drawFrame(cache, {"old"});
  const CachedTexture& huge = cache.insert("huge", sized(100, 100));
  cache.insert("small", sized(10, 10));
  EXPECT_EQ(huge.w, 100);
  EXPECT_EQ(present(cache, {"old", "huge", "small"}), (std::vector<std::string>{"huge", "small"}));
  cache.endFrame(cache.budget());
  EXPECT_EQ(present(cache, {"huge", "small"}), (std::vector<std::string>{"small"}));
  cache.endFrame(cache.budget());

  drawFrame(cache, {"a", "b", "c"});
  cache.endFrame(2 * kTile);
  EXPECT_EQ(cache.budget(), 2 * kTile);
  EXPECT_EQ(present(cache, {"small", "a", "b", "c"}), (std::vector<std::string>{"b", "c"}));
}

// Art that was dear to make outlasts cheap art used after it, though not for ever: each cheap
// entry that goes raises the floor, until the dear one is the least worth.
TEST(PlatformTextureCache, WhatCostsMoreToMakeAgainStaysLonger) {
  TextureCache cache(2 * kTile);
  cache.insert("dear", sized(10, 10), 4.0 * kTile);  // four times a cheap one's cost per byte
  cache.endFrame(cache.budget());
  int cheapBeforeIt = 0;
  for (int i = 0; cache.contains("dear") && i < 20; ++i) {
    cache.insert("cheap" + std::to_string(i), sized(10, 10), double(kTile));
    cache.endFrame(cache.budget());
    if (i > 0 && !cache.contains("cheap" + std::to_string(i - 1))) ++cheapBeforeIt;
  }
  EXPECT_FALSE(cache.contains("dear")) << "it went in the end";
  EXPECT_GE(cheapBeforeIt, 2) << "cheap art used after it went first";
  EXPECT_LE(cache.bytes(), cache.budget());
}

// The player turns between two walls and opens close-ups on the way: a close-up costs twice
// a wall's per byte to make, yet each is seen once, so the walls, seen again and again, stay
// once they have been seen a second time (before that a wall may go, as each close-up may);
// and a wall that did go counts its sightings when it comes back, so it goes no sooner again.
TEST(PlatformTextureCache, WhatIsSeenAgainAndAgainOutlastsWhatIsSeenOnce) {
  TextureCache cache(4 * kTile);
  int wallsMade = 0;
  auto draw = [&](const std::string& key) {
    if (!cache.find(key)) {
      const bool wall = key.starts_with("wall");
      wallsMade += wall;
      cache.insert(key, sized(10, 10), (wall ? 1.0 : 2.0) * kTile);
    }
    cache.endFrame(cache.budget());
  };
  for (int i = 0; i < 12; ++i) {
    if (i == 2) wallsMade = 0;
    draw("wall1");
    draw("close" + std::to_string(2 * i));
    draw("wall2");
    draw("close" + std::to_string(2 * i + 1));
  }
  EXPECT_EQ(wallsMade, 0);
  EXPECT_TRUE(cache.contains("wall1") && cache.contains("wall2"));

  // A wall seen twice that went is made again with both sightings and outlives the next
  // close-ups of double its cost; one seen once would go first.
  TextureCache small(2 * kTile);
  small.insert("wall", sized(10, 10), double(kTile));
  small.endFrame(small.budget());
  small.endFrame(small.budget());
  ASSERT_NE(small.find("wall"), nullptr);  // a second sighting
  small.endFrame(small.budget());
  for (int i = 0; i < 6; ++i) {
    small.insert("big" + std::to_string(i), sized(10, 10), 2.5 * kTile);
    small.endFrame(small.budget());
  }
  ASSERT_FALSE(small.contains("wall")) << "the floor rose past it in the end";
  small.insert("wall", sized(10, 10), double(kTile));
  small.endFrame(small.budget());
  small.insert("next", sized(10, 10), 2.5 * kTile);
  small.endFrame(small.budget());
  small.insert("after", sized(10, 10), 2.5 * kTile);
  small.endFrame(small.budget());
  EXPECT_TRUE(small.contains("wall"));
  EXPECT_FALSE(small.contains("next"));
}

}  // namespace
}  // namespace platform::sdl
