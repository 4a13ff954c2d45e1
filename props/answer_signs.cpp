/*
 * Moves a display object through a fixed run of sideways offsets on a repeating timer, and gives
 * the glint clip the frame scripts that keep it at rest or bring it back there.
 */
#include "props/answer_signs.hpp"

#include <array>
#include <cstddef>
#include <memory>

#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "props/ready_lamp.hpp"

namespace props {

namespace {
// Offsets of a shake, one a frame (30 a second), dying away to rest.
constexpr std::array<double, 9> kShake{5, -5, 4, -4, 3, -3, 2, -1, 0};
// 300 ms over 9 offsets is about 33.3 ms a step; the first offset is set at once, so the eighth
// tick sets the last.
constexpr double kStepMs = kWrongShakeMs / kShake.size();
}  // namespace

void signWrong(engine::DisplayObject& plate, double restX) {
  engine::Runtime& rt = plate.runtime();
  auto step = std::make_shared<std::size_t>(0);
  // The callback cancels its own timer, but every() returns the id only after taking the callback,
  // so the two share it through a pointer.
  auto timer = std::make_shared<engine::TimerId>(0);
  plate.setX(restX + kShake[0]);
  *timer = rt.every(&plate, kStepMs, [&plate, &rt, restX, step, timer] {
    plate.setX(restX + kShake[++*step]);
    // At index 8 the offset is 0 and the run ends; one more tick would read past the end of
    // kShake.
    if (*step + 1 == kShake.size()) rt.cancelTimer(*timer);
  });
}

LockSigns::LockSigns(engine::Clip& lock, bool world::MyVar::*needs)
    : lock_(&lock), restX_(lock.x()) {
  showReadiness(lock, needs);
}

void LockSigns::wrong() const {
  if (lock_) signWrong(*lock_, restX_);
}

void LockSigns::spent() const {
  if (!lock_) return;
  wrong();
  if (auto* lamp = lock_->childAs<engine::Clip>(kReadyLamp)) lamp->gotoAndStop(kLampDark);
}

void registerAnswerSigns(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.minFrames = kSolvedGlintFrames;
  binders.add(kSolvedGlintSymbol, std::move(needs), [](engine::Clip& glint) {
    glint.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
    glint.setFrameScript(kSolvedGlintFrames, [](engine::Clip& self) { self.gotoAndStop(1); });
  });
}

}  // namespace props
