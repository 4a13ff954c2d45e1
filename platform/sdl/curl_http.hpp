#pragma once
// HTTP GET on libcurl's multi interface, driven from the main loop: get() only queues,
// poll() moves the transfers on and delivers what finished. Nothing here blocks.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/services.hpp"

namespace platform {

struct CurlHttpOptions {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  std::size_t maxBodyBytes = 8u << 20;  // a larger body fails the request
};

class CurlHttp : public Http {
 public:
  explicit CurlHttp(CurlHttpOptions options = CurlHttpOptions());
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // Only http and https URLs are fetched (redirects too, at most 5); anything else fails.
  // Any response counts as done, whatever its status; `failed` gets curl's reason for a
  // connection, protocol or time-out failure, or for a body over the limit.
  RequestId get(const std::string& url, Done done, Failed failed) override;
  void cancel(RequestId id) override;
  bool busy() const override;
  // Callbacks run from here and may call get() and cancel(); a request they start is first
  // delivered by a later poll().
  void poll() override;

  // How often the loop should call poll() while busy().
  int pollIntervalMs() const { return 10; }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
