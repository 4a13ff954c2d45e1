// `net real`: the driver on the real loader against a loopback server. A real answer takes
// real time, so the probe's time-out must be measured on a clock that waits for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/driver.hpp"
#include "platform/sdl/curl_http.hpp"
#include "probe_server.hpp"

namespace {

using testing_support::ProbeServer;

// The probe's outcome after the script waits `waitMs` at once, the server answering after
// about a second.
int netStatusAfterWait(int probeTimeoutMs, double waitMs) {
  ProbeServer server(ProbeServer::Delay(1000));
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  options.realHttp = [] { return std::make_unique<platform::CurlHttp>(); };
  EXPECT_FALSE(options.settings.apply("probeHost=127.0.0.1:" + std::to_string(server.port())));
  options.settings.probeTimeoutMs = probeTimeoutMs;
  automation::Driver driver(std::move(options));
  EXPECT_TRUE(driver.netReal());
  driver.start();
  EXPECT_FALSE(driver.wait(waitMs));
  EXPECT_TRUE(driver.log().find("http GET http://127.0.0.1:" + std::to_string(server.port()) +
                                "/amfphp/gateway.php"));
  return driver.game().context().run.netStatus;
}

TEST(RealNetwork, AWaitLetsTheRealAnswerArriveBeforeTheTimeOut) {
  EXPECT_EQ(netStatusAfterWait(8000, 9000), 1) << "a 1 s answer within an 8 s time-out";
}

TEST(RealNetwork, ASlowerServerStillTimesOut) {
  EXPECT_EQ(netStatusAfterWait(300, 9000), 2) << "a 1 s answer past a 0.3 s time-out";
}

}  // namespace
