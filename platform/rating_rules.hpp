#pragma once
// When the rate-this-app prompt may show itself, and what the player answered before.
//
// The three numbers a prompt is created with are, in order:
//   usesUntilPrompt   launches of the app (launchHappened calls) before the prompt may show;
//   eventsUntilPrompt significant events the app reported before it may show (this game
//                     reports none, so only 0 lets the prompt show);
//   daysUntilPrompt   whole days since the first launch before it may show.
// The game creates its prompt with 2, 0, 0: from the second launch on, at once. Choosing
// "Rate Now" or "Don't ask again" ends the asking for good; "Ask Me Later" starts the count of
// launches again. The record is a small text file in the user's preferences folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class RatingRules {
 public:
  // `file` holds the record; empty keeps it in memory only.
  explicit RatingRules(std::filesystem::path file);

  void configure(int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt);
  // Counts a launch at `now` (seconds since the epoch) and says whether to show the prompt.
  bool launch(std::int64_t now);
  void accepted();   // rated: never ask again
  void refused();    // never ask again
  void postponed();  // ask again after as many launches as at first
  void setAutoPrompt(bool on) { autoPrompt_ = on; }

  int launches() const { return launches_; }
  bool finished() const { return rated_ || declined_; }

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  int usesUntilPrompt_ = 0, eventsUntilPrompt_ = 0, daysUntilPrompt_ = 0;
  int launches_ = 0;
  int events_ = 0;
  std::optional<std::int64_t> firstLaunch_;
  bool rated_ = false;
  bool declined_ = false;
  bool autoPrompt_ = true;
};

}  // namespace platform
