/*
 * Turns the rows of kReveals and kOpenings into frame scripts, so that a clip's own timeline
 * drives each run. A reveal works alone: its frame 1 reads the flag and its end frame writes it.
 * An opening shares its flag with a holder clip: the opening writes it and moves the holder, and
 * the holder's frame 1 reads it on later showings. Input blocked early in a run is given back by a
 * later frame, of the same clip or of the holder.
 */
#include "props/reveals.hpp"

#include <string>

#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::holderOf;
using world::ownerOf;
using world::SceneServices;
using world::stateOf;

void bindReveal(engine::Clip& clip, const RevealRow& row) {
  clip.setFrameScript(1, [&row](engine::Clip& self) {
    // Not played yet: no stop, the clip plays on by itself.
    if (stateOf(self).*row.done) self.gotoAndStop("a3");
  });
  clip.setFrameScript(row.blockAt, [&row](engine::Clip& self) {
    SceneServices& scene = ownerOf<SceneServices>(self);
    scene.DisabledFunc();
    // The red envelope has 2 for both frames, so its sound plays from this script and no separate
    // one is set.
    if (row.soundAt == row.blockAt) scene.playSound(std::string(row.sound));
  });
  if (row.soundAt && row.soundAt != row.blockAt) {
    clip.setFrameScript(row.soundAt, [&row](engine::Clip& self) {
      ownerOf<SceneServices>(self).playSound(std::string(row.sound));
    });
  }
  clip.setFrameScript(row.releaseAt,
                      [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
  clip.setFrameScript(row.endFrame, [&row](engine::Clip& self) {
    self.stop();
    stateOf(self).*row.done = true;
  });
}

void bindOpening(engine::Clip& clip, const OpeningRow& row) {
  // Frame 1 has nothing to do: the opening plays by itself while its holder shows it.
  clip.setFrameScript(2, [](engine::Clip& self) { ownerOf<SceneServices>(self).DisabledFunc(); });
  // With 0 here input stays blocked through delayMs too, until the holder's frame 2. The number
  // box gives 9, as bindHolder is not registered for its holder.
  if (row.releaseAt) {
    clip.setFrameScript(row.releaseAt,
                        [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
  }
  clip.setFrameScript(row.endFrame, [&row](engine::Clip& self) {
    self.stop();
    bool& done = stateOf(self).*row.done;
    if (done) return;
    // Written before any delay, so a holder whose frame 1 runs again meanwhile goes straight to
    // frame 2.
    done = true;
    engine::Clip& holder = holderOf(self);
    if (row.delayMs <= 0) {
      holder.gotoAndStop(2);
      return;
    }
    // The timer belongs to the holder, which outlives the opening it replaces.
    self.runtime().after(&holder, row.delayMs, [&holder] { holder.gotoAndStop(2); });
  });
}

void bindHolder(engine::Clip& clip, const OpeningRow& row) {
  clip.setFrameScript(1, [&row](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*row.done) self.gotoAndStop(2);
  });
  // Also reached straight from frame 1 when the flag was already set, so EnabledFunc may run with
  // no block before it.
  clip.setFrameScript(2, [](engine::Clip& self) {
    self.stop();
    ownerOf<SceneServices>(self).EnabledFunc();
  });
}

}  // namespace

void registerReveals(engine::BinderRegistry& binders) {
  for (const RevealRow& row : kReveals) {
    engine::BinderNeeds needs;
    needs.minFrames = row.endFrame;
    // The end pose "a3" is the frame that records the flag.
    needs.labels = {{"a3", row.endFrame}};
    binders.add(std::string(row.className), std::move(needs),
                [&row](engine::Clip& clip) { bindReveal(clip, row); });
  }
}

void registerOpenings(engine::BinderRegistry& binders) {
  for (const OpeningRow& row : kOpenings) {
    engine::BinderNeeds needs;
    needs.minFrames = row.endFrame;
    binders.add(std::string(row.openingClass), std::move(needs),
                [&row](engine::Clip& clip) { bindOpening(clip, row); });
    if (row.holderIsPuzzle) continue;
    engine::BinderNeeds holderNeeds;
    holderNeeds.minFrames = 2;
    // Only the pouch and the lock box name a prop here; it must stand on frame 2, the open pose.
    if (!row.opensAs.empty()) {
      holderNeeds.children.emplace_back(std::string(row.opensAs), engine::ChildKind::Clip,
                                        std::string(row.opens), 2);
    }
    if (row.dropArea) holderNeeds.children.emplace_back("hit", engine::ChildKind::Rect, "", 2);
    binders.add(std::string(row.holderClass), std::move(holderNeeds),
                [&row](engine::Clip& clip) { bindHolder(clip, row); });
  }
}

}  // namespace props
