#pragma once
// A clip: a container that plays a symbol's timeline. Entering a frame first brings the
// children in line with the timeline, then runs the frame's script.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/fields.hpp"
#include "engine/symbol.hpp"

namespace engine {

class Clip;

// Game state and behaviour attached to a clip by its binder. The fields it lists in its table
// can be read, and the writable ones written, by the automation driver
// (`expect gameAll.Pause false`).
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  const FieldTable& fields() const { return fields_; }

 protected:
  FieldTable fields_;
};

using FrameScript = std::function<void(Clip&)>;

class Clip : public Container {
 public:
  Clip(Runtime& runtime, std::string name, const Symbol& symbol);
  ~Clip() override;

  const Symbol& symbol() const { return symbol_; }
  int currentFrame() const { return currentFrame_; }
  std::string currentLabel() const { return symbol_.labelAt(currentFrame_); }
  int totalFrames() const { return symbol_.totalFrames; }
  bool playing() const { return playing_; }
  // Whether frame ticks move it on: it plays and has more than one frame.
  bool moves() const { return playing_ && symbol_.totalFrames > 1; }

  // Both enter the target frame at once, its script included, before they return. A label
  // or frame the symbol does not have is a programming error (std::invalid_argument).
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void play();
  void stop();
  int frameOf(std::string_view label) const;

  // Scripts run on every entry of their frame. One script per frame; a later one replaces it.
  void setFrameScript(int frame, FrameScript script);
  void setFrameScript(std::string_view label, FrameScript script);

  void setBehaviour(std::unique_ptr<Behaviour> behaviour) { behaviour_ = std::move(behaviour); }
  Behaviour* behaviour() const { return behaviour_.get(); }
  template <class T>
  T* behaviourAs() const {
    return dynamic_cast<T*>(behaviour_.get());
  }
  // The behaviour of type T on this clip or the nearest ancestor clip that has one.
  template <class T>
  T* findAbove() const;

  // The tick during which the clip was made; it first advances on a later tick.
  std::uint64_t bornTick() const { return bornTick_; }
  // One frame tick: the next frame, or frame 1 after the last. One-frame clips never move.
  void advance();

  Clip* asClip() override { return this; }

 private:
  friend class Runtime;
  void enterFrame(int frame);
  void setPlaying(bool playing);
  void reconcileChildren(int frame);
  // Builds and adds the child; a clip is returned without having entered a frame yet.
  Clip* createChild(std::size_t specIndex);
  void applyKeys(DisplayObject& child, const ChildLayer& layer, int frame);
  std::size_t insertionIndexFor(std::size_t specIndex) const;

  const Symbol& symbol_;
  int currentFrame_ = 0;
  bool playing_ = true;
  std::uint64_t bornTick_;
  std::vector<FrameScript> scripts_;  // index = frame
  // The live instance of each timeline child, by its index in symbol().children.
  std::vector<Handle<DisplayObject>> instances_;
  std::vector<bool> createdInSpan_;
  std::unique_ptr<Behaviour> behaviour_;
};

template <class T>
T* Clip::findAbove() const {
  for (const DisplayObject* at = this; at; at = at->parent()) {
    if (auto* clip = const_cast<DisplayObject*>(at)->asClip()) {
      if (auto* found = clip->behaviourAs<T>()) return found;
    }
  }
  return nullptr;
}

}  // namespace engine
