#pragma once
// The game scene: the one clip in which the escape is played. One frame per view; every view
// frame stops, shows its navigation buttons and arms what may be tapped there. It also holds
// the inventory bar, item dragging, the clock and the help overlay, and offers prop clips
// their services (block input, hand items over, play effects, end the game).

#include <functional>
#include <optional>
#include <string>

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "world/game_context.hpp"
#include "world/game_host.hpp"
#include "world/help_overlay.hpp"
#include "world/inventory_bar.hpp"
#include "world/item_drag.hpp"
#include "world/scene_services.hpp"
#include "world/tap_hint.hpp"

namespace world {

inline constexpr const char* kGameSceneClass = "Sym312456bol1_35";

class GameScene : public engine::Behaviour,
                  public SceneServices,
                  public PuzzleCheck,
                  public WalkthroughHook,
                  public CatalogueHost {
 public:
  GameScene(engine::Clip& clip, GameContext& context);

  // --- Services for prop clips ---------------------------------------------------------
  // Blocks every press, release and tap inside the scene and every swipe, until
  // EnabledFunc(). One flag, not a count.
  void DisabledFunc() override;
  void EnabledFunc() override;
  MyVar& myVar() override { return context_.myVar; }
  engine::Clip& item(std::string_view name) override;
  void andInvFunc(engine::Clip& item) override { bar_.andInvFunc(item); }
  void invSpliceFun(engine::Clip& item) override { bar_.invSpliceFun(item); }
  void checkfun1() override { drag_.checkfun1(); }
  void checkfun2() override { drag_.checkfun2(); }
  void checkfun3() override { drag_.checkfun3(); }
  void checkfun4() override { drag_.checkfun4(); }
  void playSound(const std::string& soundId) override;
  void callCong() override { help_.callCong(); }
  void goToView(std::string_view label) override;
  void goToCframe() override { goToView(context_.myVar.cframe); }
  engine::DisplayObject& sheet() override { return part("sheet"); }
  // The colour wheels of the plate report each rest here. Once all four show the colour
  // paper's faces and the paper has been read, the paper is used up and the plate's lock opens
  // to its code (`colorpaperopen`).
  void check_Fun() override;
  // The scene's own go-to by frame number.
  void goToView(int frame);

  // --- What the shell asks of the scene ---------------------------------------------------
  bool closeWalkthrough() override { return help_.closeWalkthrough(); }

  // --- What the catalogue asks of the scene ----------------------------------------------
  const std::string& str() const override { return help_.str; }

  // --- Parts of the scene ----------------------------------------------------------------
  engine::Clip& clip() const { return clip_; }
  GameContext& context() const { return context_; }
  // The shell that holds the scene.
  GameHost& host() const;
  PlayState& playState() const { return host().playState(); }
  InventoryBar& bar() { return bar_; }
  ItemDrag& drag() { return drag_; }
  HelpOverlay& help() { return help_; }
  TapHint& hint() { return hint_; }
  std::string currentView() const { return clip_.currentLabel(); }
  // A child of the scene that the scene's timeline places (a missing one is a programming
  // error).
  engine::DisplayObject& part(std::string_view name) const { return clip_.need(name); }

  // Swipes: the start of the latest touch, and whether swipes are ignored (input blocked).
  int fingerX = 0;
  int fingerY = 0;
  bool swipe = false;
  // The colour wheel last tapped.
  engine::Handle<engine::Clip> cclip;

  void SwipeAndTap();
  void remov();
  // The touch in progress has started a drag: its end is never a swipe, whether it comes
  // before or after the drag's release.
  void touchStartedDrag() { touchDragged_ = true; }

 private:
  void setUp();
  void enterWall();
  void enterCloseUp();
  void enterItemView();
  void onTouchBegin(const engine::Event& touch);
  void onTouchEnd(const engine::Event& touch);
  void leftbtnFun();
  void rightbtnFun();
  void downbtnFun();
  void closebtnfun();
  // Runs the leaving step of "f31" or "f6", then goes to the close-up's wall.
  void returnToWall();
  void armHotspots();
  // The arrow keys stand for the navigation buttons: each taps its button as the pointer
  // would, so it does only what a tap could do there and then.
  void navigationKey(engine::Event& key);
  void showFields();

  engine::Clip& clip_;
  GameContext& context_;
  InventoryBar bar_;
  ItemDrag drag_;
  HelpOverlay help_;
  TapHint hint_;
  bool touchDragged_ = false;
};

void registerGameScene(engine::BinderRegistry& binders, GameContext& context);

}  // namespace world
