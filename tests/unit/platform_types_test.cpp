// Colours as asset files write them, and the safe conversions of times and coordinates.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/types.hpp"

namespace platform {
namespace {

TEST(PlatformColor, ParsesHexWithOptionalAlpha) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  const Color untouched{1, 2, 3, 4};
  const Case cases[] = {
      {"#ff8000", true, {255, 128, 0, 255}},
      {"#FF8000", true, {255, 128, 0, 255}},
      {"#0a0B0c80", true, {10, 11, 12, 128}},
      {"#00000000", true, {0, 0, 0, 0}},
      {"", false, untouched},
      {"ff8000", false, untouched},
      {"#f80", false, untouched},
      {"#ff800", false, untouched},
      {"#ff80001", false, untouched},
      {"#ff8000801", false, untouched},
      {"#gg8000", false, untouched},
      {"#ff 800", false, untouched},
      {"#ff8000zz", false, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color out = untouched;
    EXPECT_EQ(Color::parse(c.text, out), c.ok);
    EXPECT_EQ(out.r, c.expected.r);
    EXPECT_EQ(out.g, c.expected.g);
    EXPECT_EQ(out.b, c.expected.b);
    EXPECT_EQ(out.a, c.expected.a);
  }
}

// A script or a setting may write any number of milliseconds; the clock's time for it is
// always defined.
TEST(PlatformMillis, AnyDoubleBecomesATimeOnTheClock) {
  constexpr Micros kLast = std::numeric_limits<Micros>::max();
  constexpr Micros kFirst = std::numeric_limits<Micros>::min();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double ms;
    Micros expected;
  };
  const Case cases[] = {
      {1.5, 1500},
      {-2, -2000},
      {0.0004, 0},
      {3'600'000, 3'600'000'000},
      {9.2e15, 9'200'000'000'000'000'000},
      {9.3e15, kLast},
      {1e300, kLast},
      {-1e300, kFirst},
      {inf, kLast},
      {-inf, kFirst},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(millis(c.ms), c.expected);
  }
  static_assert(millis(2) == 2000, "usable in constants");
}

// Pointer positions arrive as doubles; the whole pixels made of them stay within int.
TEST(PlatformClampedInt, CutsTowardsZeroAndStaysInRange) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {12.9, 12},
      {-12.9, -12},
      {2147483647.5, INT_MAX},
      {1e30, INT_MAX},
      {-2147483648.5, INT_MIN},
      {-1e30, INT_MIN},
      {inf, INT_MAX},
      {-inf, INT_MIN},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(clampedInt(c.value), c.expected);
  }
}

}  // namespace
}  // namespace platform
