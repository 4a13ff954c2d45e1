// Draws one symbol of the asset library on an empty stage and saves it as a PNG: how artists
// look at a view or a prop without playing up to it.

#include <iostream>

#include "automation/driver.hpp"

namespace automation {

int renderSymbol(const std::filesystem::path& assetDir, const std::string& name, int frame,
                 const std::filesystem::path& output) {
  engine::AssetLibrary assets = engine::AssetLibrary::load(assetDir);
  const engine::Symbol* symbol = assets.find(name);
  if (!symbol) {
    std::cerr << "thirteen-doors: no symbol '" << name << "'\n";
    return 1;
  }
  if (frame < 1 || frame > symbol->totalFrames) {
    std::cerr << "thirteen-doors: symbol '" << name << "' has frames 1.." << symbol->totalFrames
              << "\n";
    return 1;
  }
  platform::RunLog log;
  platform::HeadlessAudio audio(log, assets.soundsDir().string(),
                                [] { return platform::Micros{0}; });
  platform::ScriptedHttp http(log, [] { return platform::Micros{0}; });
  platform::HeadlessSystem system(log);
  platform::HeadlessScreen screen(assets.fontPath(false).string(), assets.fontPath(true).string());
  engine::BinderRegistry noBehaviour;  // art only: nothing runs
  engine::Runtime runtime(assets, noBehaviour, platform::Services{audio, http, system, nullptr});
  engine::Clip& clip = runtime.addClip(runtime.stage(), *symbol, name);
  runtime.asEvent([&] { clip.gotoAndStop(frame); });
  runtime.draw(screen.canvas(), true);
  std::string error;
  if (!screen.savePng(output.string(), error)) {
    std::cerr << "thirteen-doors: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace automation
