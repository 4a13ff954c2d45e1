/*
 * Runs a symbol's timeline on the display tree. The gotos and the frame tick meet in enterFrame,
 * which records the frame, removes and builds timeline children to match it, and then runs the
 * frame's script. A newly built nested clip enters its own frame 1 on the way, so one goto
 * descends through the new levels before the outer script runs. Those child scripts may remove or
 * redirect clips, which is why liveness is read again after them.
 */
#include "engine/clip.hpp"

#include <stdexcept>

#include "engine/runtime.hpp"
#include "engine/text_field.hpp"

namespace engine {

// There is one script slot more than frames, so that a frame number is its own index; slot 0 stays
// unused.
Clip::Clip(Runtime& runtime, std::string name, const Symbol& symbol)
    : Container(runtime, std::move(name)),
      symbol_(symbol),
      bornTick_(runtime.tickCount()),
      scripts_(static_cast<std::size_t>(symbol.totalFrames) + 1),
      instances_(symbol.children.size()),
      createdInSpan_(symbol.children.size(), false) {
  // The clip has no parent yet, so this counts only on itself; addChildAt passes the count up when
  // the clip is attached.
  if (moves()) countPlaying(1);
}

Clip::~Clip() = default;

int Clip::frameOf(std::string_view label) const {
  if (auto frame = symbol_.frameOf(label)) return *frame;
  throw std::invalid_argument(path() + " (symbol " + symbol_.name + ") has no label '" +
                              std::string(label) + "'");
}

// The ancestors' counts follow moves(), not the flag, so starting or stopping a one-frame clip
// changes no count.
void Clip::setPlaying(bool playing) {
  if (playing == playing_) return;
  const bool moved = moves();
  playing_ = playing;
  if (moves() != moved) countPlaying(moved ? -1 : 1);
}

void Clip::gotoAndStop(int frame) {
  // Set before the frame is entered, so that the frame's own script can call play() and have the
  // last word.
  setPlaying(false);
  enterFrame(frame);
}
void Clip::gotoAndStop(std::string_view label) {
  gotoAndStop(frameOf(label));
}
void Clip::gotoAndPlay(int frame) {
  setPlaying(true);
  enterFrame(frame);
}
void Clip::gotoAndPlay(std::string_view label) {
  gotoAndPlay(frameOf(label));
}
void Clip::play() {
  setPlaying(true);
}
void Clip::stop() {
  setPlaying(false);
}

void Clip::setFrameScript(int frame, FrameScript script) {
  if (frame < 1 || frame > symbol_.totalFrames) {
    throw std::invalid_argument("symbol " + symbol_.name + " has no frame " +
                                std::to_string(frame));
  }
  scripts_[static_cast<std::size_t>(frame)] = std::move(script);
}

void Clip::setFrameScript(std::string_view label, FrameScript script) {
  setFrameScript(frameOf(label), std::move(script));
}

void Clip::advance() {
  if (!moves()) return;
  enterFrame(currentFrame_ >= symbol_.totalFrames ? 1 : currentFrame_ + 1);
}

void Clip::enterFrame(int frame) {
  if (frame < 1 || frame > symbol_.totalFrames) {
    throw std::invalid_argument(path() + " (symbol " + symbol_.name + ") has no frame " +
                                std::to_string(frame));
  }
  // One event: a script may remove this clip even when the goto came from outside any event
  // (set-up code), and the clip must outlive the script.
  runtime().asEvent([&] {
    // createChild reads currentFrame_ to place keyed children, so it must be set before the
    // children are reconciled.
    currentFrame_ = frame;
    auto life = this->life();
    reconcileChildren(frame);
    if (!life->alive) return;
    // Copy: the script may replace itself or remove this clip while it runs.
    FrameScript script = scripts_[static_cast<std::size_t>(frame)];
    if (script) script(*this);
  });
}

void Clip::reconcileChildren(int frame) {
  const auto& specs = symbol_.children;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    bool inSpan = frame >= specs[i].firstFrame && frame <= specs[i].lastFrame;
    if (!inSpan) {
      // Game code may have taken the child out or given it another parent; only one still held
      // here is removed.
      if (DisplayObject* old = instances_[i].get(); old && old->parent() == this) removeChild(*old);
      instances_[i] = {};
      createdInSpan_[i] = false;
    }
  }
  // Every child of the frame exists before any of them runs a script, so a child's first
  // frame may reach its siblings; then the new clips enter their frame 1, in depth order.
  std::vector<Handle<Clip>> arrived;
  // A child that game code removed within its span stays away until the span is left and entered
  // again: with a span of 3 to 5, leaving for frame 6 clears createdInSpan_ and frame 3 then
  // builds a new one.
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ChildLayer& layer = specs[i];
    if (frame < layer.firstFrame || frame > layer.lastFrame) continue;
    if (!createdInSpan_[i]) {
      if (Clip* clip = createChild(i)) arrived.emplace_back(clip);
    } else if (DisplayObject* existing = instances_[i].get(); existing && !layer.keys.empty()) {
      applyKeys(*existing, layer, frame);
    }
  }
  auto life = this->life();
  for (auto& handle : arrived) {
    if (!life->alive) return;
    // An earlier sibling's script may have removed this clip or already sent it to a frame, which
    // entering frame 1 would undo.
    if (Clip* clip = handle.get(); clip && clip->currentFrame_ == 0) clip->enterFrame(1);
  }
}

// With timeline children A, B and C where A and C are shown, B gets index 1, just below C.
std::size_t Clip::insertionIndexFor(std::size_t specIndex) const {
  // Below the first child that comes from a later timeline child; above everything else.
  for (std::size_t depth = 0; depth < numChildren(); ++depth) {
    const DisplayObject& present = childAt(depth);
    for (std::size_t later = specIndex + 1; later < instances_.size(); ++later) {
      if (instances_[later].refersTo(&present) && instances_[later].get()) return depth;
    }
  }
  return numChildren();
}

namespace {
std::optional<double> lerp(const std::optional<double>& a, const std::optional<double>& b,
                           double t) {
  if (!a) return std::nullopt;
  if (!b) return a;
  return *a + (*b - *a) * t;
}
}  // namespace

void Clip::applyKeys(DisplayObject& child, const ChildLayer& layer, int frame) {
  const Keyframe* current = nullptr;
  const Keyframe* next = nullptr;
  for (std::size_t k = 0; k < layer.keys.size(); ++k) {
    if (layer.keys[k].frame <= frame) {
      current = &layer.keys[k];
      next = k + 1 < layer.keys.size() ? &layer.keys[k + 1] : nullptr;
    }
  }
  if (!current) return;
  if (!current->tweenToNext || !next) {
    child.place(current->values);
    return;
  }
  // The next key lies past `frame`, or it would be the current one, so the divisor is above zero
  // and t stays below 1. Between x 0 at frame 1 and x 100 at frame 5, frame 3 gives t 0.5 and x
  // 50.
  double t = static_cast<double>(frame - current->frame) / (next->frame - current->frame);
  const Placement& a = current->values;
  const Placement& b = next->values;
  child.place(Placement{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.scaleX, b.scaleX, t),
                        lerp(a.scaleY, b.scaleY, t), lerp(a.alpha, b.alpha, t), a.visible});
}

Clip* Clip::createChild(std::size_t specIndex) {
  const ChildLayer& layer = symbol_.children[specIndex];
  Runtime& rt = runtime();
  std::unique_ptr<DisplayObject> object;
  switch (layer.kind) {
    case ChildKind::Clip:
      object = rt.makeClip(rt.assets().symbol(layer.symbol), layer.name);
      break;
    case ChildKind::Art:
      object = std::make_unique<Picture>(rt, layer.name, layer.artPath, layer.width, layer.height);
      break;
    case ChildKind::Text:
      object = std::make_unique<TextField>(rt, layer.name, layer.text, layer.width, layer.height);
      break;
    case ChildKind::Rect:
      object = std::make_unique<RectShape>(rt, layer.name, layer.width, layer.height, layer.color);
      break;
  }
  // Placed while still unattached, so the object is reported once, at its final position, when
  // addChildAt puts it in the tree.
  object->setMouseEnabled(layer.mouseEnabled);
  object->place(layer.base);
  if (!layer.keys.empty()) applyKeys(*object, layer, currentFrame_);
  DisplayObject& added = addChildAt(std::move(object), insertionIndexFor(specIndex));
  instances_[specIndex] = Handle<DisplayObject>(&added);
  createdInSpan_[specIndex] = true;
  return added.asClip();
}

}  // namespace engine
