/*
 * Runs the tile puzzle across a holder clip whose four frames are its stages. Each of the holder's
 * first three scripts passes on to the next frame when that stage's flag is set, so a fresh visit
 * walks forward to the furthest stage reached. The build-up clip moves the holder to frame 3
 * itself when it ends. There `TileField` counts taps for one visit, and sets the cleared flag once
 * every plain tile is counted with no crossed one. The holder stays on frame 3 after that and
 * reaches frame 4 when it is next entered.
 */
#include "props/tiles.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kTileHandler = "tileFun";
const TileFieldRow& kField = kTileField;

void bindHolder(engine::Clip& holder) {
  holder.setFrameScript(1, [](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*kField.symbols) self.gotoAndStop(2);
  });
  // The field builds up with the room held still; the field itself gives input back.
  holder.setFrameScript(2, [](engine::Clip& self) {
    self.stop();
    SceneServices& scene = ownerOf<SceneServices>(self);
    // Blocks input even when the build-up is already done, because frame 3 follows at once and
    // releases it. The two calls belong together.
    scene.DisabledFunc();
    if (scene.myVar().*kField.built) self.gotoAndStop(3);
  });
  holder.setFrameScript(3, [](engine::Clip& self) {
    self.stop();
    SceneServices& scene = ownerOf<SceneServices>(self);
    scene.EnabledFunc();
    if (scene.myVar().*kField.cleared) self.gotoAndStop(4);
  });
  holder.setFrameScript(4, [](engine::Clip& self) { self.stop(); });
}

void bindBuildUp(engine::Clip& build) {
  build.setFrameScript(kField.buildFrames, [](engine::Clip& self) {
    self.stop();
    // The flag goes up on the last frame only, so a build-up left halfway starts over. It is set
    // before the holder moves, which keeps frame 2 from replaying it later.
    stateOf(self).*kField.built = true;
    world::holderOf(self).gotoAndStop(3);
  });
}

void bindTile(engine::Clip& tile) {
  // A tile rests here until `tap` plays it from frame 2; the stop on the last frame keeps it from
  // looping back to standing.
  tile.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
  tile.setFrameScript(kField.tileFrames, [](engine::Clip& self) { self.stop(); });
}

constexpr const char* kWord = "word";

// One visit of the field: how many plain and how many untouchable tiles were tapped away. The
// word under the tiles stays dark until the visit clears the field; a crossed tile tapped dims
// the tiles left, so the player sees at once that this visit can no longer succeed.
class TileField : public engine::Behaviour {
 public:
  explicit TileField(engine::Clip& clip) : clip_(clip) {
    fields_.show("plainCleared", plain_);
    fields_.show("untouchableCleared", untouchable_);
  }

  // Runs whenever the field enters frame 1 and starts the counts from zero, so a visit spoiled by
  // a crossed tile can be tried afresh.
  void setUp() {
    plain_ = untouchable_ = 0;
    clip_.stop();
    clip_.need(kWord).setVisible(stateOf(clip_).*kField.cleared);
    if (stateOf(clip_).*kField.cleared) return;
    for (engine::Clip* tile : tiles()) {
      // `tileName` starts plain tiles with 'a' and crossed ones with 'b', so the first letter is
      // enough to tell them apart.
      bool plain = tile->name().front() == 'a';
      engine::armTap(*tile, kTileHandler, [this, tile, plain] { tap(*tile, plain); });
    }
  }

 private:
  std::vector<engine::Clip*> tiles() const {
    std::vector<engine::Clip*> all;
    // Goes by grid cell, not by name, so it covers both kinds of tile: 7 rows of 10 give 70.
    for (int r = 1; r <= kField.rows; ++r)
      for (int c = 1; c <= kField.columns; ++c)
        all.push_back(&clip_.needAs<engine::Clip>(tileName(kField, c, r)));
    return all;
  }

  void tap(engine::Clip& tile, bool plain) {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    scene.playSound("click");
    tile.gotoAndPlay(2);
    // The conditional picks the counter itself, not a copy of its value, so the increment lands in
    // the member.
    ++(plain ? plain_ : untouchable_);
    clip_.runtime().after(&tile, kField.vanishMs, [&tile] { tile.setVisible(false); });
    // Only the first crossed tile starts the fade; a second would find the tiles already dimmed or
    // on their way.
    if (!plain && untouchable_ == 1) dimTiles();
    test();
  }

  void dimTiles() {
    // Each fade starts from the tile's present alpha, so nothing jumps before it settles at 0.4.
    for (engine::Clip* tile : tiles())
      clip_.runtime().tween(*tile, engine::TweenProperty::Alpha, tile->alpha(), kField.spoiledAlpha,
                            kField.fadeSeconds);
  }

  void lightWord() {
    engine::DisplayObject& word = clip_.need(kWord);
    // `setUp` hid the word, so it must be made visible before a fade from 0 to 1 can show.
    word.setVisible(true);
    clip_.runtime().tween(word, engine::TweenProperty::Alpha, 0, 1, kField.fadeSeconds);
  }

  void test() {
    // The target is 10 * 7 - 5 = 65 plain tiles. One crossed tile is enough to make this return
    // for the rest of the visit.
    if (plain_ < kField.plain() || untouchable_ > 0) return;
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    if (scene.myVar().*kField.cleared) return;
    scene.myVar().*kField.cleared = true;
    scene.playSound("correct");
    lightWord();
    scene.useUp(kField.usesUp);
    // The crossed tiles are still standing and armed at this point; without this a tap on one
    // would dim the field after it was solved.
    for (engine::Clip* tile : tiles()) engine::disarmTap(*tile, kTileHandler);
  }

  engine::Clip& clip_;
  int plain_ = 0;
  int untouchable_ = 0;
};

// The names must come from the same `tileName` that `tiles()` uses. In row 1 the cells run a1 to
// a6, then b2 on column 7, then a7 on column 8.
std::vector<engine::ChildNeed> tileNeeds() {
  std::vector<engine::ChildNeed> needs;
  for (int r = 1; r <= kField.rows; ++r)
    for (int c = 1; c <= kField.columns; ++c)
      needs.emplace_back(tileName(kField, c, r), engine::ChildKind::Clip,
                         std::string(kField.tileClass));
  return needs;
}

}  // namespace

void registerTiles(engine::BinderRegistry& binders) {
  engine::BinderNeeds holderNeeds;
  holderNeeds.minFrames = 4;
  holderNeeds.children.emplace_back("symbols", engine::ChildKind::Clip, "Symbol147copy2_490", 1);
  holderNeeds.children.emplace_back("build", engine::ChildKind::Clip,
                                    std::string(kField.buildClass), 2);
  holderNeeds.children.emplace_back("tiles", engine::ChildKind::Clip,
                                    std::string(kField.fieldClass), 3);
  binders.add(std::string(kField.holderClass), std::move(holderNeeds), bindHolder);

  engine::BinderNeeds buildNeeds;
  buildNeeds.minFrames = kField.buildFrames;
  for (int r = 1; r <= kField.rows; ++r)
    for (int c = 1; c <= kField.columns; ++c)
      buildNeeds.children.emplace_back(tileName(kField, c, r));
  binders.add(std::string(kField.buildClass), std::move(buildNeeds), bindBuildUp);

  engine::BinderNeeds fieldNeeds;
  fieldNeeds.children = tileNeeds();
  fieldNeeds.children.emplace_back(kWord, engine::ChildKind::Clip);
  binders.add(std::string(kField.fieldClass), std::move(fieldNeeds), [](engine::Clip& clip) {
    auto field = std::make_unique<TileField>(clip);
    // The reference is taken before the pointer is moved away. The object stays at the same
    // address, now owned by the clip, so the frame script can keep using it.
    TileField& self = *field;
    clip.setBehaviour(std::move(field));
    clip.setFrameScript(1, [&self](engine::Clip&) { self.setUp(); });
  });

  engine::BinderNeeds tileNeed;
  tileNeed.minFrames = kField.tileFrames;
  binders.add(std::string(kField.tileClass), std::move(tileNeed), bindTile);
}

}  // namespace props
