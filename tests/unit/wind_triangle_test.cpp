#include "nav/wind_triangle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace vantorel::nav {
namespace {

// As the report prints it: six significant digits.
std::string printed(float value) {
  if (std::isnan(value)) return "nan";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}

struct Leg {
  float course, speed, windBearing, windSpeed;
  const char* heading;
  const char* groundspeed;
};

TEST(WindTriangle, SolvesLegsToTheDigit) {
  const Leg legs[] = {
      // General case.
      {0, 100, 90, 20, "348.463", "97.9796"},
      {0, 100, 45, 20, "351.87", "113.137"},
      {0, 100, 135, 20, "351.87", "84.8528"},
      {350, 100, 10, 20, "346.078", "118.56"},
      {10, 100, 350, 20, "13.9223", "118.56"},
      {10, 100, 200, 20, "11.9903", "80.2435"},
      {0, 100, 105, 20, "348.861", "92.9398"},  // 92.9399 with double intermediates
      {10, 100, 10.5f, 20, "9.9", "119.999"},
      {-370, 100, 0, 20, "348.01", "119.636"},  // wrapped fully into 0..360
      {0, 100, 90, 100, "270", "0"},            // x rounds to exactly 1
      {0, 100, 45, -20, "351.87", "84.8528"},   // only |omega| steers
      {0, 100, 45, 0, "0", "100"},
      {360, 100, 90, 0, "360", "100"},
      // Wind along the course line, modulo 360.
      {90, 100, 90, 20, "90", "120"},
      {90, 100, 270, 20, "90", "80"},
      {0, 100, 360, 20, "0", "120"},
      {360, 100, 0, 20, "360", "120"},
      {400, 100, 400, 20, "40", "120"},
      {-90, 100, 90, 20, "270", "80"},
      {-90, 100, 270, 20, "270", "120"},
      {90, 0, 270, 20, "90", "-20"},  // no cruising speed still solves along the line
      // Within a degree of the line, the speeds along the course: the same
      // line but for the last bit after rounding gave the ratio of two sines
      // of almost zero (166.145, -42.6522 and -73.869).
      {94.814f, 245.1f, 274.814f, 50, "94.814", "195.1"},
      {61.889f, 121, 61.889f + 180, 92.1f, "61.889", "28.9"},
      {61.889f, 223, 61.889f + 180, 165, "61.889", "58"},
      // The bounds, 1 and 179 degrees off the line, either side: at exactly
      // 179 the law of sines still holds, noise and all.
      {0, 100, 1, 20, "359.8", "119.996"},
      {0, 100, 0.99f, 20, "359.802", "119.996"},
      {0, 100, 359, 20, "0.199987", "119.997"},
      {0, 100, 359.01f, 20, "0.197988", "119.996"},
      {0, 100, 179, 20, "359.8", "80.0035"},
      {0, 100, 179.01f, 20, "359.802", "80.0024"},
      {0, 100, 181, 20, "0.19999", "80.0025"},
      {0, 100, 180.99f, 20, "0.197993", "80.0024"},
      // Unsolvable.
      {0, 10, 90, 20, "nan", "nan"},
      {0, 0, 90, 20, "nan", "nan"},
  };
  for (const Leg& leg : legs) {
    const WindSolution s = solveWindTriangle(leg.course, leg.speed, leg.windBearing, leg.windSpeed);
    EXPECT_EQ(printed(s.heading), leg.heading)
        << leg.course << " " << leg.speed << " " << leg.windBearing << " " << leg.windSpeed;
    EXPECT_EQ(printed(s.groundspeed), leg.groundspeed)
        << leg.course << " " << leg.speed << " " << leg.windBearing << " " << leg.windSpeed;
  }
}

TEST(WindTriangle, NotANumberBearingsTakeTheGeneralCase) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const auto& [course, wind] : {std::pair{nan, 0.0f}, {0.0f, nan}, {inf, 0.0f}, {inf, inf}}) {
    const WindSolution s = solveWindTriangle(course, 100, wind, 20);
    EXPECT_TRUE(std::isnan(s.heading)) << course << " " << wind;
    EXPECT_TRUE(std::isnan(s.groundspeed)) << course << " " << wind;
  }
}

}  // namespace
}  // namespace vantorel::nav
