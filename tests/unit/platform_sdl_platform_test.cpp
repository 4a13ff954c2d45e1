// The real window's platform: what it refuses before SDL starts.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_platform.hpp"

namespace platform {
namespace {

TEST(PlatformSdlWindow, RefusesAnAbsurdSizeBeforeOpeningAnything) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{100000, 100000}, Case{4097, 480}, Case{800, 0}, Case{-800, 480}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SdlPlatformOptions options;
    options.width = c.width;
    options.height = c.height;
    try {
      SdlPlatform platform(options);
      ADD_FAILURE() << "the window opened";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("each side must be 1 to 4096 pixels"), std::string::npos)
          << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not refused for its size: " << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
