// The colour wheels on the plate: each kind of wheel turns through its ten positions on its own
// frames, blocking the scene while it turns, and the scene takes the colour paper once all four
// show the paper's faces after the paper was read.

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "world/colour_wheels.hpp"
#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

const std::string kWheels = "gameAll.games.door.door1.";

class ColourWheelsTest : public SceneTest {
 protected:
  void openPlate() {
    give("Plate");
    ASSERT_FALSE(driver->press("gameAll.games.speedControl.Plate"));
    ASSERT_EQ(scene->currentView(), "f25");
  }
  void closePlate() { ASSERT_FALSE(driver->tap("gameAll.games.closebtn")); }
  engine::Clip& wheel(std::string_view name) {
    return *driver->find(kWheels + std::string(name)).object->asClip();
  }
  int count(std::string_view name) { return wheel(name).behaviourAs<ColourWheel>()->count; }
  bool blocked() const { return scene->swipe || !scene->clip().mouseChildren(); }
  // Taps the wheel and lets the turn run to its rest.
  void turn(std::string_view name, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_FALSE(driver->tap(kWheels + std::string(name)));
      ASSERT_FALSE(driver->frames(12));
      ASSERT_FALSE(wheel(name).playing());
    }
  }
  void turnAllTo(int position) {
    for (const PlateWheel& w : kPlateWheels) turn(w.instance, position - 1);
  }
  bool paperInBar() {
    const auto& arrivals = scene->bar().arrivals();
    return std::any_of(arrivals.begin(), arrivals.end(),
                       [](const engine::Clip* item) { return item->name() == "Colorpaper"; });
  }
};

// Every turn of every wheel: where it starts, when it blocks and unblocks the scene, where it
// comes to rest; and the eleventh tap starts the first turn again.
TEST_F(ColourWheelsTest, EveryTurnOfEveryKindOfWheel) {
  openPlate();
  for (const PlateWheel& placed : kPlateWheels) {
    SCOPED_TRACE(std::string(placed.instance) + " " + std::string(placed.className));
    engine::Clip& w = wheel(placed.instance);
    ASSERT_EQ(w.symbol().className, placed.className);
    const ColourWheelRow& row = *colourWheelRow(placed.className);
    EXPECT_EQ(w.currentFrame(), 1);
    EXPECT_FALSE(w.playing());
    for (int turn = 1; turn <= row.positions + 1; ++turn) {
      int k = (turn - 1) % row.positions + 1;
      SCOPED_TRACE("tap " + std::to_string(turn));
      ASSERT_FALSE(driver->tap(kWheels + std::string(placed.instance)));
      EXPECT_EQ(count(placed.instance), k);
      EXPECT_EQ(w.currentFrame(), row.turnStart(k));
      EXPECT_EQ(w.currentLabel(), turnLabel(k));
      EXPECT_TRUE(blocked());
      while (w.currentFrame() < row.enabledAt[k - 1] - 1) {
        ASSERT_FALSE(driver->frames(1));
        ASSERT_TRUE(blocked()) << "frame " << w.currentFrame();
      }
      ASSERT_FALSE(driver->frames(1));
      EXPECT_EQ(w.currentFrame(), row.enabledAt[k - 1]);
      EXPECT_FALSE(blocked());
      while (w.playing()) ASSERT_FALSE(driver->frames(1));
      int rest = k % row.positions + 1;
      EXPECT_EQ(w.currentFrame(), k < row.positions ? row.turnEnd(k) : 1);
      EXPECT_EQ(w.currentLabel(), positionLabel(rest));
    }
  }
}

TEST(ColourWheelTable, FramesFollowTheDialConvention) {
  for (const ColourWheelRow& row : kColourWheels) {
    SCOPED_TRACE(std::string(row.className));
    for (int k = 1; k <= row.positions; ++k) {
      EXPECT_EQ(row.turnStart(k), row.restFrame(k) + 1);
      EXPECT_EQ(row.enabledAt[k - 1], row.turnEnd(k) - 1);
    }
  }
}

TEST_F(ColourWheelsTest, TheSolutionBeforeThePaperWasReadDoesNothing) {
  openPlate();
  give("Colorpaper");
  turnAllTo(6);
  EXPECT_FALSE(state().colorpaperopen);
  EXPECT_TRUE(paperInBar());
  // Read now: the wheels are already right, but only a rest is checked, so d1 goes round once.
  state().colorpaper_hit = true;
  turn("d1", 9);
  EXPECT_FALSE(state().colorpaperopen);
  ASSERT_FALSE(driver->expectLog("sound correct", false));
  turn("d1");
  EXPECT_TRUE(state().colorpaperopen);
  EXPECT_TRUE(state().aaaa);
  EXPECT_FALSE(scene->item("Colorpaper").visible());
  EXPECT_FALSE(paperInBar());
  ASSERT_FALSE(driver->expectLog("sound correct", true));
}

TEST_F(ColourWheelsTest, SolvedWheelsStayPutAndThePaperStaysUsedUp) {
  openPlate();
  give("Colorpaper");
  state().colorpaper_hit = true;
  turnAllTo(6);
  ASSERT_TRUE(state().colorpaperopen);
  ASSERT_FALSE(driver->expectLog("sound correct", true));
  // The wheels no longer turn.
  EXPECT_FALSE(wheel("d2").buttonMode());
  ASSERT_FALSE(driver->tap(kWheels + "d2"));
  ASSERT_FALSE(driver->frames(12));
  EXPECT_EQ(count("d2"), 5);
  EXPECT_EQ(wheel("d2").currentLabel(), "a6");
  closePlate();
  EXPECT_TRUE(scene->item("Plate").visible());  // the plate's lock still wants it
  EXPECT_FALSE(scene->item("Colorpaper").visible());

  openPlate();
  for (const PlateWheel& w : kPlateWheels) {
    EXPECT_EQ(wheel(w.instance).currentLabel(), "a6");
    EXPECT_EQ(count(w.instance), 0);
    EXPECT_FALSE(wheel(w.instance).buttonMode());  // no hand over a wheel that does not turn
  }
  ASSERT_FALSE(driver->tap(kWheels + "d3"));
  ASSERT_FALSE(driver->frames(12));
  EXPECT_EQ(wheel("d3").currentLabel(), "a6");
  EXPECT_TRUE(state().colorpaperopen);
  EXPECT_FALSE(paperInBar());
  ASSERT_FALSE(driver->expectLog("sound correct", false));  // once a game
}

TEST_F(ColourWheelsTest, EachVisitBeforeTheSolutionStartsTheWheelsAgain) {
  openPlate();
  turn("d1", 3);
  turn("d4", 2);
  closePlate();
  openPlate();
  for (const PlateWheel& w : kPlateWheels) {
    EXPECT_EQ(wheel(w.instance).currentLabel(), "a1");
    EXPECT_EQ(count(w.instance), 0);
    EXPECT_TRUE(wheel(w.instance).buttonMode());
  }
  EXPECT_EQ(scene->cclip.get(), nullptr);  // the wheel last tapped went with its visit
}

// The solution is what the colour paper shows: position 6 of the wheels, in the paper's order,
// carries the colours of the paper's four patches.
TEST_F(ColourWheelsTest, TheSolutionShowsTheColoursOfThePaper) {
  auto read = [](const std::string& file) {
    std::ifstream in(std::string(TD_ASSET_DIR) + "/art/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::string paper = read("colourcard_bottom.svg");
  std::regex patch(R"re(rx="6" fill="(#[0-9a-f]{6})")re");
  std::vector<std::string> colours;
  for (auto it = std::sregex_iterator(paper.begin(), paper.end(), patch);
       it != std::sregex_iterator(); ++it)
    colours.push_back((*it)[1]);
  ASSERT_EQ(colours.size(), kPlateWheels.size());
  const char* names[] = {"red",  "orange", "yellow", "green", "teal",
                         "blue", "purple", "pink",   "white", "black"};
  for (std::size_t i = 0; i < kPlateWheels.size(); ++i) {
    const PlateWheel& w = kPlateWheels[i];
    const ColourWheelRow& row = *colourWheelRow(w.className);
    Face solution = w.faces[row.winning - 1];
    std::string face = read(std::string("cw_face_") + names[static_cast<int>(solution)] + ".svg");
    EXPECT_NE(face.find("fill=\"" + colours[i] + "\""), std::string::npos)
        << w.instance << " shows " << names[static_cast<int>(solution)];
  }
}

}  // namespace
}  // namespace world::testing
