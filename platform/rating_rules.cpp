/*
 * Decides when to ask for a rating from counts that survive between runs. The constructor loads
 * the record, configure sets the thresholds that launch compares against, and each launch or
 * answer writes the record back.
 */
#include "platform/rating_rules.hpp"

#include <fstream>
#include <sstream>

namespace platform {

RatingRules::RatingRules(std::filesystem::path file) : file_(std::move(file)) {
  load();
}

// The thresholds are not part of the record, so this has to come before launch in each run; until
// then they are all 0.
void RatingRules::configure(int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt) {
  usesUntilPrompt_ = usesUntilPrompt;
  eventsUntilPrompt_ = eventsUntilPrompt;
  daysUntilPrompt_ = daysUntilPrompt;
}

bool RatingRules::launch(std::int64_t now) {
  ++launches_;
  if (!firstLaunch_) firstLaunch_ = now;
  save();
  constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
  // Elapsed seconds are compared, not calendar dates: 3 days means 259200 seconds. On the very
  // first launch the difference is 0, which passes only a threshold of 0 or less.
  bool dueByDays = now - *firstLaunch_ >= daysUntilPrompt_ * kSecondsPerDay;
  return autoPrompt_ && !finished() && launches_ >= usesUntilPrompt_ &&
         events_ >= eventsUntilPrompt_ && dueByDays;
}

void RatingRules::accepted() {
  rated_ = true;
  save();
}

void RatingRules::refused() {
  declined_ = true;
  save();
}

void RatingRules::postponed() {
  // With a threshold of 2, the next launch counts 1 and stays quiet, and the one after it may ask
  // again.
  launches_ = 0;
  save();
}

// The record: one "name value" pair a line. Anything unreadable is taken as a fresh start.
void RatingRules::load() {
  if (file_.empty()) return;
  std::ifstream in(file_);
  std::string name;
  std::int64_t value = 0;
  // Reading ends at the first pair that does not parse; values already taken stay, and unknown
  // names are skipped.
  while (in >> name >> value) {
    if (name == "launches")
      launches_ = static_cast<int>(value);
    else if (name == "events")
      events_ = static_cast<int>(value);
    else if (name == "firstLaunch")
      firstLaunch_ = value;
    else if (name == "rated")
      rated_ = value != 0;
    else if (name == "declined")
      declined_ = value != 0;
  }
}

void RatingRules::save() const {
  if (file_.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::ofstream out(file_, std::ios::trunc);
  out << "launches " << launches_ << "\n"
      << "events " << events_ << "\n"
      << "firstLaunch " << firstLaunch_.value_or(0) << "\n"
      << "rated " << (rated_ ? 1 : 0) << "\n"
      << "declined " << (declined_ ? 1 : 0) << "\n";
}

}  // namespace platform
