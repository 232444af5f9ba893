// The lengths the programs convert between, exactly as defined: the
// international foot and the nautical mile.
#pragma once

namespace vantorel::nav {

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 1 / kMetresPerFoot;
// The unit of knots, of the leg figures and of the climb and descent.
inline constexpr double kMetresPerNauticalMile = 1852;

}  // namespace vantorel::nav
