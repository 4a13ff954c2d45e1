#include "props/item_copies.hpp"

#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

void registerItemCopies(engine::BinderRegistry& binders) {
  for (const ItemCopyRow& row : kItemCopies) {
    binders.add(std::string(row.className), {}, [&row](engine::Clip& clip) {
      clip.setFrameScript(1, [&row](engine::Clip& self) {
        bool set = world::ownerOf<world::SceneServices>(self).myVar().*row.flag;
        // A copy shown before its item is taken stays for as long as its view is on screen.
        if (row.shows == Shows::UntilSet) {
          if (set) self.setVisible(false);
        } else {
          self.setVisible(set);
        }
      });
    });
  }
}

}  // namespace props
