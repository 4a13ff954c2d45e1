#pragma once
// The sound panel: two sliders, music and effects. Each knob moves along its track between
// x = 0 (volume 0) and the end of its travel (volume 1); the knob shows the volume in percent.

#include "engine/binders.hpp"
#include "engine/clip.hpp"

namespace shell {

inline constexpr const char* kSoundPanelClass = "dgr15dcopy_17";

class Shell;

class SoundPanel : public engine::Behaviour {
 public:
  explicit SoundPanel(engine::Clip& clip);

  // One slider: its track, the knob's travel and the rectangle the knob is dragged in.
  struct Slider {
    engine::Container* track = nullptr;
    engine::DisplayObject* knob = nullptr;
    platform::Rect trackBounds;
    double widthPos = 0;  // travel length: track width minus knob width
    platform::Rect bounds;
  };

  void setCurVolume();
  void setCurVolume1();

  // The label a volume shows: percent, rounded to the nearest whole number, halves up.
  static std::string volumeLabel(double volume);

 private:
  void setUp();
  Slider measure(const char* trackName) const;
  void showLabel(const Slider& slider, double volume);
  struct DragNames {
    const char* drag;
    const char* perFrame;
    const char* stop;
  };
  void attachDrag(Slider& slider, const DragNames& names, void (SoundPanel::*update)());
  void setVolume();
  void setVolume1();
  Shell& shell() const;

  engine::Clip& clip_;
  Slider music_;    // track_mc
  Slider effects_;  // sound_mc
};

void registerSoundPanel(engine::BinderRegistry& binders);

}  // namespace shell
