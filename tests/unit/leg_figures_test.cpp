#include "nav/leg_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantorel::nav {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(Route, WindFromIsTheOppositeBearing) {
  EXPECT_EQ(windTowardFrom(270), 90);
  EXPECT_EQ(windTowardFrom(180), 0);  // 180 and beyond: F - 180
  EXPECT_EQ(windTowardFrom(90), 270);
  EXPECT_EQ(windTowardFrom(360), 180);
  EXPECT_EQ(windTowardFrom(-90), 90);
  EXPECT_TRUE(std::isnan(windTowardFrom(kNan)));
}

TEST(Route, WindComponentsAreSignedForThePilot) {
  // Toward the course: a tailwind, a negative headwind.
  EXPECT_FLOAT_EQ(windComponents(0, 0, 20).headwind, -20);
  EXPECT_FLOAT_EQ(windComponents(0, 180, 20).headwind, 20);
  // The air moving to the left is a wind from the right: positive.
  EXPECT_FLOAT_EQ(windComponents(90, 0, 20).crosswind, 20);
  EXPECT_FLOAT_EQ(windComponents(90, 180, 20).crosswind, -20);
  EXPECT_TRUE(std::isnan(windComponents(kNan, 0, 20).headwind));
}

TEST(Route, CorrectionAngleAndMagneticHeadingWrap) {
  const struct {
    float heading, course, wca;
  } corrections[] = {{348.46304f, 0, -11.53696f},
                     {10, 350, 20},
                     {350, 10, -20},
                     {180, 0, 180},
                     {0, 180, 180},
                     {90, 90, 0}};
  for (const auto& c : corrections) {
    EXPECT_FLOAT_EQ(correctionAngle(c.heading, c.course), c.wca) << c.heading << " " << c.course;
  }
  const struct {
    float heading, variation, magnetic;
  } magnetics[] = {{10, 20, 350}, {350, -20, 10}, {0, 0, 0}, {360, 0, 0}, {100, 3.5f, 96.5f}};
  for (const auto& m : magnetics) {
    EXPECT_EQ(magneticHeading(m.heading, m.variation), m.magnetic) << m.heading;
  }
  // Just below 0 wraps to a value that rounds up to 360: shown as 0.
  EXPECT_EQ(magneticHeading(0, 1e-6f), 0);
  EXPECT_TRUE(std::isnan(magneticHeading(kNan, 0)));
}

}  // namespace
}  // namespace vantorel::nav
