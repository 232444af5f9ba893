// The working precision of Vantorel's arithmetic.
//
// Every intermediate is carried with a 64-bit significand, rounded to nearest
// even after each single operation, in the order the code writes it; only the
// values the code names are rounded to float.  The printed digits depend on
// this: with double intermediates, course 0, wind bearing 105, speed 100 and
// wind 20 would print groundspeed 92.9399 instead of 92.9398.
#pragma once

#include <limits>

namespace vantorel::nav {

static_assert(std::numeric_limits<long double>::is_iec559 &&
                  std::numeric_limits<long double>::digits == 64,
              "Vantorel's printed digits need intermediates with a 64-bit "
              "significand; long double must be the x87 extended format");
static_assert(std::numeric_limits<float>::is_iec559 &&
                  std::numeric_limits<double>::is_iec559,
              "float and double must be IEEE 754 binary32 and binary64");

// An intermediate value at working precision.  Division by zero, overflow
// and not-a-number follow IEEE 754, as both supported compilers implement.
using Working = long double;

// Rounds a working value to float: the values the user sees.
constexpr float toFloat(Working x) noexcept { return static_cast<float>(x); }

}  // namespace vantorel::nav
