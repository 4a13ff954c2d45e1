#pragma once
// The rate-this-app prompt of headless runs: it shows nothing and logs "rate launch" and
// "rate page", so scripts can tell when the game asked for it, and a script can give the
// player's answer to it.

#include <optional>

#include "platform/headless/headless_services.hpp"
#include "platform/log_lines.hpp"

namespace platform {

class HeadlessRatePrompt : public RatePrompt {
 public:
  explicit HeadlessRatePrompt(RunLog& log) : log_(log) {}

  void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
              Handlers handlers) override;
  void launchHappened() override { log_.add(log_lines::rateLaunch()); }
  void showRatingsPageNow() override { log_.add(log_lines::ratePage()); }
  void setAutoPrompt(bool enabled) override;

  enum class Answer { RateNow, Later, Never };
  // The player's answer to the prompt, as its buttons would give it. False when the game has
  // not set the prompt up.
  bool answer(Answer answer);

 private:
  RunLog& log_;
  std::optional<Handlers> handlers_;
};

}  // namespace platform
