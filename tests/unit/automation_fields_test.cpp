// How scripts read and write the fields of the game: numbers in the shortest form that reads
// back, and text parsed as the kind of value the field holds.

#include <gtest/gtest.h>

#include "automation/fields.hpp"

namespace {

using automation::formatNumber;
using automation::formatValue;
using automation::parseValue;
using engine::FieldValue;

TEST(AutomationFields, NumbersReadBackExactly) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative zero is written without its sign, and the read-back check still holds because -0.0 ==
  // 0.0. A third needs all sixteen digits to come back as the same double.
  const Case cases[] = {
      {208.95, "208.95"}, {102.1, "102.1"}, {30, "30"},      {-0.0, "0"},
      {0.1, "0.1"},       {-470, "-470"},   {1e21, "1e+21"}, {1.0 / 3, "0.3333333333333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.text);
    double back = 0;
    ASSERT_TRUE(automation::parseNumber(formatNumber(c.value), back));
    EXPECT_EQ(back, c.value) << c.text;
  }
}

TEST(AutomationFields, TextIsParsedAsTheKindTheFieldHolds) {
  struct Case {
    // The value the field holds now. Its kind decides the parse: "0" against true gives false, and
    // "42" against 0 gives 42.
    FieldValue like;
    const char* text;
    std::optional<FieldValue> parsed;
  };
  // Text that does not fit the kind is refused, not trimmed: 4.5 is not cut to 4, 99999999999 is
  // past a 32-bit int and 1e400 is past a double. Empty text is still a valid string.
  const Case cases[] = {
      {FieldValue(false), "true", FieldValue(true)},
      {FieldValue(true), "0", FieldValue(false)},
      {FieldValue(false), "yes", std::nullopt},
      {FieldValue(0), "42", FieldValue(42)},
      {FieldValue(0), "4.5", std::nullopt},
      {FieldValue(0), "99999999999", std::nullopt},
      {FieldValue(0.0), "0.37", FieldValue(0.37)},
      {FieldValue(0.0), "1e400", std::nullopt},
      {FieldValue(std::string("x")), "", FieldValue(std::string())},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseValue(c.text, c.like), c.parsed) << "'" << c.text << "'";
  }
  EXPECT_EQ(formatValue(FieldValue(true)), "true");
  EXPECT_EQ(formatValue(FieldValue(7)), "7");
  EXPECT_EQ(formatValue(FieldValue(0.5)), "0.5");
  EXPECT_EQ(formatValue(FieldValue(std::string("Paper,Star1"))), "Paper,Star1");
}

}  // namespace
