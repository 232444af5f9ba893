// The air at the flight's ends: each field's pressure altitude and
// density altitude from its elevation, its altimeter setting and its
// temperature (--oat's, else the forecast's at the field), for the log's
// header, with a note where the density altitude is high above the field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/route_legs.hpp"
#include "flight/row_weather.hpp"
#include "rows/route_row.hpp"
#include "text/result.hpp"

namespace vantorel::flight {

// An altimeter setting in hectopascals, and how the header shows it as it
// was given: "1013.25 hPa", "29.92 inHg".
struct Qnh {
  double hectopascals = 1013.25;
  std::string shown = "1013.25 hPa";
};

// What the air at the ends is worked out from: --elevations (feet), --oat
// (degrees C) and --qnh at the departure and the destination; whether
// they were given, and whether a forecast gives the temperatures --oat
// does not.
struct FieldAirRequest {
  std::optional<std::pair<float, float>> elevations;
  std::optional<std::pair<float, float>> celsius;
  std::pair<Qnh, Qnh> qnh;
  bool qnhGiven = false;
  bool forecast = false;
};

// One end's field: its elevation (feet), altimeter setting, pressure
// altitude (feet) and --oat's temperature where given.
struct Field {
  double elevationFeet;
  Qnh qnh;
  double pressureFeet;
  std::optional<double> celsius;
};

// The ends whose air can be known (departure, destination; none without
// --oat or a forecast), and the pressure altitudes the forecast is to be
// read at for them.
struct FieldAir {
  std::array<std::optional<Field>, 2> ends;
  std::vector<double> alsoFeet;
};

// Fields lower or higher than these have no density altitude here.
inline constexpr double kLowestFieldFeet = -1500, kHighestFieldFeet = 20000;

// The ends' fields, before the forecast is read.  An end without an
// elevation, or one outside the limits above, has none; with --oat or
// --qnh that is a failure naming it, `file` and --elevations.
text::Result<FieldAir> fieldAir(const FieldAirRequest& request, const RoutePoints& route,
                                const std::string& file);

// The density altitudes as the density_alt column gives them, every row's
// the same ("START: PA 1,190 ft, DA 3,170 ft (elevation 1,200 ft, OAT 30
// C, QNH 1013.25 hPa); HOME: ..."; empty when no end has one), and a note
// for each end whose density altitude is more than 2,000 ft above its
// elevation.  The forecast's temperature is read at the field's pressure
// altitude, at the departure and the arrival (the rows' first start and
// last end, with --depart) or at --time; an end the forecast gives none
// for is left out.
struct DensityAltitudes {
  std::string cell;
  std::vector<std::string> notes;
};
DensityAltitudes densityAltitudes(const FieldAir& air, const WeatherSource& source,
                                  const std::vector<rows::RouteRow>& rows);

// How far above its elevation a field's density altitude is noted.
inline constexpr double kNotedDensityFeet = 2000;

}  // namespace vantorel::flight
