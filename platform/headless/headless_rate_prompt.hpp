#pragma once
// The rate-this-app prompt of headless runs: it shows nothing and logs "rate launch" and
// "rate page", so scripts can tell when the game asked for it.

#include "platform/headless/headless_services.hpp"

namespace platform {

class HeadlessRatePrompt : public RatePrompt {
 public:
  explicit HeadlessRatePrompt(RunLog& log) : log_(log) {}

  void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
              Handlers handlers) override;
  void launchHappened() override { log_.add("rate launch"); }
  void showRatingsPageNow() override { log_.add("rate page"); }
  void setAutoPrompt(bool enabled) override;

 private:
  RunLog& log_;
};

}  // namespace platform
