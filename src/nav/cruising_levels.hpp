// The semicircular rule of ICAO Annex 2 (Appendix 3): the cruising levels
// a flight may hold, by its rules and its magnetic track.  Pure; no input
// or output.
#pragma once

#include <optional>

namespace vantorel::nav {

enum class FlightRules { vfr, ifr };

// Whether `feet` is a cruising level of `rules` on a magnetic track of
// `track` degrees (taken modulo 360: 000 to 179.9... eastbound, 180 to
// 359.9... westbound), and the nearest levels below and above it that are
// (none below the lowest).  The levels, in feet:
//   IFR eastbound  1,000, 3,000, ... 27,000; FL290 to FL410 every 2,000;
//                  then FL450, FL490, ... every 4,000
//   IFR westbound  2,000, 4,000, ... 28,000; FL300 to FL400 every 2,000;
//                  then FL430, FL470, ... every 4,000
//   VFR eastbound  3,500, 5,500, ... 27,500
//   VFR westbound  4,500, 6,500, ... 28,500
struct LevelFit {
  bool fits;
  std::optional<double> below, above;
};
LevelFit semicircularFit(FlightRules rules, double track, double feet) noexcept;

// Whether `track` (degrees, any value) is eastbound: 000 up to 180.
bool eastbound(double track) noexcept;

}  // namespace vantorel::nav
