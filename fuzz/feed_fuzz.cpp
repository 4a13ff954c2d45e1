// Fuzzes the more-games feed reader: any bytes, read as the cross-promotion server's answer
// for each category, either give records or nothing, and the choice of games and the counter
// number take whatever the records hold. A crash, a sanitizer report, an exception or a hang
// is a finding.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

#include "online/feed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::mt19937 random(static_cast<std::uint32_t>(size));
  for (std::string_view category : online::kCategories) {
    auto records = online::readFeed(xml, category);
    if (!records) continue;
    for (const online::GameRecord& record : online::chooseRecords(*records, 10, random)) {
      online::counterNumber(record.id);
    }
  }
  return 0;
}
