#pragma once
// The colour wheels on the plate: four wheels of ten positions each, two by two on the plate
// view. A tap turns a wheel to its next position; the scene tests the four after every turn
// (`GameScene::check_Fun`), and once they all rest on the faces the colour paper shows, and the
// player has read that paper, the paper is used up and the two-digit lock beside the plate will
// take its code.
//
// A wheel is a dial: position j rests on the frame labelled "a" followed by j, turn k starts on
// the frame labelled "b" followed by k (the frame after position k) and runs to position k + 1;
// turn 10 runs back to position 1. A turn blocks the scene's input on its first frame and
// unblocks it one frame short of its end, and its end frame reports the rest to the scene. The
// three kinds of wheel differ only in their frame numbers. tools/colour_wheels draws the wheels
// and writes their timelines from the tables below.

#include <array>
#include <string>
#include <string_view>

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "world/my_var.hpp"

namespace world {

class GameScene;

// One kind of colour wheel, with the frames its ten turns run over.
struct ColourWheelRow {
  std::string_view className;
  int positions;
  // Position j rests on restFrames[j - 1]; position 1 is frame 1.
  std::array<int, 10> restFrames;
  // Turn 10 ends here, reports its rest and puts the wheel back on frame 1.
  int lastTurnEnd;
  std::array<int, 10> blockedAt;  // turn k blocks the scene's input on blockedAt[k - 1]
  std::array<int, 10> enabledAt;  // and unblocks it on enabledAt[k - 1]
  int winning;                    // the position the solution needs

  int totalFrames() const { return lastTurnEnd; }
  int restFrame(int position) const { return restFrames[position - 1]; }
  int turnStart(int turn) const { return blockedAt[turn - 1]; }
  // The frame turn k comes to rest on: position k + 1, or for the last turn its own end.
  int turnEnd(int turn) const { return turn < positions ? restFrames[turn] : lastTurnEnd; }
};

inline std::string positionLabel(int position) {
  return "a" + std::to_string(position);
}
inline std::string turnLabel(int turn) {
  return "b" + std::to_string(turn);
}

inline constexpr std::array<ColourWheelRow, 3> kColourWheels{{
    {"Symbol308_274",
     10,
     {1, 10, 19, 30, 40, 50, 60, 70, 80, 90},
     95,
     {2, 11, 20, 31, 41, 51, 61, 71, 81, 91},
     {9, 18, 29, 39, 49, 59, 69, 79, 89, 94},
     6},
    {"Symbol310_276",
     10,
     {1, 10, 20, 30, 40, 50, 60, 70, 80, 90},
     95,
     {2, 11, 21, 31, 41, 51, 61, 71, 81, 91},
     {9, 19, 29, 39, 49, 59, 69, 79, 89, 94},
     6},
    {"Symbol311copy_282",
     10,
     {1, 10, 19, 30, 40, 50, 59, 69, 80, 90},
     96,
     {2, 11, 20, 31, 41, 51, 60, 70, 81, 91},
     {9, 18, 29, 39, 49, 58, 68, 79, 89, 95},
     6},
}};

// The row of a wheel class, or null.
constexpr const ColourWheelRow* colourWheelRow(std::string_view className) {
  for (const ColourWheelRow& row : kColourWheels)
    if (row.className == className) return &row;
  return nullptr;
}

// What a wheel position shows: a colour and a symbol, always the same two together, so a player
// who cannot tell the colours apart can follow the symbols. The colour paper shows red diamond,
// green triangle, blue circle, yellow cross.
enum class Face { Red, Orange, Yellow, Green, Teal, Blue, Purple, Pink, White, Black };
inline constexpr int kFaceCount = 10;

// The faces around a wheel: the same circle of ten for every wheel, turned so that the wheel's
// solution position shows `atSolution`.
constexpr std::array<Face, 10> facesAround(Face atSolution, int solution) {
  std::array<Face, 10> faces{};
  for (int i = 0; i < 10; ++i)
    faces[i] = static_cast<Face>((static_cast<int>(atSolution) + i - (solution - 1) + 10) % 10);
  return faces;
}

// The four wheels of the plate, in the order the colour paper reads (left to right, then top to
// bottom on the plate).
struct PlateWheel {
  std::string_view instance;
  std::string_view className;
  std::array<Face, 10> faces;  // what position j shows: faces[j - 1]
};

inline constexpr std::array<PlateWheel, 4> kPlateWheels{{
    {"d1", "Symbol308_274", facesAround(Face::Red, 6)},
    {"d2", "Symbol310_276", facesAround(Face::Green, 6)},
    {"d3", "Symbol311copy_282", facesAround(Face::Blue, 6)},
    {"d4", "Symbol308_274", facesAround(Face::Yellow, 6)},
}};

// The puzzle as a whole: where it stands, what it needs, sets and uses up. The scene's check and
// the puzzle chart both read it.
struct ColourWheelPuzzle {
  std::string_view view;     // the plate's view, which holds the wheels
  std::string_view shownBy;  // the item whose view it is
  bool MyVar::*needs;        // the colour paper has been read
  bool MyVar::*sets;         // solved: the plate's lock takes its code from now on
  std::string_view usesUp;   // the colour paper, taken out of the bar
  bool MyVar::*soundPlayed;  // the success sound plays once a game
  std::string_view sound;
};

inline constexpr ColourWheelPuzzle kColourWheelPuzzle{
    "f25",        "Plate",  &MyVar::colorpaper_hit, &MyVar::colorpaperopen, "Colorpaper",
    &MyVar::aaaa, "correct"};

// A wheel's own state: the number of the turn it last started (0 after arming, then 1 to 10).
class ColourWheel : public engine::Behaviour {
 public:
  ColourWheel() { fields_.show("count", count); }
  int count = 0;
};

// The wheels' frame scripts: stop at rest, block and unblock the scene during a turn, report
// each rest to the scene.
void registerColourWheels(engine::BinderRegistry& binders);

// The plate view's part of the puzzle, run by the scene when it enters the view: wheels already
// solved are shown on their solution and left alone; otherwise each wheel is armed from count 0.
void enterPlateView(GameScene& scene);
// Whether all four wheels of the shown plate rest on their solution positions.
bool plateWheelsAtSolution(const engine::Clip& scene);
// Takes the taps off the four wheels once the puzzle is solved.
void disarmPlateWheels(const engine::Clip& scene);
// Flashes the glint over the plate's wheels, the sight of their success (the sound aside).
void glintOverPlateWheels(const engine::Clip& scene);

}  // namespace world
