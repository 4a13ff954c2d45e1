#include "world/colour_wheels.hpp"

#include <memory>

#include "engine/controls.hpp"
#include "world/game_scene.hpp"
#include "world/scene_services.hpp"

namespace world {

namespace {

constexpr const char* kTapHandler = "CLickFun1";

// The glint the wheels' holder carries over them (a clip of the shared glint symbol).
constexpr const char* kGlint = "glint";

// The wheel `name` of the plate the scene shows, or null when the plate view is not shown.
engine::Clip* plateWheel(const engine::Clip& scene, std::string_view name) {
  if (scene.currentLabel() != kColourWheelPuzzle.view) return nullptr;
  auto* door = scene.childAs<engine::Container>("door");
  auto* holder = door ? door->childAs<engine::Container>("door1") : nullptr;
  return holder ? holder->childAs<engine::Clip>(name) : nullptr;
}

// A tap on a wheel: it starts its next turn. The check here cannot pass, since the wheel has
// just left its rest; the check at the end of the turn decides.
void CLickFun1(GameScene& scene, engine::Clip& wheel) {
  auto& state = *wheel.behaviourAs<ColourWheel>();
  scene.cclip = engine::Handle<engine::Clip>(&wheel);
  ++state.count;
  scene.playSound("numsound");
  if (state.count > colourWheelRow(wheel.symbol().className)->positions) state.count = 1;
  wheel.gotoAndPlay(turnLabel(state.count));
  scene.check_Fun();
}

// Arms the four wheels; every visit starts them again from their first turn.
void fun(GameScene& scene) {
  for (const PlateWheel& placed : kPlateWheels) {
    engine::Clip* wheel = plateWheel(scene.clip(), placed.instance);
    if (!wheel) continue;
    wheel->behaviourAs<ColourWheel>()->count = 0;
    engine::armTap(
        *wheel, kTapHandler, [&scene, wheel] { CLickFun1(scene, *wheel); }, engine::Arming::Repeat);
  }
}

}  // namespace

void registerColourWheels(engine::BinderRegistry& binders) {
  for (const ColourWheelRow& row : kColourWheels) {
    engine::BinderNeeds needs;
    needs.minFrames = row.totalFrames();
    for (int position = 1; position <= row.positions; ++position)
      needs.labels.emplace_back(positionLabel(position), row.restFrame(position));
    for (int turn = 1; turn <= row.positions; ++turn)
      needs.labels.emplace_back(turnLabel(turn), row.turnStart(turn));
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& clip) {
      clip.setBehaviour(std::make_unique<ColourWheel>());
      clip.setFrameScript(1, [](engine::Clip& wheel) { wheel.stop(); });
      for (int turn = 1; turn <= row.positions; ++turn) {
        clip.setFrameScript(row.turnStart(turn),
                            [](engine::Clip& wheel) { ownerOf<InputBlock>(wheel).DisabledFunc(); });
        clip.setFrameScript(row.enabledAt[turn - 1],
                            [](engine::Clip& wheel) { ownerOf<InputBlock>(wheel).EnabledFunc(); });
        bool last = turn == row.positions;
        clip.setFrameScript(row.turnEnd(turn), [last](engine::Clip& wheel) {
          wheel.stop();
          ownerOf<PuzzleCheck>(wheel).check_Fun();
          if (last) wheel.gotoAndStop(1);
        });
      }
    });
  }
}

void enterPlateView(GameScene& scene) {
  if (scene.myVar().*kColourWheelPuzzle.sets) {
    // Shown solved; each rest reports to the scene as usual, which only repeats what is true.
    // The holder gave the wheels the hand when it was shown, but they no longer turn.
    for (const PlateWheel& placed : kPlateWheels) {
      engine::Clip* wheel = plateWheel(scene.clip(), placed.instance);
      if (!wheel) continue;
      const ColourWheelRow* row = colourWheelRow(wheel->symbol().className);
      wheel->gotoAndStop(positionLabel(row->winning));
      wheel->setButtonMode(false);
    }
    return;
  }
  fun(scene);
}

bool plateWheelsAtSolution(const engine::Clip& scene) {
  for (const PlateWheel& placed : kPlateWheels) {
    const engine::Clip* wheel = plateWheel(scene, placed.instance);
    if (!wheel) return false;
    const ColourWheelRow* row = colourWheelRow(wheel->symbol().className);
    if (!row || wheel->currentLabel() != positionLabel(row->winning)) return false;
  }
  return true;
}

void disarmPlateWheels(const engine::Clip& scene) {
  for (const PlateWheel& placed : kPlateWheels)
    if (engine::Clip* wheel = plateWheel(scene, placed.instance))
      engine::disarmTap(*wheel, kTapHandler);
}

void glintOverPlateWheels(const engine::Clip& scene) {
  if (engine::Clip* glint = plateWheel(scene, kGlint)) glint->gotoAndPlay(2);
}

}  // namespace world
