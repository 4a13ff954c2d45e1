// The local extras server: what it serves is what the game reads.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "extras.hpp"
#include "online/feed.hpp"
#include "platform/image_size.hpp"
#include "temp_dir.hpp"

namespace tools {
namespace {

TEST(ExtrasServer, ServesAFeedOfTenOrMoreGamesPerCategoryWithThumbnailsCountsAndTheVideo) {
  const auto video = testing_support::uniqueTempPath("extras") += ".webm";
  std::ofstream(video, std::ios::binary) << std::string(5000, 'v');
  ExtrasServer server(video);
  ASSERT_NE(server.start(), 0);
  httplib::Client client(server.base());

  auto feed = client.Get("/admin/new_xmlview.php");
  ASSERT_TRUE(feed);
  for (std::string_view category : online::kCategories) {
    auto records = online::readFeed(feed->body, category);
    ASSERT_TRUE(records) << category;
    EXPECT_GE(records->size(), 10u) << category;
    for (const online::GameRecord& r : *records) {
      ASSERT_EQ(r.icon.rfind(server.base(), 0), 0u) << r.icon;
      auto picture = client.Get(r.icon.substr(server.base().size()));
      ASSERT_TRUE(picture && picture->status == 200) << r.icon;
      auto* bytes = reinterpret_cast<const std::byte*>(picture->body.data());
      auto size = platform::imageSize({bytes, picture->body.size()});
      ASSERT_TRUE(size) << r.icon;
      EXPECT_EQ(size->width, 100);
      EXPECT_EQ(size->height, 100);
      EXPECT_NE(online::counterNumber(r.id), 0) << r.game_name;
    }
  }

  client.Get("/admin/?page=counter&id=104");
  client.Get("/admin/?page=counter&id=104");
  client.Get("/admin/?page=counter&id=");
  EXPECT_EQ(server.counts(), (std::map<long long, int>{{-1, 1}, {104, 2}}));

  auto part = client.Get("/v/anything", {{"Range", "bytes=100-199"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, std::string(100, 'v'));
  server.stop();
  std::filesystem::remove(video);
}

// A page of another origin (the browser build on its own port) reads the feed, the thumbnails
// and the probe's answer only when each says that any origin may.
TEST(ExtrasServer, LetsAPageOfAnyOriginReadWhatItServes) {
  ExtrasServer server(testing_support::uniqueTempPath("extras-cors") += ".webm");
  ASSERT_NE(server.start(), 0);
  httplib::Client client(server.base());
  for (const char* path : {"/admin/new_xmlview.php", "/thumbs/101.png", "/amfphp/gateway.php"}) {
    auto answer = client.Get(path, {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << path;
  }
  server.stop();
}

}  // namespace
}  // namespace tools
