#include "platform/headless/headless_rate_prompt.hpp"

namespace platform {

void HeadlessRatePrompt::create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                                int daysUntilPrompt, Handlers) {
  log_.add("rate create \"" + texts.title + "\" " + std::to_string(usesUntilPrompt) + " " +
           std::to_string(eventsUntilPrompt) + " " + std::to_string(daysUntilPrompt));
}

void HeadlessRatePrompt::setAutoPrompt(bool enabled) {
  log_.add(std::string("rate auto ") + (enabled ? "on" : "off"));
}

}  // namespace platform
