/*
 * Puts one game together and gives access to its root clip. The constructor fills the binder
 * registry, checks the assets against it and only then builds the runtime, so missing assets stop
 * the game before anything is on the stage. start() then adds the app root, from which the rest of
 * the game grows, and root() finds it again as the stage's first child.
 */
#include "app/game_app.hpp"

#include "app/app_root.hpp"
#include "online/catalogue.hpp"
#include "online/walkthrough.hpp"
#include "props/answer_signs.hpp"
#include "props/containers.hpp"
#include "props/dials.hpp"
#include "props/exit_door.hpp"
#include "props/holders.hpp"
#include "props/item_copies.hpp"
#include "props/keypad.hpp"
#include "props/letter_panel.hpp"
#include "props/lock_twins.hpp"
#include "props/markers.hpp"
#include "props/pointer_feedback.hpp"
#include "props/ready_lamp.hpp"
#include "props/reveals.hpp"
#include "props/rotation.hpp"
#include "props/slots.hpp"
#include "props/step_chains.hpp"
#include "props/text_locks.hpp"
#include "props/tiles.hpp"
#include "props/twins.hpp"
#include "shell/shell.hpp"
#include "shell/sound_panel.hpp"
#include "shell/sounds.hpp"
#include "world/colour_wheels.hpp"
#include "world/game_scene.hpp"

namespace app {

void registerGameBinders(engine::BinderRegistry& binders, const Settings& settings,
                         world::GameContext& context) {
  // The app root keeps references to settings and context.run, so both must outlive the clips
  // bound through this registry.
  registerAppRoot(binders, settings, context.run);
  shell::registerShell(binders, context);
  shell::registerSoundPanel(binders);
  world::registerGameScene(binders, context);
  world::registerColourWheels(binders);
  props::registerExitDoor(binders);
  props::registerContainers(binders);
  props::registerTwins(binders);
  props::registerHolders(binders);
  props::registerStepChains(binders);
  props::registerReveals(binders);
  props::registerOpenings(binders);
  props::registerItemCopies(binders);
  props::registerPointerFeedback(binders);
  props::registerSlots(binders);
  props::registerMarkers(binders);
  props::registerTextLocks(binders);
  props::registerLockTwins(binders);
  props::registerLetterPanel(binders);
  props::registerKeypad(binders);
  props::registerDials(binders);
  props::registerTiles(binders);
  props::registerRotation(binders);
  props::registerReadyLamp(binders);
  props::registerAnswerSigns(binders);
  online::registerCatalogue(binders, context);
  online::registerWalkthrough(binders, context);
}

// Members are initialised in the order they are declared, and context_ is built from settings_, so
// settings_ must stay declared first. The parameter is already moved from by then, hence settings_
// is used in the body.
GameApp::GameApp(const engine::AssetLibrary& assets, platform::Services services, Settings settings)
    : settings_(std::move(settings)), context_{settings_, {}, {}} {
  registerGameBinders(binders_, settings_, context_);
  // This can find only the needs of binders registered so far, so it has to follow
  // registerGameBinders.
  assets.checkNeeds(binders_);
  assets.requireSounds({shell::kSoundIds.begin(), shell::kSoundIds.end()});
  runtime_ = std::make_unique<engine::Runtime>(assets, binders_, services);
}

void GameApp::start() {
  runtime_->addClip(runtime_->stage(), runtime_->assets().symbol(kAppRootSymbol), "root");
}

// Gives null before start(), when the stage is empty, and also when the first child is not a clip.
engine::Clip* GameApp::root() const {
  engine::Stage& stage = runtime_->stage();
  return stage.numChildren() > 0 ? stage.childAt(0).asClip() : nullptr;
}

}  // namespace app
