#pragma once
// What the shell asks of the app root that holds it: the platform's rate-this-app prompt,
// which the app root sets up once the network was reached.

namespace shell {

class RatingHost {
 public:
  virtual ~RatingHost() = default;
  // A use of the app that may bring up the prompt (the back key).
  virtual void RatingPopup() = 0;
  virtual void showRatingsPageNow() = 0;
};

}  // namespace shell
