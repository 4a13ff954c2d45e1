#pragma once
// The more-games feed: reading the XML document of the cross-promotion server, and choosing
// which of a category's games the catalogue shows. Plain functions, no clips.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// One game of the feed, as its `data` element gives it.
struct GameRecord {
  std::string game_name;
  std::string icon;             // the thumbnail's address
  std::string goole_play_link;  // the game's store page
  std::string id;               // the counter's number for the game
};

// The category elements the catalogue reads, in the order of the menu's buttons it1..it4.
inline constexpr std::array<std::string_view, 4> kCategories = {"Escape_Game", "Dress_up_Game",
                                                                "Kissing_Game", "Hidden_Objects"};

// The category element picked by the menu's digit ("1" to "4"); nothing for anything else.
std::optional<std::string_view> categoryFor(std::string_view str);

// The records of every `category` element under the root (whatever the root is called), in
// document order, occurrences merged. Nothing when the text is not well-formed XML. The
// reader expands no entities from outside the document and fetches nothing.
std::optional<std::vector<GameRecord>> readFeed(std::string_view xml, std::string_view category);

// A number below `bound` (> 0), every one equally likely, drawn from `random` the same way on
// every standard library (std::uniform_int_distribution may differ between them).
std::size_t uniformBelow(std::mt19937& random, std::size_t bound);

// Up to `count` records taken from `pool` in random order, none twice: each pick is uniform
// among the records left.
std::vector<GameRecord> chooseRecords(std::vector<GameRecord> pool, std::size_t count,
                                      std::mt19937& random);

// The record's id as the counter page takes it: a whole decimal number, 0 when the id is empty
// or not a number (so that nothing but digits ever reaches the address).
std::int64_t counterNumber(std::string_view id);

}  // namespace online
