/*
 * Ties wall markers to world flags through their frame scripts. A star marker takes its visibility
 * from a flag when frame 1 runs; a one-time marker runs through to its last frame, sets its own
 * flag there, and from then on skips from frame 1 to that frame.
 */
#include "props/markers.hpp"

#include <stdexcept>
#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::stateOf;

void bindOneTimeMarker(engine::Clip& marker, const OneTimeMarkerRow& row) {
  // Not yet played: no stop, the glint runs on from frame 1.
  marker.setFrameScript(1, [&row](engine::Clip& self) {
    if (stateOf(self).*row.played) self.gotoAndStop("a3");
  });
  marker.setFrameScript(kGlintFrames, [&row](engine::Clip& self) {
    // The flag is set only here, so a run cut short leaves it false.
    self.stop();
    stateOf(self).*row.played = true;
  });
}

}  // namespace

void registerMarkers(engine::BinderRegistry& binders) {
  for (const StarMarkerRow& row : kStarMarkers) {
    binders.add(std::string(row.className), {}, [&row](engine::Clip& marker) {
      marker.setFrameScript(1, [&row](engine::Clip& self) {
        self.stop();
        self.setVisible(stateOf(self).*row.shownWhen);
      });
    });
  }
  for (const OneTimeMarkerRow& row : kOneTimeMarkers) {
    engine::BinderNeeds needs;
    needs.labels = {{"a3", kGlintFrames}};
    needs.minFrames = kGlintFrames;
    binders.add(std::string(row.className), std::move(needs),
                [&row](engine::Clip& marker) { bindOneTimeMarker(marker, row); });
  }
}

}  // namespace props
