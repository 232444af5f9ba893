/*
 * Checks clock times advanced by elapsed hours, durations, hours to cover a distance, and fuel.
 * Tables feed the two time conversions, and small helpers turn their optional results into text,
 * so a refused value and a computed one are compared the same way. Fuel figures are compared as
 * floats, or as text at a chosen number of digits.
 */
#include "nav/trip.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace vantorel::nav {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Nothing is zero-padded, so one o'clock reads 1:0.
std::string clock(const std::optional<ClockTime>& t) {
  if (!t) return "--:--";
  return std::to_string(t->hours) + ":" + std::to_string(t->minutes);
}

// The sign needs its own flag because zero hours cannot carry one: minus half an hour reads -0:30.
std::string duration(const std::optional<Duration>& d) {
  if (!d) return "--:--";
  std::string text(d->negative ? "-" : "");
  return text.append(std::to_string(d->hours)).append(":").append(std::to_string(d->minutes));
}

TEST(Trip, ClockFromHoursSplitsOneTotalAndWrapsTheDay) {
  // The INT32_MAX row depends on float rounding: both inputs become 2^31, and 2^31 x 61 minutes
  // leaves 608 past whole days, 10:8, where exact integers would leave 547.
  const struct {
    float elapsed;
    std::int32_t hours, minutes;
    const char* expected;
  } cases[] = {
      {2.04124f, 14, 30, "16:32"},
      {25.5f, 0, 0, "1:30"},
      {0.999f, 0, 0, "0:59"},  // minutes are truncated, never rounded
      {1, 23, 30, "0:30"},
      {0, 0, 75, "1:15"},
      {0, 25, 0, "1:0"},
      {0.1f, 0, 0, "0:6"},
      {-0.5f, 0, 0, "23:30"},   // floor division: half an hour before midnight
      {-0.51f, 0, 0, "23:29"},  // 30.6 minutes before: floored, not truncated
      {std::bit_cast<float>(0x3C888878u), 0, 59, "1:0"},  // hour and minutes agree
      {0, INT32_MAX, INT32_MAX, "10:8"},
      {0, INT32_MIN, INT32_MIN, "13:52"},
      {3e38f, 0, 0, "--:--"},  // 60 x elapsed overflows float
      {1e30f, 0, 0, "17:36"},
      {kNan, 14, 30, "--:--"},
      {kInf, 14, 30, "--:--"},
      {-kInf, 14, 30, "--:--"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clock(clockFromHours(c.elapsed, c.hours, c.minutes)), c.expected)
        << c.elapsed << " from " << c.hours << ":" << c.minutes;
  }
}

// The row at -0.001 hours is -0.06 minutes, which truncates to zero and must then lose its minus.
TEST(Trip, DurationIsNotWrappedAndTruncatesTowardZero) {
  const struct {
    float elapsed;
    const char* expected;
  } cases[] = {
      {2.04124f, "2:2"},
      {25.5f, "25:30"},
      {-0.5f, "-0:30"},
      {0.999f, "0:59"},
      {-0.001f, "0:0"},
      {0, "0:0"},
      {1e17f, "99999996140025719:28"},
      {1.5e17f, "149999994210038579:12"},  // just below 2^63 minutes
      {1.537228753e17f, "--:--"},          // exactly 2^63 minutes: no conversion
      {1.6e17f, "--:--"},                  // beyond it
      {kNan, "--:--"},
      {kInf, "--:--"},
      {-kInf, "--:--"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(duration(durationFromHours(c.elapsed)), c.expected) << c.elapsed;
  }
}

TEST(Trip, FuelComesFromTheUnroundedHours) {
  const FuelRequired f = computeFuelRequired(97.9796f, 200, 10);
  char text[32];
  std::snprintf(text, sizeof text, "%.6g %.5g", static_cast<double>(f.elapsedHours),
                static_cast<double>(f.fuel));
  EXPECT_STREQ(text, "2.04124 20.412");
  // Exact equality: both functions must yield the same float, though they take groundspeed and
  // distance in opposite order.
  EXPECT_EQ(f.elapsedHours, hoursToCover(200, 97.9796f));

  // The rounded hours would give 31.448.
  const FuelRequired h = computeFuelRequired(955.414551f, 137.638107f, 218.299683f);
  std::snprintf(text, sizeof text, "%.5g", static_cast<double>(h.fuel));
  EXPECT_STREQ(text, "31.449");

  // The rate may also be a callable, which must run exactly once; 50 / 100 gives 0.5 h, and 4 per
  // hour makes 2.
  int asked = 0;
  const FuelRequired g = computeFuelRequired(100, 50, [&] {
    ++asked;
    return 4.0f;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g.elapsedHours, 0.5f);
  EXPECT_EQ(g.fuel, 2.0f);
}

TEST(Trip, ZeroGroundspeedGivesInfiniteOrUndefinedFigures) {
  EXPECT_EQ(hoursToCover(100, 0), kInf);
  EXPECT_EQ(hoursToCover(-100, 0), -kInf);
  EXPECT_TRUE(std::isnan(hoursToCover(0, 0)));
  // Zero groundspeed makes the hours infinite, and infinity times a zero rate is NaN, not zero.
  EXPECT_TRUE(std::isnan(computeFuelRequired(0, 100, 0).fuel));
  EXPECT_TRUE(std::isnan(computeFuelRequired(100, kNan, 10).fuel));
}

}  // namespace
}  // namespace vantorel::nav
