/*
 * Gives each clip of kPointerFeedback a frame 1 script that sets button mode on its children, then
 * passes its flag to showReadiness; the scripts refer to the constant rows and copy nothing.
 */
#include "props/pointer_feedback.hpp"

#include <string>

#include "engine/clip.hpp"
#include "props/ready_lamp.hpp"

namespace props {

void registerPointerFeedback(engine::BinderRegistry& binders) {
  for (const PointerRow& row : kPointerFeedback) {
    engine::BinderNeeds needs;
    for (int i = 0; i < row.childCount; ++i) needs.children.emplace_back(row.children[i]);
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& clip) {
      clip.setFrameScript(1, [&row](engine::Clip& self) {
        for (int i = 0; i < row.childCount; ++i) self.need(row.children[i]).setButtonMode(row.hand);
        showReadiness(self, row.ready);
      });
    });
  }
}

}  // namespace props
