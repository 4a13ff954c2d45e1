// The sound panel's sliders and the effect volume, through the real panel of the game.

#include <gtest/gtest.h>

#include "automation/driver.hpp"
#include "shell/shell.hpp"
#include "shell/sound_panel.hpp"

namespace {

// Drives the sound panel inside a running game: each test gets a fresh driver with the panel made
// visible, drags a knob by global coordinates, then reads the outcome from the shell's fields, the
// audio channels' volumes or the knob's text. The shell pointer is taken from the driver's game,
// so it is usable only after SetUp and while that driver lives.
class SoundPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    driver_ = std::make_unique<automation::Driver>(options);
    driver_->start();
    ASSERT_FALSE(driver_->set("gameAll.soundMc.visible", "true"));
    shell_ = driver_->game().root()->need("gameAll").asClip()->behaviourAs<shell::Shell>();
    ASSERT_NE(shell_, nullptr);
  }

  // Drags the knob of `track` so that its left edge lands at `fraction` of the travel.
  void dragKnobTo(const std::string& track, double fraction) {
    auto* trackClip = driver_->find("gameAll.soundMc." + track).object->asContainer();
    auto& knob = trackClip->need("slider_mc");
    // The left edge can run from 0 to the track's width less the knob's: 120 and 20 leave 100, so
    // a fraction of 0.5 puts the edge at 50.
    double travel = trackClip->bounds(trackClip).width - knob.width();
    platform::Point grab = knob.localToGlobal({knob.contentBounds().width / 2, 0});
    platform::Point leftEdgeNow = trackClip->localToGlobal({knob.x(), 0});
    platform::Point leftEdgeWanted = trackClip->localToGlobal({travel * fraction, 0});
    // Moving the grab point by the edge's own shift keeps their distance: an edge going from 40 to
    // 90 takes a grab at 50 to 100.
    double targetX = grab.x + (leftEdgeWanted.x - leftEdgeNow.x);
    auto centre = knob.bounds(nullptr);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_FALSE(driver_->drag("gameAll.soundMc." + track + ".slider_mc", targetX,
                               centre.y + centre.height / 2));
  }

  std::string label(const std::string& track) {
    return driver_->find("gameAll.soundMc." + track + ".slider_mc.txt")
        .object->asTextField()
        ->text();
  }

  std::unique_ptr<automation::Driver> driver_;
  shell::Shell* shell_ = nullptr;
};

TEST_F(SoundPanelTest, KnobPositionSetsVolumeAndLabel) {
  struct Row {
    double fraction;
    double volume;
    const char* label;
  };
  // The knob stays where the previous row left it, so the last row drags it back from the far end.
  for (Row row :
       {Row{0, 0, "0"}, Row{1.0 / 3, 1.0 / 3, "33"}, Row{1, 1, "100"}, Row{0.5, 0.5, "50"}}) {
    dragKnobTo("track_mc", row.fraction);
    EXPECT_NEAR(shell_->soundVolume, row.volume, 0.01) << row.label;
    EXPECT_EQ(label("track_mc"), row.label);
  }
}

TEST_F(SoundPanelTest, LabelRoundsHalvesUp) {
  // 0.5 rounds up to 1; below, 33.4 goes down and 99.5 up.
  EXPECT_EQ(shell::SoundPanel::volumeLabel(0.005), "1");
  EXPECT_EQ(shell::SoundPanel::volumeLabel(0.334), "33");
  EXPECT_EQ(shell::SoundPanel::volumeLabel(0.995), "100");
}

TEST_F(SoundPanelTest, MusicVolumeFollowsTheSliderAndLastsThroughRestarts) {
  dragKnobTo("track_mc", 1.0 / 3);
  auto& audio = driver_->audio();
  EXPECT_NEAR(audio.volume(shell_->sc), 1.0 / 3, 0.01);
  shell_->pauseSoundStop();
  shell_->pauseSoundPlay();
  EXPECT_NEAR(audio.volume(shell_->sc), 1.0 / 3, 0.01);
}

TEST_F(SoundPanelTest, EffectVolumeReachesTheLastEffectAndLaterOnes) {
  // Both still sound when the drag ends (the door 0.68 s, the fanfare 1.6 s).
  shell_->playSound("door");
  // Copied now because the next playSound puts another channel in scm.
  platform::Audio::Channel older = shell_->scm;
  shell_->playSound("con");
  platform::Audio::Channel last = shell_->scm;
  dragKnobTo("sound_mc", 1);
  auto& audio = driver_->audio();
  EXPECT_NEAR(audio.volume(older), 0.5, 0.01);  // already playing: keeps its volume
  EXPECT_NEAR(audio.volume(last), 1.0, 0.01);   // the last one follows the slider
  shell_->playSound("btn");
  EXPECT_NEAR(audio.volume(shell_->scm), 1.0, 0.01);
  // A channel of its own shows that the volume just checked belongs to a new effect.
  EXPECT_NE(shell_->scm, last);
}

}  // namespace
