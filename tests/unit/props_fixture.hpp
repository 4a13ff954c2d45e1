#pragma once
// A game in progress with the props at hand: find a prop by its class, build a view afresh as a
// visit does, follow a run frame by frame, and listen for the effects it plays.

#include <functional>
#include <map>
#include <string>

#include "world_scene_fixture.hpp"

namespace world::testing {

class PropTest : public SceneTest {
 protected:
  // The one clip of `className` under the scene, or null.
  engine::Clip* findClass(std::string_view className) {
    std::function<engine::Clip*(engine::Container&)> walk =
        [&](engine::Container& at) -> engine::Clip* {
      for (std::size_t i = 0; i < at.numChildren(); ++i) {
        engine::DisplayObject& child = at.childAt(i);
        if (auto* clip = child.asClip(); clip && clip->symbol().className == className) return clip;
        if (auto* inner = child.asContainer())
          if (auto* found = walk(*inner)) return found;
      }
      return nullptr;
    };
    return walk(scene->clip());
  }
  engine::Clip& prop(std::string_view className) {
    engine::Clip* clip = findClass(className);
    if (!clip) throw std::logic_error(std::string(className) + " is not shown");
    return *clip;
  }
  // Builds the view afresh, as a visit from elsewhere does.
  void enter(std::string_view view) {
    goTo(view == "f1" ? "main" : "f1");
    goTo(view);
  }
  bool blocked() { return scene->swipe; }
  bool heard(const std::string& sound) { return !driver->expectLog("sound " + sound, true); }
  // Forgets the effects played so far.
  void hush() {
    while (!driver->expectLog("", true)) {
    }
  }
  std::string path(const engine::DisplayObject& object) {
    std::string full = object.path();
    return full.substr(full.find("gameAll"));
  }
  // Ticks until `clip` stops, recording on each frame whether input was blocked.
  std::map<int, bool> runToRest(engine::Clip& clip, int most = 100) {
    std::map<int, bool> blockedOn;
    for (int n = 0; clip.playing() && n < most; ++n) {
      blockedOn[clip.currentFrame()] = blocked();
      driver->frames(1);
    }
    blockedOn[clip.currentFrame()] = blocked();
    return blockedOn;
  }
  // Empties the bar.
  void clearBar() {
    rt().asEvent([&] {
      for (engine::Clip* item : std::vector(scene->bar().arrivals())) {
        item->setVisible(false);
        scene->invSpliceFun(*item);
      }
    });
  }
};

}  // namespace world::testing
