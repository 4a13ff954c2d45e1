#include "platform/sdl/sdl_rate_prompt.hpp"

#include <SDL.h>

#include <ctime>
#include <memory>

namespace platform {

std::filesystem::path SdlRatePrompt::defaultRecordFile() {
  std::unique_ptr<char, decltype(&SDL_free)> folder(
      SDL_GetPrefPath("ThirteenDoors", "thirteen-doors"), SDL_free);
  if (!folder) return {};  // no preferences folder: answers last for this run only
  return std::filesystem::path(folder.get()) / "rating.txt";
}

SdlRatePrompt::SdlRatePrompt(System& system, std::string ratingsPageUrl,
                             std::filesystem::path recordFile)
    : system_(system),
      ratingsPageUrl_(std::move(ratingsPageUrl)),
      rules_(recordFile.empty() ? defaultRecordFile() : std::move(recordFile)) {}

void SdlRatePrompt::create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                           int daysUntilPrompt, Handlers handlers) {
  texts_ = texts;
  handlers_ = std::move(handlers);
  rules_.configure(usesUntilPrompt, eventsUntilPrompt, daysUntilPrompt);
  created_ = true;
}

void SdlRatePrompt::launchHappened() {
  if (created_ && rules_.launch(static_cast<std::int64_t>(std::time(nullptr)))) show();
}

void SdlRatePrompt::showRatingsPageNow() {
  system_.openUrl(ratingsPageUrl_);
}

void SdlRatePrompt::setAutoPrompt(bool enabled) {
  rules_.setAutoPrompt(enabled);
}

void SdlRatePrompt::show() {
  enum Choice { kRate = 1, kLater = 2, kNever = 3 };
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kRate, texts_.accept.c_str()},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kLater, texts_.postpone.c_str()},
      {0, kNever, texts_.refuse.c_str()},
  };
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                         nullptr,
                         texts_.title.c_str(),
                         texts_.message.c_str(),
                         SDL_arraysize(buttons),
                         buttons,
                         nullptr};
  if (handlers_.shown) handlers_.shown();
  int choice = kLater;
  if (SDL_ShowMessageBox(&box, &choice) != 0) return;  // no dialog possible: ask another time
  switch (choice) {
    case kRate:
      rules_.accepted();
      showRatingsPageNow();
      if (handlers_.accepted) handlers_.accepted();
      break;
    case kNever:
      rules_.refused();
      if (handlers_.refused) handlers_.refused();
      break;
    default:
      rules_.postponed();
      if (handlers_.postponed) handlers_.postponed();
      break;
  }
}

}  // namespace platform
