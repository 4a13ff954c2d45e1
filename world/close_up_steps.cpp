#include "world/close_up_steps.hpp"

#include <array>

#include "world/game_scene.hpp"

namespace world {

namespace {

void nothing(GameScene&) {}

// The paper clue, once laid on its spot, stays there and its item stays out of the bar's view.
void paperClueEntered(GameScene& scene) {
  if (!scene.myVar().clue_hit) return;
  scene.item("Paper").setVisible(false);
  scene.part("paper").setPosition(100, 210);
}

void paperClueLeaving(GameScene& scene) {
  const MyVar& state = scene.myVar();
  if (state.paper_Taken && !state.jaggyknow) scene.item("Paper").setVisible(true);
}

// The finished sheet slides onto its frame the first time the view is seen after the four
// quarters were placed; later visits show it there at once.
void sheetClueEntered(GameScene& scene) {
  MyVar& state = scene.myVar();
  engine::DisplayObject& sheet = scene.part("sheet");
  if (state.sheet_hit && !state.clue1_hit) {
    scene.item("Sheet1234").setVisible(false);
    state.clue1_hit = true;
    engine::Runtime& rt = scene.clip().runtime();
    rt.tween(sheet, engine::TweenProperty::X, sheet.x(), 102.1, 1.0);
    rt.tween(sheet, engine::TweenProperty::Y, sheet.y(), 208.95, 1.0);
  } else if (state.clue1_hit) {
    scene.item("Sheet1234").setVisible(false);
    sheet.setPosition(103, 195);
  }
}

void sheetClueLeaving(GameScene& scene) {
  const MyVar& state = scene.myVar();
  if (state.sheet_hit && !state.puzrot) scene.item("Sheet1234").setVisible(true);
}

const std::array<CloseUpSteps, 3> kCloseUpSteps{{
    {"f6", paperClueEntered, paperClueLeaving},
    // The poster of the keypad's keys.
    {"f15", nothing, nothing, &MyVar::dgnknow},
    {"f31", sheetClueEntered, sheetClueLeaving},
}};

}  // namespace

const CloseUpSteps* closeUpSteps(std::string_view view) {
  for (const CloseUpSteps& steps : kCloseUpSteps) {
    if (steps.view == view) return &steps;
  }
  return nullptr;
}

std::span<const CloseUpSteps> allCloseUpSteps() {
  return kCloseUpSteps;
}

}  // namespace world
