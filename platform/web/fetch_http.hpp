#pragma once
// HTTP GET through the browser's fetch(), with the desktop loader's limits: only http and
// https, a time to the first answer, a time in all and a largest body. get() only starts the
// request; what arrives waits for poll(), as on the desktop.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/sdl/curl_http.hpp"
#include "platform/services.hpp"

namespace platform {

class FetchHttp : public Http {
 public:
  // `arrived` runs (outside any game code) whenever a request has finished and waits for
  // poll(): the loop wakes for it instead of polling on a timer.
  explicit FetchHttp(CurlHttpOptions options = CurlHttpOptions(),
                     std::function<void()> arrived = nullptr);
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  // A URL that is not http or https fails (at the next poll()). Any response counts as done,
  // whatever its status; redirects are the browser's to follow.
  RequestId get(const std::string& url, Done done, Failed failed) override;
  void cancel(RequestId id) override;
  bool busy() const override { return !waiting_.empty(); }
  void poll() override;

  void setArrived(std::function<void()> arrived) { arrived_ = std::move(arrived); }

  // From the page's script: the request's answer, or why it failed.
  void answered(RequestId id, int status, std::string body);
  void failed(RequestId id, std::string reason);

 private:
  struct Callbacks {
    Done done;
    Failed failed;
  };
  struct Outcome {
    RequestId id = 0;
    bool ok = false;
    HttpResponse response;
    std::string reason;
  };
  void finish(Outcome outcome);

  CurlHttpOptions options_;
  std::function<void()> arrived_;
  RequestId next_ = 0;
  std::map<RequestId, Callbacks> waiting_;
  std::deque<Outcome> finished_;
};

}  // namespace platform
