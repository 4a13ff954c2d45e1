// The feed reader and the choice of games, without a game around them.

#include <gtest/gtest.h>

#include <map>

#include "online/feed.hpp"

namespace online {
namespace {

// Draws 20000 first picks from five records and counts them by name, then hands the XML reader an
// external entity and the number parser odd ids. The fixed seed makes the counts the same on each
// run.
TEST(Feed, EveryFirstPickIsEquallyLikely) {
  std::vector<GameRecord> pool;
  for (const char* name : {"a", "b", "c", "d", "e"}) pool.push_back({name, "", "", ""});
  std::mt19937 random(99);
  std::map<std::string, int> first;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++first[chooseRecords(pool, 3, random).front().game_name];
  ASSERT_EQ(first.size(), 5u);
  // Each name is due 4000 firsts, give or take 400, about seven standard deviations.
  for (const auto& [name, count] : first) EXPECT_NEAR(count, kDraws / 5, kDraws / 50) << name;
}

TEST(Feed, TheReaderLoadsNothingFromOutsideTheDocument) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE promo [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
      "<promo><Escape_Game><data><game_name>x&secret;y</game_name><icon>i</icon>"
      "<goole_play_link>l</goole_play_link><id>3</id></data></Escape_Game></promo>";
  auto records = readFeed(xml, "Escape_Game");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  // The account file normally names root, so its text must not show up where the entity stood.
  EXPECT_EQ(records->front().game_name.find("root"), std::string::npos);
  EXPECT_EQ(records->front().id, "3");
}

TEST(Feed, CounterNumbersAreWholeNumbersOrZero) {
  // The whole id must parse: "12ab" gives 0, not 12, and overflow gives 0, while surrounding
  // whitespace is allowed.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"17", 17},  {"", 0},    {"  42\n", 42}, {"-3", -3},
      {"12ab", 0}, {"1e3", 0}, {"&id=5", 0},   {"99999999999999999999999", 0}};
  for (const auto& [id, number] : cases) EXPECT_EQ(counterNumber(id), number) << id;
}

}  // namespace
}  // namespace online
