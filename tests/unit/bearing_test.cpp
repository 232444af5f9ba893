/*
 * Holds the angle helpers to exact results in the Working type, with no tolerances. The half-turn
 * and full-turn reductions keep the sign of the angle and are compared with the library's fmod;
 * normalising then maps an angle into the compass range, and the correction sign compares two
 * bearings after such wrapping. Not-a-number inputs are followed through each of these.
 */
#include "nav/bearing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantorel::nav {
namespace {

const Working kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Bearing, FullTurnIsTwiceTheFloatPi) {
  EXPECT_EQ(fullTurn(), Working{6.283185482025146484375});  // exactly
  EXPECT_EQ(toRadians(180), PI);
  EXPECT_EQ(toDegrees(fullTurn()), 360);
}

TEST(Bearing, ReduceHalfTurnKeepsTheSignOfTheAngle) {
  const struct {
    double angle, expected;
  } cases[] = {{270, 90}, {360, 0}, {725, 5}, {-90, -90}, {-270, -90}, {179.5, 179.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(reduceHalfTurn(c.angle), Working{c.expected}) << c.angle;
  }
  EXPECT_TRUE(isnan(reduceHalfTurn(kNan)));
}

TEST(Bearing, ReductionsAreExactlyTheLibraryRemainder) {
  // fmod is exact, so the double one is the reference for double inputs.
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (const double a : {0.0, 179.9, 180.0, 359.99, 360.0, 540.0, 719.999, 720.0, 725.5, 1e6, 1e30,
                         1e300, tiny, inf, std::numeric_limits<double>::quiet_NaN()}) {
    for (const double angle : {a, -a}) {
      const Working half = reduceHalfTurn(angle), full = reduceFullTurn(angle);
      const double wantHalf = std::fmod(angle, 180.0), wantFull = std::fmod(angle, 360.0);
      // An infinite angle has no remainder, so fmod gives NaN for it as for a NaN input, and NaN
      // cannot go through EXPECT_EQ.
      if (std::isnan(wantHalf)) {
        EXPECT_TRUE(isnan(half) && isnan(full)) << angle;
        continue;
      }
      EXPECT_EQ(half, Working{wantHalf}) << angle;
      // The sign is checked apart because -0 equals 0: -360 must reduce to a zero that is still
      // negative.
      EXPECT_EQ(signbit(half), std::signbit(wantHalf)) << angle;
      EXPECT_EQ(full, Working{wantFull}) << angle;
      EXPECT_EQ(signbit(full), std::signbit(wantFull)) << angle;
    }
  }
}

TEST(Bearing, NormaliseBearingWrapsIntoTheCompassRange) {
  // Both 0 and 360 can come out: positive whole turns give 360, while zero and negative whole
  // turns give 0.
  const struct {
    double angle, expected;
  } cases[] = {{360, 360},     {0, 0},     {361, 1},  {-1, 359}, {725, 5},
               {-400, 320},    {720, 360}, {-360, 0}, {-720, 0}, {1e30, std::fmod(1e30, 360.0)},
               {359.5, 359.5}, {-0.0, 0}};
  for (const auto& c : cases) {
    const Working got = normaliseBearing(c.angle);
    EXPECT_EQ(got, Working{c.expected}) << c.angle;
    // Catches a negative zero, which the equality above would let through for -0.0 or -360.
    EXPECT_FALSE(signbit(got)) << c.angle;
  }
  EXPECT_TRUE(isnan(normaliseBearing(kNan)));
}

TEST(Bearing, CorrectionSignComesFromBearingsModulo360) {
  // The sign is -1 when the wind lies clockwise of the course by the shorter way. Course -370 is
  // 350, so wind 0 is 10 degrees clockwise and gives -1. A NaN course also gives -1.
  const struct {
    float course, wind;
    int expected;
  } cases[] = {{0, 90, -1},   {90, 0, +1},     {350, 10, -1},
               {10, 350, +1}, {10, 10.5f, -1}, {-370, 0, -1},
               {710, 0, -1},  {0, -350, -1},   {std::numeric_limits<float>::quiet_NaN(), 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(correctionSign(c.course, c.wind), c.expected) << c.course << " " << c.wind;
  }
}

}  // namespace
}  // namespace vantorel::nav
