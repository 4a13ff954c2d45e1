// The more-games catalogue in the real game, its feed and thumbnails fetched with the real HTTP
// loader from a server on the loopback interface.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "automation/driver.hpp"
#include "online/catalogue.hpp"
#include "platform/sdl/curl_http.hpp"
#include "world/game_scene.hpp"

namespace online {
namespace {

using namespace std::chrono_literals;

// A PNG of the given size, made in memory.
std::string png(int w, int h) {
  // The buffer is made larger than the file can get: the raw pixels plus 64 KB of room. A 40 x 30
  // picture gets 65536 + 4800 = 70336 bytes, and the resize at the end cuts the string to what was
  // written.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 70, 130, 180, 255));
  std::string bytes(64 * 1024 + static_cast<std::size_t>(w) * h * 4, '\0');
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 0 keeps the stream open after saving. Its position is then the length of the PNG, which
  // has to be read before the stream is closed.
  IMG_SavePNG_RW(s, out, 0);
  bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return bytes;
}

// One entry of the scripted feed, all of it plain text, so a test can also write a malformed id or
// link into it.
struct Game {
  std::string name;
  std::string icon;  // a path on the server, or a whole address
  std::string link;
  std::string id;
};

// The feed with the given category elements, in this order.
std::string feed(const std::vector<std::pair<std::string, std::vector<Game>>>& elements,
                 const std::string& base) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\"?>\n<promo>\n";
  // The elements are a list of pairs rather than a map, so an element name can come twice and the
  // document keeps the caller's order.
  for (const auto& [element, games] : elements) {
    xml << "<" << element << ">\n";
    for (const Game& g : games) {
      const std::string icon = g.icon.find(':') == std::string::npos ? base + g.icon : g.icon;
      xml << "<data><game_name>" << g.name << "</game_name><icon>" << icon
          << "</icon><goole_play_link>" << g.link << "</goole_play_link><id>" << g.id
          << "</id></data>\n";
    }
    xml << "</" << element << ">\n";
  }
  xml << "</promo>\n";
  return xml.str();
}

std::vector<Game> games(const std::string& prefix, int count) {
  std::vector<Game> out;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    out.push_back(
        {prefix + n, "/img/" + prefix + n + ".png", "https://store.test/" + prefix + n, n});
  }
  return out;
}

// The server: the feed and pictures the test sets, each picture answered after `imageDelay`,
// with a note of the pictures asked for and of how many were being answered at once.
class PromoServer {
 public:
  PromoServer() {
    server_.Get("/amfphp/gateway.php", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("ok", "text/plain");
    });
    server_.Get("/admin/new_xmlview.php", [this](const httplib::Request&, httplib::Response& r) {
      // Counted before the delay, so a test can see that the request has arrived while its answer
      // is still held back.
      ++feedRequests;
      std::string answer;
      {
        // The answer is chosen and copied under the lock, but the delay runs outside it. A
        // setFeed() during the delay therefore neither waits nor changes the answer already
        // chosen.
        std::lock_guard lock(mutex_);
        // Queued documents are used up one per request, and after the last one feed_ answers each
        // further request. The status is shared: a queued document goes out with the one setFeed()
        // gave.
        answer = feeds_.empty() ? feed_ : feeds_.front();
        if (!feeds_.empty()) feeds_.erase(feeds_.begin());
        r.status = feedStatus_;
      }
      std::this_thread::sleep_for(feedDelay);
      r.set_content(answer, "application/xml");
    });
    server_.Get(R"(/img/(.+))", [this](const httplib::Request& req, httplib::Response& r) {
      const int now = ++active_;
      // Raises the maximum without a lock. A failed exchange puts the current maximum into `seen`:
      // with now = 2 and seen = 1, if another thread has just stored 3, `seen` becomes 3 and the
      // loop ends without lowering it.
      int seen = maxActive_.load();
      while (now > seen && !maxActive_.compare_exchange_weak(seen, now)) {
      }
      // The delay comes before the picture is looked up, so a setImage() made while a request is
      // waiting still decides its answer. The name is also noted only after the delay, so asked()
      // leaves out a picture still held back here.
      std::this_thread::sleep_for(imageDelay);
      {
        std::lock_guard lock(mutex_);
        asked_.push_back(req.matches[1]);
        auto special = images_.find(req.matches[1]);
        // A picture no test has set is a good one of 40 x 30, which is why the tests expect
        // "40x30" in a filled slot.
        if (special == images_.end()) {
          r.set_content(png(40, 30), "image/png");
        } else if (special->second.empty()) {
          r.status = 404;
        } else if (special->second.rfind("redirect:", 0) == 0) {
          r.set_redirect(special->second.substr(9));
        } else {
          r.set_content(special->second, "image/png");
        }
      }
      --active_;
    });
    // The port is bound here and not in the thread, so base() gives the real address as soon as
    // the constructor returns. The handlers are registered before that, ahead of the first
    // request.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~PromoServer() {
    // The stop has to come first: it makes listen_after_bind() return, and without that the join
    // would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void setFeed(std::string xml, int status = 200) {
    std::lock_guard lock(mutex_);
    feed_ = std::move(xml);
    feedStatus_ = status;
  }
  // Documents answered in turn, before the one setFeed() gave.
  void setFeedsInTurn(std::vector<std::string> feeds) {
    std::lock_guard lock(mutex_);
    feeds_ = std::move(feeds);
  }
  // A picture answered with these bytes ("" for 404, "redirect:URL" for a redirect).
  void setImage(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    images_[name] = std::move(bytes);
  }
  std::vector<std::string> asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  int maxActive() const { return maxActive_; }

  // The server's threads read both delays without the lock, so a test sets them before it causes
  // the requests they apply to.
  std::chrono::milliseconds imageDelay{5};
  std::chrono::milliseconds feedDelay{0};
  std::atomic<int> feedRequests{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards the feeds, the status, the pictures and the list of names asked for, which the test's
  // thread and the server's threads share. It is mutable so that asked() can be const.
  mutable std::mutex mutex_;
  std::string feed_;
  std::vector<std::string> feeds_;
  int feedStatus_ = 200;
  std::map<std::string, std::string> images_;
  std::vector<std::string> asked_;
  std::atomic<int> active_{0}, maxActive_{0};
};

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    options.settings.probeHost = "127.0.0.1:" + server.base().substr(server.base().rfind(':') + 1);
    options.settings.crossPromotionBase = server.base() + "/";
    options.realHttp = [] { return std::make_unique<platform::CurlHttp>(); };
    driver = std::make_unique<automation::Driver>(options);
    ASSERT_TRUE(driver->netReal());
    driver->start();
    ASSERT_FALSE(driver->tap("gameAll.playbtn"));
    ASSERT_FALSE(driver->tap("gameAll.skipbtn"));
    // The tests begin by tapping the help button, so the setup ends only when that button exists
    // and the scene's bar is armed.
    ASSERT_TRUE(until([&] {
      return driver->find("gameAll.games.speedControl.helpBut").object && scene() &&
             scene()->bar().armed();
    }));
    catalogue = clip("gameAll.games.moreMc")->behaviourAs<Catalogue>();
    ASSERT_NE(catalogue, nullptr);
  }

  engine::Clip* clip(const std::string& path) {
    // Gives null both for a path that leads nowhere and for an object that is no clip. scene()
    // relies on this while the setup polls for a scene that is not there yet.
    auto* object = driver->find(path).object;
    return object ? object->asClip() : nullptr;
  }
  world::GameScene* scene() {
    engine::Clip* c = clip("gameAll.games");
    return c ? c->behaviourAs<world::GameScene>() : nullptr;
  }

  // Runs the game on its clock, with the real network in real time, until `done` holds.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    // The limit counts real time, while each turn moves the game 10 ms on and sleeps 1 ms to let
    // the network's threads work. The game's clock can thus run ahead of the real one. A condition
    // that already holds returns true before the game moves at all.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      driver->wait(10);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Lets the network answer whatever it will for a while.
  void settle(std::chrono::milliseconds time = 300ms) {
    // The condition never holds, so this runs for the whole time and the false it gets back means
    // nothing. It serves the checks that something does not happen, for which there is no event to
    // wait for.
    until([] { return false; }, time);
  }

  // The player picks category `it` (1 to 4) in the help overlay's menu.
  void openCategory(int it, std::uint32_t seed = 13) {
    // Reseeding before the category is picked makes the choice and order of the games repeatable
    // from one opening to the next.
    catalogue->reseed(seed);
    // The help overlay stays open when the catalogue closes, so a second opening in the same test
    // goes straight to the menu.
    if (!clip("gameAll.games.HelpMc")->visible()) {
      ASSERT_FALSE(driver->tap("gameAll.games.speedControl.helpBut"));
      ASSERT_FALSE(driver->tap("gameAll.games.HelpMc.mgame"));
      ASSERT_FALSE(driver->wait(200));
    }
    ASSERT_FALSE(driver->tap("gameAll.games.catMc.it" + std::to_string(it)));
  }
  void closeCatalogue() { ASSERT_FALSE(driver->tap("gameAll.games.moreMc.closeBtn")); }

  // The names the labels show, in the order they were added.
  std::vector<std::string> labels() {
    std::vector<std::string> names;
    auto& cont = *driver->find("gameAll.games.moreMc.nameCont").object->asContainer();
    for (std::size_t i = 0; i < cont.numChildren(); ++i) {
      auto* label = cont.childAt(i).asContainer();
      names.push_back(label->needAs<engine::TextField>("imgTxt").text());
    }
    return names;
  }
  // What the reference clip of slot k holds: nothing, an empty holder, or its picture's size.
  std::string slot(int k) {
    auto& ref =
        *driver->find("gameAll.games.moreMc.refMc" + std::to_string(k)).object->asContainer();
    // A missing holder means the catalogue has not reached this slot, while a holder without
    // children means it has, but no picture came. The tests for bad thumbnails depend on telling
    // the two apart.
    auto* holder = ref.childAs<engine::Container>("thumb");
    if (!holder) return "none";
    if (holder->numChildren() == 0) return "empty";
    auto& picture = holder->childAt(0);
    return std::to_string(static_cast<int>(picture.width())) + "x" +
           std::to_string(static_cast<int>(picture.height()));
  }
  bool indicator() { return clip("gameAll.games.moreMc.loadingMc")->visible(); }
  std::string note() {
    auto* field = driver->find("gameAll.games.moreMc.noteTxt").object->asTextField();
    // A hidden field counts as no note, whatever text it still holds.
    return field->visible() ? field->text() : "";
  }

  // The server is declared before the driver, so it is destroyed after it and is still there while
  // the game shuts down. `catalogue` points into the driver's game and must be fetched again when
  // a test replaces the driver.
  PromoServer server;
  std::unique_ptr<automation::Driver> driver;
  Catalogue* catalogue = nullptr;
};

TEST_F(CatalogueTest, TwentyFiveGamesShowTenDifferentOnesInRandomOrderEachAtItsOwnSize) {
  server.setFeed(
      feed({{"Escape_Game", games("e", 25)}, {"Dress_up_Game", games("d", 4)}}, server.base()));
  openCategory(1, 7);
  ASSERT_TRUE(until([&] { return labels().size() == 10; })) << labels().size();
  const std::vector<std::string> shown = labels();
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 10u);
  for (const std::string& name : shown) EXPECT_EQ(name[0], 'e') << name;
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(slot(k), "40x30") << "slot " << k;
  // The label of slot k stands under its thumbnail.
  auto& first = *driver->find("gameAll.games.moreMc.nameCont").object->asContainer();
  auto& ref3 = *driver->find("gameAll.games.moreMc.refMc3").object;
  // Child 2 is the third label and so belongs to slot 3, as labels are added in slot order.
  EXPECT_EQ(first.childAt(2).x(), ref3.x() - 10);
  EXPECT_EQ(first.childAt(2).y(), ref3.y() + 102);
  EXPECT_FALSE(indicator());
  EXPECT_EQ(server.maxActive(), 1) << "one thumbnail at a time";
  // Copied before the category is opened again, since the server's list is never emptied. Its
  // order shows that the pictures were fetched slot by slot.
  std::vector<std::string> asked = server.asked();
  ASSERT_EQ(asked.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(asked[k], shown[k] + ".png") << "slot " << k + 1;

  // The same seed chooses the same games in the same order; another seed does not.
  closeCatalogue();
  openCategory(1, 7);
  ASSERT_TRUE(until([&] { return labels().size() == 10; }));
  EXPECT_EQ(labels(), shown);
  closeCatalogue();
  openCategory(1, 8);
  ASSERT_TRUE(until([&] { return labels().size() == 10; }));
  EXPECT_NE(labels(), shown);
}

TEST_F(CatalogueTest, ThreeGamesFillThreeSlotsAndTheIndicatorGoesWithTheThird) {
  server.setFeed(feed({{"Kissing_Game", games("k", 3)}}, server.base()));
  // The slow pictures leave a gap between the second and third label, long enough for the polling
  // to catch the indicator still showing.
  server.imageDelay = 150ms;
  openCategory(3);
  ASSERT_TRUE(until([&] { return labels().size() == 2; }));
  EXPECT_TRUE(indicator()) << "two of three have come";
  ASSERT_TRUE(until([&] { return labels().size() == 3; }));
  EXPECT_FALSE(indicator());
  // The games come in random order, so they are sorted before they are compared.
  std::vector<std::string> shown = labels();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"k1", "k2", "k3"}));
  for (int k = 4; k <= 10; ++k) EXPECT_EQ(slot(k), "none") << "slot " << k;
}

TEST_F(CatalogueTest, RepeatedCategoryElementsAreTakenInDocumentOrder) {
  server.setFeed(feed({{"Hidden_Objects", {games("a", 2)}},
                       {"Escape_Game", games("x", 3)},
                       {"Hidden_Objects", {games("b", 2)}},
                       {"Board_Game", games("y", 3)}},
                      server.base()));
  openCategory(4);
  ASSERT_TRUE(until([&] { return labels().size() == 4; }));
  // The records keep the feed's order and the labels a shuffled one, so the document order can be
  // checked only on the records.
  std::vector<std::string> records;
  for (const GameRecord& r : catalogue->records()) records.push_back(r.game_name);
  EXPECT_EQ(records, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
}

TEST_F(CatalogueTest, LoadingThatEndsWithoutGamesEndsTheIndicatorWithANoteSayingWhy) {
  const std::string good = feed({{"Escape_Game", games("e", 5)}}, server.base());
  constexpr const char* kUnreadable = "The list of games could not be read";
  constexpr const char* kEmpty = "No games in this category yet";
  struct Case {
    const char* what;
    std::string feed;
    int status;
    const char* it;  // the category the menu hands over
    const char* note;
  };
  // Each case has a single reason to fail. The feed that is too large is the good one followed by
  // spaces, so it is still well-formed XML and only its size counts against it; the server error
  // carries a good body, so only its status does.
  const std::vector<Case> cases = {
      {"an empty answer", "", 200, "1", kUnreadable},
      {"malformed XML", "<promo><Escape_Game><data></promo>", 200, "1", kUnreadable},
      {"not XML at all", "{\"games\": []}", 200, "1", kUnreadable},
      {"a feed too large", good + std::string(kMaxFeedBytes, ' '), 200, "1", kUnreadable},
      {"a server error", good, 500, "1", kUnreadable},
      {"an unknown category digit", good, 200, "7", kEmpty},
      {"a category the feed lacks", good, 200, "2", kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.setFeed(c.feed, c.status);
    // Calls the menu's handler directly, as an event of the game, because no button hands over a
    // digit such as "7".
    driver->runtime().asEvent([&] { scene()->help().clickFunc(c.it); });
    settle();
    EXPECT_FALSE(indicator());
    EXPECT_FALSE(clip("gameAll.games.moreMc.loadingMc")->playing());
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(slot(1), "none");
    EXPECT_EQ(note(), c.note);
    EXPECT_TRUE(server.asked().empty());
    closeCatalogue();
    EXPECT_EQ(note(), "");
    EXPECT_TRUE(indicator()) << "an idle panel shows it again";
  }
}

TEST_F(CatalogueTest, WithoutTheServerTheCatalogueSaysItNeedsAConnection) {
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  options.settings.probeHost = "127.0.0.1:1";
  options.settings.crossPromotionBase = "http://127.0.0.1:1/";
  options.realHttp = [] { return std::make_unique<platform::CurlHttp>(); };
  // Replaces the driver from the setup and destroys its game, so the old `catalogue` pointer is
  // dead until it is fetched again below.
  driver = std::make_unique<automation::Driver>(options);
  ASSERT_TRUE(driver->netReal());
  driver->start();
  ASSERT_FALSE(driver->tap("gameAll.playbtn"));
  ASSERT_FALSE(driver->tap("gameAll.skipbtn"));
  ASSERT_TRUE(until([&] { return scene() && scene()->bar().armed(); }));
  catalogue = clip("gameAll.games.moreMc")->behaviourAs<Catalogue>();
  openCategory(1);
  ASSERT_TRUE(until([&] { return !note().empty(); }));
  EXPECT_EQ(note(), "More games need an internet connection");
  EXPECT_FALSE(indicator()) << "the note stands in its place";
  closeCatalogue();
  EXPECT_EQ(clip("gameAll.games.catMc")->y(), 0) << "the close button still works";
}

TEST_F(CatalogueTest, ABadThumbnailLeavesOnlyItsOwnSlotEmptyAndTheNextOneLoads) {
  std::vector<Game> list = games("e", 6);
  server.setFeed(feed({{"Escape_Game", list}}, server.base()));
  struct Case {
    const char* what;
    std::function<void(const std::string& name)> spoil;
  };
  // The picture of 513 x 20 is over the limit by one pixel in one direction only, so its width
  // alone has to be enough to refuse it.
  const std::vector<Case> cases = {
      {"not found", [&](const std::string& n) { server.setImage(n, ""); }},
      {"larger than 512 x 512", [&](const std::string& n) { server.setImage(n, png(513, 20)); }},
      {"not a picture", [&](const std::string& n) { server.setImage(n, "<html>hello</html>"); }},
      {"a redirect to a file",
       [&](const std::string& n) { server.setImage(n, "redirect:file:///etc/hostname"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes every picture good again, which undoes what the round before spoiled.
    for (const Game& g : list) server.setImage(g.name + ".png", png(40, 30));
    // Gives the test time to spoil the third picture after the first label shows. The same seed in
    // each round keeps the choice the same.
    server.imageDelay = 50ms;
    openCategory(1, 21);
    ASSERT_TRUE(until([&] { return labels().size() == 1; }));
    // The third has not been asked for yet: the second is still on its way or just arrived.
    c.spoil(catalogue->chosen().at(2).game_name + ".png");
    ASSERT_TRUE(until([&] { return labels().size() == 6; }));
    EXPECT_EQ(labels()[2], catalogue->chosen().at(2).game_name) << "its name still shows";
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(slot(k), k == 3 ? "empty" : "40x30") << "slot " << k;
    EXPECT_FALSE(indicator());
    closeCatalogue();
    driver->wait(200);
  }
  // Every thumbnail fails, the first included: the names show and the indicator goes.
  for (const Game& g : list) server.setImage(g.name + ".png", "");
  server.imageDelay = 5ms;
  openCategory(1, 21);
  ASSERT_TRUE(until([&] { return labels().size() == 6; }));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(slot(k), "empty") << "slot " << k;
  EXPECT_FALSE(indicator());
}

TEST_F(CatalogueTest, AThumbnailAddressThatIsNotAWebAddressIsNeverFetched) {
  std::vector<Game> list = games("e", 1);
  list[0].icon = "file:///etc/hostname";
  server.setFeed(feed({{"Escape_Game", list}}, server.base()));
  openCategory(1);
  // Waits the full time, since a forbidden fetch could come late and a check made at once would
  // miss it.
  settle();
  EXPECT_EQ(slot(1), "empty");
  EXPECT_EQ(labels(), std::vector<std::string>{"e1"});
  EXPECT_TRUE(server.asked().empty());
  EXPECT_FALSE(indicator());
}

TEST_F(CatalogueTest, ClosingWhileLoadingAndPickingAnotherCategoryLeavesNothingBehind) {
  server.setFeed(
      feed({{"Escape_Game", games("e", 12)}, {"Dress_up_Game", games("d", 12)}}, server.base()));
  server.imageDelay = 60ms;
  openCategory(1);
  ASSERT_TRUE(until([&] { return labels().size() == 2; }));
  closeCatalogue();  // the third thumbnail is on its way
  EXPECT_TRUE(labels().empty());
  EXPECT_EQ(slot(1), "none");
  EXPECT_TRUE(indicator());
  openCategory(2);
  ASSERT_TRUE(until([&] { return labels().size() == 10; }, 10s));
  // Gives the picture abandoned at the close time to turn up, so that the checks below would
  // notice it.
  settle();
  for (const std::string& name : labels()) EXPECT_EQ(name[0], 'd') << name;
  EXPECT_EQ(labels().size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    auto& ref =
        *driver->find("gameAll.games.moreMc.refMc" + std::to_string(k)).object->asContainer();
    EXPECT_EQ(ref.numChildren(), 2u) << "slot " << k << ": its frame and one holder";
  }
}

TEST_F(CatalogueTest, AFeedThatArrivesAfterTheCloseIsIgnored) {
  // The first answer (asked for the first category, then abandoned) has no dress-up games.
  const std::string both =
      feed({{"Escape_Game", games("e", 12)}, {"Dress_up_Game", games("d", 12)}}, server.base());
  // The first request gets the feed with escape games only and the second gets both categories. If
  // the late first answer were taken for the second category, the catalogue would find no dress-up
  // games and show a note.
  server.setFeedsInTurn({feed({{"Escape_Game", games("e", 12)}}, server.base())});
  server.setFeed(both);
  server.feedDelay = 150ms;
  openCategory(1);
  // The request has reached the server but its answer is held back for 150 ms, so the close falls
  // between the two.
  ASSERT_TRUE(until([&] { return server.feedRequests == 1; }));
  closeCatalogue();
  openCategory(2);
  ASSERT_TRUE(until([&] { return labels().size() == 10; }, 10s));
  settle();
  EXPECT_EQ(note(), "");
  for (const std::string& name : labels()) EXPECT_EQ(name[0], 'd') << name;
  EXPECT_EQ(labels().size(), 10u);
}

TEST_F(CatalogueTest, ATapOpensTheStoreLinkThenTheCounterPageWithTheGamesId) {
  struct Case {
    std::string id;
    std::string counted;
  };
  // Spaces around a number are dropped, but an empty id or one with letters in it counts as 0 as a
  // whole: "12ab" does not become 12.
  const std::vector<Case> cases = {{"17", "17"}, {"", "0"}, {"12ab", "0"}, {" 9 ", "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("id '" + c.id + "'");
    std::vector<Game> list = games("e", 5);
    for (Game& g : list) g.id = c.id;
    server.setFeed(feed({{"Escape_Game", list}}, server.base()));
    openCategory(1);
    ASSERT_TRUE(until([&] { return labels().size() == 5; }));
    // A copy, taken before the tap. Index 3 is the game in slot 4, the one tapped next.
    const GameRecord fourth = catalogue->chosen().at(3);
    ASSERT_FALSE(driver->tap("gameAll.games.moreMc.refMc4.thumb"));
    EXPECT_TRUE(driver->log().find("open " + fourth.goole_play_link));
    EXPECT_TRUE(
        driver->log().find("open " + server.base() + "/admin/?page=counter&id=" + c.counted));
    closeCatalogue();
  }
}

TEST_F(CatalogueTest, AStoreLinkThatIsNotAWebAddressOpensNothing) {
  for (const std::string link : {"javascript:alert(1)", "file:///etc/passwd", "market://x"}) {
    SCOPED_TRACE(link);
    std::vector<Game> list = games("e", 1);
    list[0].link = link;
    server.setFeed(feed({{"Escape_Game", list}}, server.base()));
    openCategory(1);
    ASSERT_TRUE(until([&] { return labels().size() == 1; }));
    ASSERT_FALSE(driver->tap("gameAll.games.moreMc.refMc1.thumb"));
    // No line starting an address may appear at all, so the counter page stays closed along with
    // the store link.
    EXPECT_FALSE(driver->log().contains("open "));
    closeCatalogue();
  }
}

}  // namespace
}  // namespace online
