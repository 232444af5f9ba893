// The values of cells and options read from text: whole numbers of the
// dialogue, speeds and their units, winds, variations, clocks and
// durations, and the limits a leg's values keep.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "values/from_text.hpp"
#include "values/units.hpp"

namespace vantorel::values {
namespace {

// A cell must be a number from end to end, apart from blanks around it. The one leftover let
// through is an exponent mark without digits: "1e" reads as 1, while "12kt" is refused as a whole
// rather than read as 12.
TEST(Values, CellsAreWholeNumbersOfTheDialogue) {
  EXPECT_EQ(text::valueIf(parseNumber(" 12.5\t")), 12.5f);
  EXPECT_EQ(text::valueIf(parseNumber("1e")), 1.0f);
  for (const char* bad : {"", "12kt", "1O0", "12,5", "1 2", "nan", "-"}) {
    EXPECT_FALSE(parseNumber(bad)) << bad;
    EXPECT_EQ(parseNumber(bad).error().message, "is not a number") << bad;
  }
  // A well-formed number too large to hold gets a message of its own, so the user is not told that
  // it isn't a number.
  EXPECT_EQ(parseNumber("1e400").error().message, "is out of range");
}

// The comma counts as a decimal point only when the second argument asks for it, and only once:
// "8,5" is 8.5 with it and refused without, and "1,000,5" is refused even with it.
TEST(Values, DecimalCommaSpeedsAndUnits) {
  EXPECT_EQ(text::valueIf(parseNumber("8,5", true)), 8.5f);
  EXPECT_FALSE(parseNumber("8,5"));
  EXPECT_FALSE(parseNumber("1,000,5", true));
  EXPECT_EQ(text::valueIf(parseVariation("3,5W", true)), -3.5f);
  const struct {
    const char* text;
    float value;
    SpeedUnit unit;
  } speeds[] = {{"105", 105, SpeedUnit::none},    {"105kt", 105, SpeedUnit::kt},
                {"110kts", 110, SpeedUnit::kt},  // pilots' spellings
                {"110 KTS", 110, SpeedUnit::kt},  {"110KT", 110, SpeedUnit::kt},
                {"195 KMH", 195, SpeedUnit::kmh}, {"120mph", 120, SpeedUnit::mph},
                {"1e", 1, SpeedUnit::none}};
  for (const auto& c : speeds) {
    const text::Result<Speed> got = parseSpeed(c.text);
    // ASSERT rather than EXPECT, since the lines below read through the result, which holds no
    // speed after a failed parse.
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->value, c.value) << c.text;
    EXPECT_EQ(got->unit, c.unit) << c.text;
  }
  // The plural s goes with kt alone, so "110kts" reads but "105kmhs" and "105mphs" do not. A unit
  // needs a number before it and no blank within it.
  for (const char* bad : {"kt", "105knots", "105 k t", "105ktkt", "105kmhs", "105mphs", "105ks"}) {
    EXPECT_FALSE(parseSpeed(bad)) << bad;
  }
  // Exact lengths: a knot in knots is itself, and the other ways round
  // are one rounding of the exact ratio.
  EXPECT_EQ(convertSpeed(105, SpeedUnit::kt, DistanceUnit::nm), 105.0f);
  // The expected value is worked out in long double and rounded to float once, about 107.991 here.
  // The comparison is exact, so a conversion that rounded at an intermediate step could miss it by
  // the last bit.
  EXPECT_EQ(convertSpeed(200, SpeedUnit::kmh, DistanceUnit::nm), static_cast<float>(200 / 1.852L));
  EXPECT_EQ(convertSpeed(20, SpeedUnit::mph, DistanceUnit::km), static_cast<float>(20 * 1.609344L));
  // Without a distance unit there is nothing to convert to, and the figure stays as it is.
  EXPECT_EQ(convertSpeed(20, SpeedUnit::mph, DistanceUnit::none), 20.0f);
}

// The edges are tried with the closest floats: 360.00003 is the next one above 360, and 1e-45
// reads as the smallest above zero. Negative zero equals zero and so passes as not negative. NaN
// compares false with everything, so a bare test for "below zero" would let it through.
TEST(Values, Limits) {
  const struct {
    float value;
    Limits limits;
    bool inside;
  } cases[] = {
      {0, Limits::notNegative, true},        {-0.0f, Limits::notNegative, true},
      {-1e-45f, Limits::notNegative, false}, {1e-45f, Limits::positive, true},
      {0, Limits::positive, false},          {0, Limits::direction, true},
      {360, Limits::direction, true},        {360.00003f, Limits::direction, false},
      {-180, Limits::variation, true},       {180.00002f, Limits::variation, false},
      {-1e30f, Limits::finite, true},        {INFINITY, Limits::finite, false},
      {NAN, Limits::notNegative, false},
  };
  for (const auto& c : cases) {
    // An empty text from outside() means the value keeps its limits.
    EXPECT_EQ(outside(c.value, c.limits).empty(), c.inside) << c.value;
  }
}

TEST(Values, VariationWindAndClock) {
  EXPECT_EQ(text::valueIf(parseVariation("4E")), 4.0f);
  EXPECT_EQ(text::valueIf(parseVariation("3.5w")), -3.5f);
  EXPECT_EQ(text::valueIf(parseVariation("-2")), -2.0f);
  // East is positive and west negative, so a sign and a letter together are refused, as is a
  // letter without a figure.
  EXPECT_FALSE(parseVariation("-4E"));
  EXPECT_FALSE(parseVariation("E"));
  EXPECT_EQ(parseWind("270/15")->direction, 270.0f);
  EXPECT_EQ(parseWind("270/15")->speed.value, 15.0f);
  EXPECT_FALSE(parseWind("270"));
  EXPECT_FALSE(parseWind("270/15/3"));
  EXPECT_EQ(parseWind("240/18kt")->speed.unit, SpeedUnit::kt);
  EXPECT_EQ(text::valueIf(parseDuration("0:45")), 45);
  EXPECT_EQ(text::valueIf(parseDuration("12:00")), 720);
  // Durations are hours, a colon and two digits of minutes below 60, counted in minutes: 12:00
  // gives 720. A bare "45" is refused, not taken as minutes.
  for (const char* bad : {"0:60", "45", ":45", "1:5", "-0:45", "10000:00"}) {
    EXPECT_FALSE(parseDuration(bad)) << bad;
  }
  // Times as pilots write them, a Z marking UTC.
  const struct {
    const char* text;
    // Minutes since midnight, so 14:30 is 14 * 60 + 30 = 870.
    std::int32_t minute;
    bool utc;
  } clocks[] = {{"9:05", 9 * 60 + 5, false},
                {"23:59", 23 * 60 + 59, false},
                {"1300", 13 * 60, false},
                {"0000", 0, false},
                {"1300Z", 13 * 60, true},
                {"13:00Z", 13 * 60, true},
                {"1430z", 14 * 60 + 30, true},
                {"13:00z", 13 * 60, true},
                // The dialogue's forms: vantorel-navlog refused "9:5".
                {"9:5", 9 * 60 + 5, false},
                {"12:5", 12 * 60 + 5, false},
                {"14h30", 14 * 60 + 30, false},
                {"14 30Z", 14 * 60 + 30, true},
                // Any one separator, blanks around it, as the dialogue
                // reads them: --depart refused these.
                {"14.30", 14 * 60 + 30, false},
                {"14-30", 14 * 60 + 30, false},
                {"14 :30", 14 * 60 + 30, false},
                {"9 : 5Z", 9 * 60 + 5, true}};
  for (const auto& c : clocks) {
    const auto parsed = text::valueIf(parseClock(c.text));
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->minute, c.minute) << c.text;
    EXPECT_EQ(parsed->utc, c.utc) << c.text;
  }
  // Without a separator exactly four digits are needed, so "130" is not guessed to be 1:30. The
  // day ends at 23:59, seconds are not read, and a Z must follow the last digit directly: "14 30Z"
  // reads, "1300 Z" does not.
  for (const char* bad :
       {"24:00",  "12:60", "123:00", "12",       ":30",    "1a:00",    "2400", "1360",
        "130",    "13000", "1300ZZ", "Z",        "1300zz", "1300 Z",   "12:",  "12:345",
        "12::30", "14h",   "h30",    "14 30 00", "143:0",  "14:30:00", "14 "}) {
    EXPECT_FALSE(parseClock(bad)) << bad;
  }
}

}  // namespace
}  // namespace vantorel::values
