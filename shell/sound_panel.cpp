/*
 * Turns the position of two draggable knobs into the shell's music and effect volumes and writes
 * each as a percentage on its knob. The first frame's script measures both tracks, takes the
 * volumes from where the knobs stand and then arms the drags. During a drag, a per-frame handler
 * recomputes the volume from the knob's x, stores it in the shell and passes it to the audio
 * channel started last. Measuring has to come first, because each volume is a division by the
 * measured travel.
 */
#include "shell/sound_panel.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "shell/shell.hpp"

namespace shell {

SoundPanel::SoundPanel(engine::Clip& clip) : clip_(clip) {
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
  fields_.show("widthPos", music_.widthPos);
  fields_.show("widthPos1", effects_.widthPos);
}

Shell& SoundPanel::shell() const {
  auto* found = clip_.findAbove<Shell>();
  if (!found) throw std::logic_error(clip_.path() + ": the sound panel stands outside the shell");
  return *found;
}

std::string SoundPanel::volumeLabel(double volume) {
  // Adding 0.5 before the floor rounds halves up: 0.125 gives 12.5 + 0.5 = 13, shown as "13".
  return std::to_string(static_cast<int>(std::floor(volume * 100 + 0.5)));
}

SoundPanel::Slider SoundPanel::measure(const char* trackName) const {
  Slider slider;
  slider.track = &clip_.needAs<engine::Container>(trackName);
  slider.knob = &slider.track->need("slider_mc");
  slider.trackBounds = slider.track->bounds(slider.track);
  // A track 200 wide with a knob 40 wide leaves a travel of 160, so a knob at x = 40 means volume
  // 0.25.
  slider.widthPos = slider.trackBounds.width - slider.knob->width();
  // The travel is the divisor of every volume, so zero or less is refused here.
  if (slider.widthPos <= 0) {
    throw std::logic_error(slider.track->path() + ": the track must be wider than its knob");
  }
  // The zero height keeps the knob on one horizontal line while it is dragged.
  slider.bounds = platform::Rect{0, slider.trackBounds.y, slider.widthPos, 0};
  return slider;
}

void SoundPanel::showLabel(const Slider& slider, double volume) {
  auto& knob = *slider.knob->asContainer();
  knob.needAs<engine::TextField>("txt").setText(volumeLabel(volume));
}

void SoundPanel::setUp() {
  clip_.stop();
  music_ = measure("track_mc");
  setCurVolume();
  attachDrag(music_, {"dragSlider", "setVolume", "stopSlider"}, &SoundPanel::setVolume);
  showLabel(music_, shell().soundVolume);
  effects_ = measure("sound_mc");
  setCurVolume1();
  attachDrag(effects_, {"dragSlider1", "setVolume1", "stopSlider1"}, &SoundPanel::setVolume1);
  showLabel(effects_, shell().svol);
}

// The press handler keeps a reference to the slider, so pass a member such as music_, never a
// local.
void SoundPanel::attachDrag(Slider& slider, const DragNames& names, void (SoundPanel::*update)()) {
  engine::Runtime& rt = clip_.runtime();
  engine::DisplayObject& knob = *slider.knob;
  knob.setButtonMode(true);
  engine::Handle<engine::DisplayObject> knobHandle(&knob);
  // The knob follows the finger within its rectangle, without jumping to centre on it, and
  // the volume follows every frame until the finger is lifted anywhere on the stage.
  knob.on(engine::EventType::Press, names.drag,
          [this, &rt, &knob, &slider, names, update](engine::Event&) {
            rt.startDrag(knob, false, slider.bounds);
            knob.on(engine::EventType::EnterFrame, names.perFrame,
                    [this, update](engine::Event&) { (this->*update)(); });
          });
  rt.stage().on(
      engine::EventType::StageRelease, names.stop,
      [&rt, knobHandle, names](engine::Event&) {
        engine::DisplayObject* knobNow = knobHandle.get();
        if (!knobNow) return;
        // Both sliders hear every release on the stage, so each ends the drag only if its own knob
        // is the one being dragged.
        if (rt.dragged() == knobNow) rt.stopDrag();
        knobNow->off(engine::EventType::EnterFrame, names.perFrame);
      },
      &clip_);
}

void SoundPanel::setCurVolume() {
  Shell& s = shell();
  s.soundVolume = music_.knob->x() / music_.widthPos;
  clip_.runtime().services().audio.setVolume(s.sc, s.soundVolume);
}

void SoundPanel::setCurVolume1() {
  Shell& s = shell();
  s.svol = effects_.knob->x() / effects_.widthPos;
  // Only the channel in scm is adjusted; an earlier effect still sounding is not touched.
  clip_.runtime().services().audio.setVolume(s.scm, s.svol);
}

void SoundPanel::setVolume() {
  setCurVolume();
  showLabel(music_, shell().soundVolume);
}

void SoundPanel::setVolume1() {
  setCurVolume1();
  showLabel(effects_, shell().svol);
}

void registerSoundPanel(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.children = {"cls", "track_mc.slider_mc.txt", "sound_mc.slider_mc.txt"};
  binders.add(kSoundPanelClass, std::move(needs),
              [](engine::Clip& clip) { clip.setBehaviour(std::make_unique<SoundPanel>(clip)); });
}

}  // namespace shell
