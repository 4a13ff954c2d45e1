/*
 * Spells letters into a window and compares them with the row's answer, whether they come from the
 * panel's keys or the keyboard. Both routes end in tap(), which alone adds to spelt_; the window
 * is rewritten from that string. A full but refused word silences the panel until arm() starts it
 * afresh, while an accepted one sets the row's flag, blocks input and leads to another view.
 */
#include "props/letter_panel.hpp"

#include <memory>
#include <string>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "props/answer_signs.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using engine::EventType;
using engine::TextField;
using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kKeyHandler = "hFun";
constexpr const char* kTypedHandler = "txtTyped";
constexpr const char* kErasedHandler = "txtErased";

std::string keyName(int k) {
  return "h" + std::to_string(k);
}

// One visit's worth of the panel: the letters spelt so far and whether the keys listen.
class LetterPanel : public engine::Behaviour {
 public:
  LetterPanel(engine::Clip& clip, const LetterPanelRow& row) : clip_(clip), row_(row) {
    fields_.show("lastLetter", lastLetter_);
    fields_.show("listening", listening_);
  }

  void setUp() {
    clip_.stop();
    lastLetter_.clear();
    signs_ = LockSigns(clip_, row_.needs);
    // A solved panel is never armed again: its keys stay without handlers and its window does not
    // take input.
    if (stateOf(clip_).*row_.sets) return;
    arm();
  }

 private:
  TextField& window() const { return clip_.needAs<TextField>("txt"); }

  void arm() {
    TextField& txt = window();
    spelt_.clear();
    txt.setText("");
    txt.setMaxChars(static_cast<int>(row_.answer.size()));
    txt.setRestrict("A-Z");
    txt.setTabEnabled(true);
    txt.setInput(true);
    // A letter typed into the window is a tap on its key; the window itself only shows what
    // the keys spelt, so neither typing nor erasing changes it directly.
    txt.on(EventType::TextInput, kTypedHandler, [this](engine::Event& typed) {
      // Comes before the listening check, so a letter typed while the panel is deaf does not slip
      // into the window either.
      typed.preventDefault();
      if (!listening_ || typed.text.size() != 1) return;
      // 'K' gives 11, the key `h11`. A lower-case 'a' would give 33 and is dropped by the range
      // check below, like any other character outside A to Z.
      int k = typed.text[0] - 'A' + 1;
      if (k >= 1 && k <= kLetterKeys) tap(k);
    });
    // Erasing changes the window but not spelt_, so the text is put back from there.
    txt.on(EventType::Change, kErasedHandler, [this](engine::Event&) { window().setText(spelt_); });
    clip_.runtime().setFocus(&txt);
    for (int k = 1; k <= kLetterKeys; ++k) {
      engine::armTap(
          clip_.need(keyName(k)), kKeyHandler, [this, k] { tap(k); }, engine::Arming::Repeat);
    }
    listening_ = true;
  }

  void stopListening() {
    // Disarming stops the keys only; typed letters are held off by listening_, so the two must
    // change together.
    for (int k = 1; k <= kLetterKeys; ++k) engine::disarmTap(clip_.need(keyName(k)), kKeyHandler);
    listening_ = false;
  }

  void tap(int k) {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    scene.playSound("type");
    lastLetter_ = std::string(1, static_cast<char>('A' + k - 1));
    spelt_ += lastLetter_;
    window().setText(spelt_);
    world::MyVar& v = scene.myVar();
    // The flag is tested along with the word, so "KBA" without it falls through to the branch for
    // a full window and counts as wrong. One or two letters match neither branch and simply wait
    // for more.
    if (spelt_ == row_.answer && v.*row_.needs) {
      scene.playSound("correct");
      scene.useUp(row_.usesUp);
      v.*row_.sets = true;
      stopListening();
      window().setInput(false);
      scene.DisabledFunc();
      clip_.runtime().after(&clip_, kLetterPanelHandOverMs, [this] {
        ownerOf<SceneServices>(clip_).goToView(row_.opensView);  // this panel goes with its view
      });
    } else if (spelt_.size() >= row_.answer.size()) {
      // spelt_ is left alone here, so the refused letters stay in view until arm() clears them 500
      // ms later.
      stopListening();
      signs_.wrong();
      clip_.runtime().after(&clip_, kLetterPanelDeafMs, [this] {
        lastLetter_.clear();
        arm();
      });
    }
  }

  engine::Clip& clip_;
  const LetterPanelRow& row_;
  std::string spelt_;
  std::string lastLetter_;
  bool listening_ = false;
  LockSigns signs_;
};

}  // namespace

void registerLetterPanel(engine::BinderRegistry& binders) {
  for (const LetterPanelRow& row : kLetterPanels) {
    engine::BinderNeeds needs;
    needs.children.push_back({"txt", engine::ChildKind::Text});
    for (int k = 1; k <= kLetterKeys; ++k)
      needs.children.push_back({keyName(k), engine::ChildKind::Clip});
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& clip) {
      auto panel = std::make_unique<LetterPanel>(clip, row);
      // Taken before the move; the clip then owns the panel and the frame script reaches it
      // through this reference.
      LetterPanel& self = *panel;
      clip.setBehaviour(std::move(panel));
      clip.setFrameScript(1, [&self](engine::Clip&) { self.setUp(); });
    });
  }
}

}  // namespace props
