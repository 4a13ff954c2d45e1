#pragma once
// A game in progress for tests: the real assets, driven headless up to the game screen with
// the inventory bar armed, and the game scene at hand.

#include <gtest/gtest.h>

#include <memory>

#include "automation/driver.hpp"
#include "world/game_scene.hpp"

namespace world::testing {

class SceneTest : public ::testing::Test {
 protected:
  // Timeline documents of props made for the test, added to the real assets.
  virtual std::vector<std::pair<std::string, std::string>> testProps() const { return {}; }

  void SetUp() override {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    options.extraTimelines = testProps();
    driver = std::make_unique<automation::Driver>(options);
    driver->start();
    ASSERT_FALSE(driver->tap("gameAll.playbtn"));
    ASSERT_FALSE(driver->tap("gameAll.skipbtn"));
    ASSERT_FALSE(driver->wait(2600));  // offline: the bar is armed after 25 polls
    auto* clip = driver->find("gameAll.games").object->asClip();
    ASSERT_NE(clip, nullptr);
    scene = clip->behaviourAs<GameScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->bar().armed());
  }

  engine::Runtime& rt() { return driver->runtime(); }
  MyVar& state() { return driver->game().context().myVar; }

  // What a giver does: show the item and hand it to the bar.
  engine::Clip& give(std::string_view name) {
    engine::Clip& item = scene->item(name);
    rt().asEvent([&] {
      item.setVisible(true);
      scene->andInvFunc(item);
    });
    return item;
  }

  void goTo(std::string_view view) {
    rt().asEvent([&] { scene->goToView(view); });
  }

  std::vector<double> itemXs() const {
    std::vector<double> xs;
    for (const engine::Clip* item : scene->bar().arrivals()) xs.push_back(item->x());
    return xs;
  }

  std::unique_ptr<automation::Driver> driver;
  GameScene* scene = nullptr;
};

}  // namespace world::testing
