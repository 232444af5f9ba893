// An aircraft's performance as flight-simulator pilots keep it in Little
// Navmap's performance files: each phase's true airspeed, vertical speed
// and fuel flow, and the fuel a flight plans beyond its trip.  The XML form
// (.lnmperf, root LittleNavmap/AircraftPerf) and the older INI form ([Perf]
// keys such as ClimbSpeedKtsTAS) give the same record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/diagnostics.hpp"

namespace vantorel::aircraft {

// The largest performance file read: a real one is a few kilobytes.
inline constexpr std::size_t kMaxPerformanceBytes = 1024 * 1024;

// One phase of flight.  Speeds and rates are above 0; the descent's
// vertical speed is its rate of descent, also above 0.
struct Phase {
  double tasKnots;
  std::optional<double> feetPerMinute;  // climb and descent only
  double fuelPerHour;                   // in the file's fuel unit
};

enum class FuelUnit { gallons, pounds };

struct Performance {
  std::string name;  // may be empty
  FuelUnit fuelUnit;
  Phase climb, cruise, descent;
  // Fuel in the file's unit, 0 or more (0 where the file gives none).
  double taxiFuel, reserveFuel, extraFuel, usableFuel;
  double contingencyPercent;  // of the trip fuel
};

// "gal" or "lb".
std::string_view symbol(FuelUnit unit) noexcept;

// The performance in `content`, either form, or one line saying what is
// wrong: not a performance file, a needed value missing or not a number,
// a speed or rate of 0 or less, a fuel quantity below 0.  Elements and
// keys it does not know are ignored.
text::Result<Performance> readPerformance(std::string_view content);

// The performance file at `path` ("-": standard input), or one line that
// names it and says why it cannot be read or used.
text::Result<Performance> loadPerformance(const std::string& path);
// The same where a path is given; none for an empty path.
text::Result<std::optional<Performance>> loadGivenPerformance(const std::string& path);

// The XML form alone (xml_performance.cpp; a build without pugixml says
// it cannot read it), for `content` whose first byte past any blanks is
// '<'.
text::Result<Performance> readXmlPerformance(std::string_view content);

}  // namespace vantorel::aircraft
