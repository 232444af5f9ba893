/*
 * Works out pressure and density altitude at both ends of a route in two passes, because the
 * forecast is read between them. The first pass settles elevation, altimeter setting and pressure
 * altitude, and lists the altitudes at which a temperature is still wanted. The second takes the
 * given temperature or looks it up in the forecast, then builds the header's text and the notes.
 * In both passes index 0 is the departure and 1 the arrival.
 */
#include "flight/field_air.hpp"

#include <cmath>

#include "flight/row_places.hpp"
#include "flight/table_column.hpp"
#include "nav/atmosphere.hpp"
#include "text/number_format.hpp"
#include "weather/forecast.hpp"

namespace vantorel::flight {
namespace {

// A temperature as the header shows it, to a tenth of a degree: "30",
// "-2.5".
std::string celsiusText(double celsius) { return numberCell(std::round(celsius * 10) / 10); }

}  // namespace

text::Result<FieldAir> fieldAir(const FieldAirRequest& request, const RoutePoints& route,
                                const std::string& file) {
  FieldAir air;
  // Density altitude needs a temperature, so with no source of one both ends stay empty, even when
  // an altimeter setting was given.
  if (!request.celsius && !request.forecast) return air;
  const auto [departure, arrival] = fieldElevations(request.elevations, route);
  const std::array<std::optional<double>, 2> elevations{departure, arrival};
  const std::array<const route::Waypoint*, 2> points{&route.points.front(), &route.points.back()};
  for (std::size_t end = 0; end < 2; ++end) {
    const std::optional<double>& elevation = elevations[end];
    // Both limits are themselves accepted.
    const bool known =
        elevation && *elevation >= kLowestFieldFeet && *elevation <= kHighestFieldFeet;
    if (!known) {
      // With a forecast alone nobody asked for this end's air, so it is passed over quietly; a
      // given temperature or altimeter setting makes the gap a failure.
      if (!request.celsius && !request.qnhGiven) continue;
      if (!elevation) {
        return text::Failure{file + " gives no elevation for " + pointName(*points[end]) +
                             ": give --elevations DEP/ARR for its density altitude"};
      }
      return text::Failure{"the elevation of " + pointName(*points[end]) + ", " +
                           text::groupedWhole(*elevation) + " ft, is outside " +
                           text::groupedWhole(kLowestFieldFeet) + " to " +
                           text::groupedWhole(kHighestFieldFeet) + " ft"};
    }
    const Qnh& qnh = end == 0 ? request.qnh.first : request.qnh.second;
    Field field{*elevation, qnh, nav::pressureAltitude(*elevation, qnh.hectopascals), {}};
    if (request.celsius) {
      field.celsius = end == 0 ? request.celsius->first : request.celsius->second;
    } else {
      // Only ends without a given temperature are listed, so the forecast's levels can be chosen
      // to take in these altitudes too.
      air.alsoFeet.push_back(field.pressureFeet);
    }
    air.ends[end] = std::move(field);
  }
  return air;
}

DensityAltitudes densityAltitudes(const FieldAir& air, const WeatherSource& source,
                                  const std::vector<rows::RouteRow>& rows) {
  DensityAltitudes made;
  // The names, places and times below come from the first and last row, which must exist.
  if (rows.empty()) return made;
  for (std::size_t end = 0; end < 2; ++end) {
    if (!air.ends[end]) continue;
    const Field& field = *air.ends[end];
    const bool departure = end == 0;
    const std::string& name = departure ? rows.front().from : rows.back().to;
    std::optional<double> celsius = field.celsius;
    if (!celsius) {
      // Empty where the rows carry no times.
      const std::optional<double> minute =
          departure ? rows.front().startMinute : rows.back().endMinute;
      celsius = celsiusAt(source, departure ? rows.front().start : rows.back().end,
                          field.pressureFeet, minute);
    }
    // One end without a temperature does not hold back the other.
    if (!celsius) continue;
    const double density =
        nav::densityAltitude(field.pressureFeet, *celsius + weather::kKelvinAtZeroCelsius);
    // The separator depends on the text so far, not on the index, so an arrival standing alone has
    // none before it.
    if (!made.cell.empty()) made.cell += "; ";
    made.cell += name + ": PA " + text::groupedWhole(field.pressureFeet) + " ft, DA " +
                 text::groupedWhole(density) + " ft (elevation " +
                 text::groupedWhole(field.elevationFeet) + " ft, OAT " + celsiusText(*celsius) +
                 " C, QNH " + field.qnh.shown + ")";
    // Measured from the true elevation, not the pressure altitude, and before rounding: 3,170 ft
    // at a field of 1,200 ft is 1,970 ft above it and gets no note, while 3,201 ft would.
    if (density - field.elevationFeet > kNotedDensityFeet) {
      made.notes.push_back("the density altitude at " + name + ", " + text::groupedWhole(density) +
                           " ft, is more than " + text::groupedWhole(kNotedDensityFeet) +
                           " ft above its elevation, " + text::groupedWhole(field.elevationFeet) +
                           " ft: expect " +
                           (departure ? "a longer take-off run and a slower climb"
                                      : "a longer landing run and a slower go-around"));
    }
  }
  return made;
}

}  // namespace vantorel::flight
