// Swipes start where a touch went down, however far off the stage a device reports it.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

using SwipeStart = SceneTest;

TEST_F(SwipeStart, AFarTouchStartsAtTheEdgeOfWhatFits) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x, y;
    int fingerX, fingerY;
  };
  const Case cases[] = {
      {412.7, 95.2, 412, 95},        {1e30, 5, INT_MAX, 5},   {-1e30, -3e9, INT_MIN, INT_MIN},
      {inf, -inf, INT_MAX, INT_MIN}, {std::nan(""), 7, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    ASSERT_FALSE(driver->touch(c.x, c.y, true));
    EXPECT_EQ(scene->fingerX, c.fingerX);
    EXPECT_EQ(scene->fingerY, c.fingerY);
    ASSERT_FALSE(driver->touch(c.x, c.y, false));
  }
}

}  // namespace
}  // namespace world::testing
