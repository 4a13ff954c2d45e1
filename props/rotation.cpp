/*
 * Runs the rotation board and, separately, the wall clips that mirror progress. The board's frame
 * 1 calls setUp, which arms the buttons, or skips to frame 2 when the puzzle is already solved.
 * Each press moves pieces and counts towards the answer, and the solving press sets the flag and
 * later sends the board to frame 2. Where the pieces stand is not stored: it is read from the
 * display each time. The mirrors share only the saved flags with the board.
 */
#include "props/rotation.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "props/ready_lamp.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kButtonHandler = "rotFun";
const RotationRow& kRow = kRotation;

std::string button(int k) {
  return "b" + std::to_string(k);
}
std::string marker(int n) {
  return "n" + std::to_string(n);
}
std::string piece(int n) {
  return "m" + std::to_string(n);
}

// One visit: the presses so far and how many of them were right in a row from the first.
class RotationPuzzle : public engine::Behaviour {
 public:
  explicit RotationPuzzle(engine::Clip& clip) : clip_(clip) {
    fields_.show("taps", taps_);
    fields_.show("correct", correct_);
  }

  void setUp() {
    clip_.stop();
    taps_ = correct_ = 0;
    showReadiness(clip_, kRow.needs);
    if (stateOf(clip_).*kRow.sets) {
      clip_.gotoAndStop(2);
      return;
    }
    for (int k = 1; k <= 4; ++k) {
      engine::Clip& b = clip_.needAs<engine::Clip>(button(k));
      b.needAs<engine::TextField>("num").setText(std::to_string(k));
      engine::armTap(
          b, kButtonHandler, [this, k] { press(k); }, engine::Arming::Repeat);
    }
  }

 private:
  void press(int k) {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    scene.playSound("click");
    ++taps_;
    // Every overlap is judged before anything moves: a piece moves once, from where it was.
    struct Move {
      engine::DisplayObject* piece;
      double x, y;
    };
    std::vector<Move> moves;
    // For button 1 the markers are 1, 2, 3, 4 and nextSlot sends 1 to 2, 2 to 3, 3 to 4 and 4 back
    // to 1. Only the pressed block's markers are tested, which matters for the centre piece that
    // all blocks share.
    for (int n : kRow.groups[static_cast<std::size_t>(k - 1)]) {
      engine::DisplayObject& at = clip_.need(marker(n));
      engine::DisplayObject& to = clip_.need(marker(kRow.nextSlot[static_cast<std::size_t>(n)]));
      for (int m = 1; m <= kRow.pieces; ++m) {
        engine::DisplayObject& p = clip_.need(piece(m));
        if (p.hitTestObject(at)) moves.push_back({&p, to.x(), to.y()});
      }
    }
    for (const Move& move : moves) {
      clip_.runtime().tween(
          *move.piece, {{engine::TweenProperty::X, move.x}, {engine::TweenProperty::Y, move.y}},
          kRow.moveSeconds);
    }
    // The count grows only while every earlier press was right. Pressing 1 then 3 leaves correct_
    // at 1 with taps_ at 2, and no later press can match until setUp resets both. The size test
    // comes first, so a fifth press never indexes past the answer.
    if (taps_ <= static_cast<int>(kRow.answer.size()) && correct_ == taps_ - 1 &&
        k == kRow.answer[static_cast<std::size_t>(taps_ - 1)]) {
      ++correct_;
    }
    world::MyVar& v = scene.myVar();
    // Four right presses do nothing more while the needed flag is clear, though the pieces still
    // move.
    if (correct_ < static_cast<int>(kRow.answer.size()) || !(v.*kRow.needs) || v.*kRow.sets) return;
    scene.sheet().setVisible(false);
    scene.playSound("correct");
    v.*kRow.sets = true;
    scene.useUp(kRow.usesUp);
    // Disarmed before the wait, so no press lands between solving and frame 2.
    for (int b = 1; b <= 4; ++b) engine::disarmTap(clip_.need(button(b)), kButtonHandler);
    // The 400 ms wait outlasts the 0.3 second move of the last press.
    clip_.runtime().after(&clip_, kRow.solvedDelayMs, [this] { clip_.gotoAndStop(2); });
  }

  engine::Clip& clip_;
  int taps_ = 0;
  int correct_ = 0;
};

void bindMirror(engine::Clip& clip, const MirrorRow& row) {
  if (!row.hides.empty()) {
    clip.setFrameScript(1, [&row](engine::Clip& self) {
      self.stop();
      if (stateOf(self).*row.steps[0]) self.need(row.hides).setVisible(false);
    });
    return;
  }
  // Frame i + 1 tests steps[i], so flags count in order: the number box goes 1, 2, 3 with both
  // set, but stays on 1 if only the second is.
  for (std::size_t i = 0; i < row.steps.size(); ++i) {
    int frame = static_cast<int>(i) + 1;
    auto step = row.steps[i];
    clip.setFrameScript(frame, [step, frame](engine::Clip& self) {
      self.stop();
      if (step && stateOf(self).*step) self.gotoAndStop(frame + 1);
    });
    // A null step ends the chain; with one flag, frame 2 merely stops and frame 3 gets no script.
    if (!step) return;
  }
  clip.setFrameScript(static_cast<int>(row.steps.size()) + 1,
                      [](engine::Clip& self) { self.stop(); });
}

}  // namespace

void registerRotation(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.minFrames = 2;
  for (int k = 1; k <= 4; ++k) {
    needs.children.emplace_back(button(k), engine::ChildKind::Clip, "", 1);
    needs.children.emplace_back(button(k) + ".num", engine::ChildKind::Text);
  }
  for (int n = 1; n <= 16; ++n)
    needs.children.emplace_back(marker(n), engine::ChildKind::Rect, "", 1);
  for (int m = 1; m <= kRow.pieces; ++m)
    needs.children.emplace_back(piece(m), engine::ChildKind::Clip, "", 1);
  binders.add(std::string(kRow.className), std::move(needs), [](engine::Clip& clip) {
    auto puzzle = std::make_unique<RotationPuzzle>(clip);
    // Taken before the move empties the pointer; the object itself keeps its address.
    RotationPuzzle& self = *puzzle;
    clip.setBehaviour(std::move(puzzle));
    clip.setFrameScript(1, [&self](engine::Clip&) { self.setUp(); });
    clip.setFrameScript(2, [](engine::Clip& board) { board.stop(); });
  });

  for (const MirrorRow& row : kMirrors) {
    engine::BinderNeeds mirrorNeeds;
    int steps = row.steps[1] ? 2 : 1;
    // Two flags need 3 frames, one flag needs 2, and a clip that hides its child needs 1.
    mirrorNeeds.minFrames = row.hides.empty() ? steps + 1 : 1;
    if (!row.hides.empty()) mirrorNeeds.children.emplace_back(std::string(row.hides));
    binders.add(std::string(row.className), std::move(mirrorNeeds),
                [&row](engine::Clip& clip) { bindMirror(clip, row); });
  }
}

}  // namespace props
