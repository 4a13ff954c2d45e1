#pragma once
// The passive twins: a small copy of each container (all but number 4) on the wall it is
// reached from, showing how the player left it. A twin reads the same flags as its container
// and shows the end pose at once; it arms nothing, plays no sound and writes nothing, except
// the twin of container 13, which opens by itself as its container does, silently, whichever
// of the two is shown first after the padlock has come off. A twin played through its opening
// run by a lock on it (the copy of cupboard 7) holds input for the run and gives it back on its
// last frame, as its container does.

#include "engine/binders.hpp"

namespace props {

void registerTwins(engine::BinderRegistry& binders);

}  // namespace props
