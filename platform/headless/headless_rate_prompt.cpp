/*
 * Keeps the handlers given to create() and turns a scripted answer into a log line and the
 * matching callback. The three thresholds are only logged, so no count of uses, events or days
 * brings up a prompt here.
 */
#include "platform/headless/headless_rate_prompt.hpp"

namespace platform {

void HeadlessRatePrompt::create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                                int daysUntilPrompt, Handlers handlers) {
  handlers_ = std::move(handlers);
  log_.add("rate create \"" + texts.title + "\" " + std::to_string(usesUntilPrompt) + " " +
           std::to_string(eventsUntilPrompt) + " " + std::to_string(daysUntilPrompt));
}

bool HeadlessRatePrompt::answer(Answer answer) {
  if (!handlers_) return false;
  switch (answer) {
    case Answer::RateNow:
      log_.add("rate answer now");
      // Logs the page before accepted() runs, so anything the callback logs comes after "rate
      // page".
      showRatingsPageNow();
      if (handlers_->accepted) handlers_->accepted();
      break;
    case Answer::Later:
      log_.add("rate answer later");
      if (handlers_->postponed) handlers_->postponed();
      break;
    case Answer::Never:
      log_.add("rate answer never");
      if (handlers_->refused) handlers_->refused();
      break;
  }
  return true;
}

void HeadlessRatePrompt::setAutoPrompt(bool enabled) {
  log_.add(std::string("rate auto ") + (enabled ? "on" : "off"));
}

}  // namespace platform
