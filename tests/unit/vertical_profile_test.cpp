/*
 * Checks the time a height change takes and the flight along a route whose stretches each have
 * their own wind. One function turns hours into distance, another turns distance into hours, and
 * the last test runs them against each other at 75 kt of airspeed.
 */
#include "nav/vertical_profile.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vantorel::nav {
namespace {

// Stretches due north; a wind toward 0 is a tailwind, toward 180 a headwind.
RouteStretch north(double nm, float toward, float knots) { return {0, nm, toward, knots}; }

// The second case descends, so the height difference counts as a magnitude.
TEST(VerticalProfile, ClimbHoursAreHeightOverRate) {
  EXPECT_DOUBLE_EQ(verticalHours(302, 7500, 700), 7198.0 / 700 / 60);
  EXPECT_DOUBLE_EQ(verticalHours(7500, 801, 500), 6699.0 / 500 / 60);
}

TEST(VerticalProfile, DistanceFlownAddsEachStretchAtItsOwnGroundspeed) {
  const struct {
    const char* what;
    std::vector<RouteStretch> stretches;
    double hours;
    // The reached flag tells whether the route outlasts the time: 30 nm at 75 kt takes 0.4 h, so 2
    // h stops at 30 with false.
    Reach expected;
  } cases[] = {
      {"calm, inside the first", {north(100, 0, 0)}, 0.5, {37.5, true, {}}},
      {"a tailwind", {north(100, 0, 15)}, 0.5, {45, true, {}}},
      {"a headwind", {north(100, 180, 15)}, 0.5, {30, true, {}}},
      // 20 nm at 60 kt is 1/3 h; the rest, 1/6 h, at 90 kt is 15 nm.
      {"into the second", {north(20, 180, 15), north(100, 0, 15)}, 0.5, {35, true, {}}},
      {"at a stretch's end", {north(30, 180, 15), north(100, 0, 15)}, 0.5, {30, true, {}}},
      {"beyond the last", {north(20, 0, 0), north(10, 0, 0)}, 2, {30, false, {}}},
      {"no time at all", {}, 0, {0, true, {}}},
      // 90 kt against 75 kt of TAS: the stretch is timed as in still air.
      {"a stretch that cannot be flown",
       {north(10, 0, 0), north(100, 180, 90)},
       0.5,
       {37.5, true, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Reach got = distanceFlown(c.stretches, 75, c.hours);
    EXPECT_NEAR(got.distance, c.expected.distance, 1e-9);
    EXPECT_EQ(got.reached, c.expected.reached);
    EXPECT_EQ(got.unflyable, c.expected.unflyable);
  }
}

TEST(VerticalProfile, HoursToFlyIsTheInverse) {
  const std::vector<RouteStretch> stretches{north(20, 180, 15), north(7, 90, 30),
                                            north(100, 0, 15)};
  // At 1/3 h the first stretch, 20 nm at 60 kt, is just used up. Each time ends short of the
  // route's end, beyond which the hours could not be recovered.
  for (const double hours : {0.0, 0.1, 1.0 / 3, 0.5, 1.0}) {
    const Reach reach = distanceFlown(stretches, 75, hours);
    EXPECT_NEAR(hoursToFly(stretches, 75, reach.distance), hours, 1e-12) << hours;
  }
  // Distance past the route's 20 + 7 + 100 nm adds no time.
  EXPECT_NEAR(hoursToFly(stretches, 75, 1000), hoursToFly(stretches, 75, 127), 1e-12);
}

}  // namespace
}  // namespace vantorel::nav
