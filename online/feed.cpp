/*
 * Turns the server's answer into game records and picks which of them to show. The caller maps the
 * menu digit to an element name with categoryFor(), passes that name to readFeed(), then hands the
 * records to chooseRecords(). Field values stay plain text, trimmed but otherwise unchecked, so
 * addresses are still the caller's to test, and counterNumber() turns an id into a number. Nothing
 * is kept between calls; the one thing that changes is the generator the caller passes in.
 */
#include "online/feed.hpp"

#include <charconv>
#include <pugixml.hpp>

namespace online {

namespace {
// Blank text returns early, because substr() throws when its start is npos. For "  ab " first is 2
// and last is 3, so two characters are kept.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A missing child gives an empty string, since pugixml's null nodes read as empty text; an
// incomplete record is therefore kept, not dropped.
std::string field(const pugi::xml_node& data, const char* name) {
  return std::string(trimmed(data.child(name).text().get()));
}
}  // namespace

std::optional<std::string_view> categoryFor(std::string_view str) {
  if (str.size() != 1 || str[0] < '1' || str[0] > '4') return std::nullopt;
  return kCategories[static_cast<std::size_t>(str[0] - '1')];
}

std::optional<std::vector<GameRecord>> readFeed(std::string_view xml, std::string_view category) {
  pugi::xml_document doc;
  // Default parsing: no DOCTYPE entity expansion, nothing loaded from elsewhere.
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed || !doc.document_element()) return std::nullopt;
  std::vector<GameRecord> records;
  for (pugi::xml_node element : doc.document_element().children()) {
    if (element.type() != pugi::node_element || category != element.name()) continue;
    for (pugi::xml_node data : element.children("data")) {
      records.push_back({field(data, "game_name"), field(data, "icon"),
                         field(data, "goole_play_link"), field(data, "id")});
    }
  }
  // An empty list means the document was read but held no such game, which callers can tell apart
  // from nullopt.
  return records;
}

std::size_t uniformBelow(std::mt19937& random, std::size_t bound) {
  // Rejection keeps every value equally likely: draws past the last whole multiple of the
  // bound are thrown back.
  const std::uint64_t range = std::uint64_t{std::mt19937::max()} + 1;
  // With a bound of 10 the range 4294967296 leaves 6 over, so limit is 4294967290 and the top six
  // draws are thrown back.
  const std::uint64_t limit = range - range % bound;
  std::uint64_t draw = random();
  while (draw >= limit) draw = random();
  return static_cast<std::size_t>(draw % bound);
}

std::vector<GameRecord> chooseRecords(std::vector<GameRecord> pool, std::size_t count,
                                      std::mt19937& random) {
  std::vector<GameRecord> chosen;
  while (chosen.size() < count && !pool.empty()) {
    const std::size_t at = uniformBelow(random, pool.size());
    chosen.push_back(std::move(pool[at]));
    // Erasing closes the gap and keeps the others in order, so one seed and one pool give the same
    // choice again.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return chosen;
}

std::int64_t counterNumber(std::string_view id) {
  std::string_view text = trimmed(id);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to reach the end makes "12a" give 0 rather than 12; an empty or
  // overflowing id sets error and gives 0 too.
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace online
