// Winds and temperatures aloft from a GRIB forecast file (GFS, ECMWF open
// data): u, v and t on isobaric levels of a regular latitude/longitude
// grid, read with ecCodes, interpolated to each leg's altitude and time and
// averaged along it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"
#include "platform/isolated.hpp"
#include "text/diagnostics.hpp"
#include "weather/forecast_part.hpp"
#include "weather/leg_weather.hpp"

namespace vantorel::weather {

// One leg's sample points (the ends of its parts, with the trapezoid
// rule's weights, summing to 1) and the pressure altitude each is flown at.
struct LegSamples {
  std::vector<nav::GeoPoint> points;
  std::vector<double> weights;
  std::vector<double> altitudesFeet;
  // The time each is flown at (UTC, minutes since 1970); empty when the
  // request's one time serves.
  std::vector<std::int64_t> minutes = {};
};

struct ForecastRequest {
  std::string file;
  std::vector<LegSamples> legs;
  std::optional<std::int64_t> minute;  // UTC, minutes since 1970; empty: the file's one time
  std::string_view timeName;           // how a message asking for the time names it
  nav::LegPath path = nav::LegPath::rhumbLine;  // the line each leg follows
  // Altitudes (feet) later requests along the same legs may ask for beyond
  // this one's, such as the fields' at the ends of a climb and descent.
  std::vector<double> alsoFeet = {};
};

struct Forecast {
  std::vector<LegWeather> legs;
  std::int64_t minute;             // the validity time used
  std::vector<std::string> notes;  // for standard error
};

// The part of the forecast file that `request` needs (as
// readForecastPart in grib_reading.hpp reads it), read by the program
// `reader` (vantorel-legs-forecast) in a child process with bounded memory
// and time, so that a crash or a runaway inside ecCodes also ends as one
// line; or one line saying what is wrong with the file or the request.
text::Result<ForecastPart> readForecastPartIsolated(const std::string& reader,
                                                    const ForecastRequest& request);

// The part a child answered for `request` ("error " and why, or the part
// as part_wire.hpp writes it), checked as plausible; or why there is none.
text::Result<ForecastPart> partAnswered(const platform::IsolatedResult& result,
                                        const ForecastRequest& request);

// What an atmosphere holds; a forecast beyond it is wrong, not weather.
inline constexpr double kColdestCelsius = -100, kHottestCelsius = 60, kFastestKnots = 300;
inline constexpr double kKelvinAtZeroCelsius = 273.15;

// Nothing when every value `part` holds is within what an atmosphere
// holds, else one line naming the first field out of it, its level and
// its value.  readForecastPartIsolated checks every part it returns.
text::Result<void> plausible(const ForecastPart& part);

// The legs' weather from a part read before, each sample point's values
// interpolated bilinearly in the grid, linearly in the logarithm of
// pressure and in time; or one line saying what the file cannot give.
text::Result<Forecast> weatherAlong(const ForecastPart& part, const ForecastRequest& request);

// Each leg's samples: ceil(L / 5 nm) equal parts of the leg, at least one,
// the altitude going linearly from `fromFeet` to `toFeet` along it.
LegSamples legSamples(nav::GeoPoint from, nav::GeoPoint to, nav::LegPath path, double metres,
                      double fromFeet, double toFeet);

}  // namespace vantorel::weather
