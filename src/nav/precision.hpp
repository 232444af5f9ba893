// The working precision of Vantorel's arithmetic.
//
// Every intermediate is carried with a 64-bit significand, rounded to nearest
// even after each single operation, in the order the code writes it; only the
// values the code names are rounded to float.  The printed digits depend on
// this: with double intermediates, course 0, wind bearing 105, speed 100 and
// wind 20 would print groundspeed 92.9399 instead of 92.9398.
//
// Where long double is that format (the x87 extended format of x86-64) it is
// the working type; elsewhere, or when VANTOREL_SOFT_EXTENDED is defined, the
// software type Extended gives the same bits.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "float and double must be IEEE 754 binary32 and binary64");

#if LDBL_MANT_DIG == 64 && !defined(VANTOREL_SOFT_EXTENDED)

namespace vantorel::nav {

static_assert(std::numeric_limits<long double>::is_iec559 &&
                  std::numeric_limits<long double>::digits == 64,
              "Vantorel's printed digits need intermediates with a 64-bit "
              "significand; long double must be the x87 extended format");

// An intermediate value at working precision.  Division by zero, overflow
// and not-a-number follow IEEE 754, as both supported compilers implement.
using Working = long double;

inline Working fabs(Working x) noexcept { return std::fabs(x); }
inline Working copysign(Working magnitude, Working sign) noexcept {
  return std::copysign(magnitude, sign);
}
inline Working fmod(Working x, Working y) noexcept { return std::fmod(x, y); }
inline Working floor(Working x) noexcept { return std::floor(x); }
inline Working trunc(Working x) noexcept { return std::trunc(x); }
inline bool isfinite(Working x) noexcept { return std::isfinite(x); }
inline bool isnan(Working x) noexcept { return std::isnan(x); }
inline bool signbit(Working x) noexcept { return std::signbit(x); }

}  // namespace vantorel::nav

#else

#include "extended.hpp"

namespace vantorel::nav {
// An intermediate value at working precision, in software.
using Working = Extended;
}  // namespace vantorel::nav

#endif

namespace vantorel::nav {

// Rounds a working value to float: the values the user sees.
inline float toFloat(Working x) noexcept { return static_cast<float>(x); }

}  // namespace vantorel::nav
