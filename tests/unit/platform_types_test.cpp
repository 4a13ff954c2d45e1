// Colours as asset files write them.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
