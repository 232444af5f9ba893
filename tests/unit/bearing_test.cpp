#include "nav/bearing.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vantorel::nav {
namespace {

constexpr Working kNan = std::numeric_limits<Working>::quiet_NaN();

TEST(Bearing, FullTurnIsTwiceTheFloatPi) {
  EXPECT_EQ(fullTurn(), 6.283185482025146484375L);  // exactly
  EXPECT_EQ(toRadians(180), PI);
  EXPECT_EQ(toDegrees(fullTurn()), 360);
}

TEST(Bearing, ReduceHalfTurnKeepsTheSignOfTheAngle) {
  const struct { Working angle, expected; } cases[] = {
      {270, 90}, {360, 0}, {725, 5}, {-90, -90}, {-270, -90}, {179.5L, 179.5L}};
  for (const auto& c : cases) EXPECT_EQ(reduceHalfTurn(c.angle), c.expected) << c.angle;
  EXPECT_TRUE(std::isnan(reduceHalfTurn(kNan)));
}

TEST(Bearing, ReductionsAreExactlyTheLibraryRemainder) {
  const Working inf = std::numeric_limits<Working>::infinity();
  const Working tiny = std::numeric_limits<Working>::denorm_min();
  for (const Working a : {0.0L, 179.9L, 180.0L, 359.99L, 360.0L, 540.0L, 719.999L, 720.0L,
                          725.5L, 1e6L, 1e30L, 1e4000L, tiny, inf, kNan}) {
    for (const Working angle : {a, -a}) {
      const Working half = reduceHalfTurn(angle), full = reduceFullTurn(angle);
      const Working wantHalf = std::fmod(angle, 180.0L), wantFull = std::fmod(angle, 360.0L);
      if (std::isnan(wantHalf)) {
        EXPECT_TRUE(std::isnan(half) && std::isnan(full)) << angle;
        continue;
      }
      EXPECT_EQ(half, wantHalf) << angle;
      EXPECT_EQ(std::signbit(half), std::signbit(wantHalf)) << angle;
      EXPECT_EQ(full, wantFull) << angle;
      EXPECT_EQ(std::signbit(full), std::signbit(wantFull)) << angle;
    }
  }
}

TEST(Bearing, NormaliseBearingWrapsIntoTheCompassRange) {
  const struct { Working angle, expected; } cases[] = {
      {360, 360}, {0, 0},     {361, 1},   {-1, 359},  {725, 5},  {-400, 320},
      {720, 360}, {-360, 0},  {-720, 0},  {1e30L, std::fmod(1e30L, 360.0L)},
      {359.5L, 359.5L}, {-0.0L, 0}};
  for (const auto& c : cases) {
    const Working got = normaliseBearing(c.angle);
    EXPECT_EQ(got, c.expected) << c.angle;
    EXPECT_FALSE(std::signbit(got)) << c.angle;
  }
  EXPECT_TRUE(std::isnan(normaliseBearing(kNan)));
}

TEST(Bearing, CorrectionSignComesFromBearingsModulo360) {
  const struct { float course, wind; int expected; } cases[] = {
      {0, 90, -1},  {90, 0, +1},  {350, 10, -1}, {10, 350, +1},
      {10, 10.5f, -1}, {-370, 0, -1}, {710, 0, -1}, {0, -350, -1},
      {std::numeric_limits<float>::quiet_NaN(), 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(correctionSign(c.course, c.wind), c.expected) << c.course << " " << c.wind;
  }
}

}  // namespace
}  // namespace vantorel::nav
