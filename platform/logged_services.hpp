#pragma once
// Services that log what the game asks of them (in the run log's lines) and hand it on to the
// real ones: how a real backend's requests and prompts reach the log, printed in the window
// with --verbose and recorded by a script's `net real`.

#include <string>
#include <utility>

#include "platform/log_lines.hpp"
#include "platform/services.hpp"

namespace platform {

// Logs "http GET URL" for every request. `http` does the requests and must outlive this.
class LoggedHttp : public Http {
 public:
  LoggedHttp(Http& http, LogSink log) : http_(http), log_(std::move(log)) {}

  RequestId get(const std::string& url, Done done, Failed failed) override {
    log_(log_lines::httpGet(url));
    return http_.get(url, std::move(done), std::move(failed));
  }
  void cancel(RequestId id) override { http_.cancel(id); }
  bool busy() const override { return http_.busy(); }
  void poll() override { http_.poll(); }

 private:
  Http& http_;
  LogSink log_;
};

// Logs "rate launch" and "rate page" when the game asks for them. `prompt` must outlive this.
class LoggedRatePrompt : public RatePrompt {
 public:
  LoggedRatePrompt(RatePrompt& prompt, LogSink log) : prompt_(prompt), log_(std::move(log)) {}

  void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
              Handlers handlers) override {
    prompt_.create(texts, usesUntilPrompt, eventsUntilPrompt, daysUntilPrompt, std::move(handlers));
  }
  void launchHappened() override {
    log_(log_lines::rateLaunch());
    prompt_.launchHappened();
  }
  void showRatingsPageNow() override {
    log_(log_lines::ratePage());
    prompt_.showRatingsPageNow();
  }
  void setAutoPrompt(bool enabled) override { prompt_.setAutoPrompt(enabled); }

 private:
  RatePrompt& prompt_;
  LogSink log_;
};

}  // namespace platform
