#pragma once
// A loopback server for the connectivity probe: it answers "ok" at once, after a delay, or
// not at all (it holds the request until it stops, at most 5 s).

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testing_support {

class ProbeServer {
 public:
  using Delay = std::chrono::milliseconds;
  static constexpr Delay kSilent = std::chrono::seconds(5);

  explicit ProbeServer(bool answers) : ProbeServer(answers ? Delay::zero() : kSilent) {}
  explicit ProbeServer(Delay answerAfter) {
    server_.Get("/amfphp/gateway.php", [answerAfter, this](const httplib::Request&,
                                                           httplib::Response& res) {
      if (answerAfter > Delay::zero()) {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::min(answerAfter, kSilent), [this] { return stopping_; });
      }
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ProbeServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  ProbeServer(const ProbeServer&) = delete;
  ProbeServer& operator=(const ProbeServer&) = delete;

  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  int port_ = 0;
};

}  // namespace testing_support
