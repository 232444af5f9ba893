// Sunrise against a published table (Astronomy Answers' times of sunrise
// for 1 January 2002 at longitude 0, to the minute, by latitude), and the
// polar day and night, which have no sunrise or sunset to give.
#include "nav/daylight.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vantorel::nav {
namespace {

TEST(Daylight, SunriseMatchesThePublishedTable) {
  const struct {
    double latitude;
    int minute;  // of the day, UTC
  } table[] = {{50, 7 * 60 + 59}, {0, 6 * 60}, {-40, 4 * 60 + 35}, {-64, 1 * 60 + 43}};
  for (const auto& row : table) {
    const SunCrossing sun = sunCrossing(2002, 1, 1, row.latitude, 0, kSunriseZenith);
    ASSERT_TRUE(sun.rises && sun.sets) << row.latitude;
    EXPECT_EQ(std::lround(*sun.rises), row.minute) << row.latitude;
    // At longitude 0 the day is symmetric about noon less the equation of
    // time (3.4 minutes on 1 January), within the minute the declination
    // moves it by between sunrise and sunset.
    EXPECT_NEAR((*sun.rises + *sun.sets) / 2, 720 + 3.4, 1) << row.latitude;
  }
}

TEST(Daylight, EastIsEarlier) {
  // Fifteen degrees east, the same sun an hour earlier.
  const SunCrossing greenwich = sunCrossing(2026, 7, 14, 50, 0, kSunriseZenith);
  const SunCrossing east = sunCrossing(2026, 7, 14, 50, 15, kSunriseZenith);
  EXPECT_NEAR(*greenwich.rises - *east.rises, 60, 0.1);
}

TEST(Daylight, PolarDayAndNightHaveNoSunriseOrSunset) {
  // 70 degrees north: midnight sun at midsummer, polar night at midwinter
  // with civil twilight at noon; 80 north at midwinter, not even that.
  const SunCrossing summer = sunCrossing(2026, 6, 21, 70, 20, kSunriseZenith);
  EXPECT_FALSE(summer.rises || summer.sets);
  EXPECT_TRUE(summer.up);
  const SunCrossing winter = sunCrossing(2026, 12, 21, 70, 20, kSunriseZenith);
  EXPECT_FALSE(winter.rises || winter.sets || winter.up);
  const SunCrossing twilight = sunCrossing(2026, 12, 21, 70, 20, kCivilTwilightZenith);
  EXPECT_TRUE(twilight.rises && twilight.sets);
  const SunCrossing dark = sunCrossing(2026, 12, 21, 80, 20, kCivilTwilightZenith);
  EXPECT_FALSE(dark.rises || dark.sets || dark.up);
}

}  // namespace
}  // namespace vantorel::nav
