/*
 * Has a separate reader program decode a forecast file and turns its answer into a ForecastPart or
 * a single failure. The request goes to the child as text; partAnswered sorts the reply into no
 * output, a reported error, an unreadable answer or a part, and hands a part to plausible before
 * returning it. plausible goes through the values read and stops at the first one beyond the
 * limits for temperature or wind speed.
 */
#include "weather/forecast.hpp"

#include <cerrno>
#include <cmath>

#include "nav/units.hpp"
#include "platform/isolated.hpp"
#include "text/number_format.hpp"
#include "weather/part_wire.hpp"
#include "weather/reader_wire.hpp"
#include "weather/sampling.hpp"

namespace vantorel::weather {

text::Result<ForecastPart> readForecastPartIsolated(const std::string& reader,
                                                    const ForecastRequest& request) {
  return partAnswered(platform::runProgramIsolated(reader, {"vantorel-legs-forecast", "part"},
                                                   requestText(request), kReaderLimits),
                      request);
}

text::Result<ForecastPart> partAnswered(const platform::IsolatedResult& result,
                                        const ForecastRequest& request) {
  // No output means the run itself failed, which is different from a reader that ran and reported
  // an error.
  if (!result.output) {
    return text::Failure{request.file + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string_view out = *result.output;
  if (out.starts_with("error ")) {
    // The 6 is the length of "error ". If there is no newline, the count is still huge after the
    // subtraction, and substr stops at the end of the text.
    return text::Failure{std::string(out.substr(6, out.find('\n') - 6))};
  }
  std::optional<ForecastPart> part = partOf(out, request.file);
  if (!part) return text::Failure{request.file + ": the forecast's reader answered nonsense"};
  if (auto checked = plausible(*part); !checked) return checked.error();
  return *std::move(part);
}

text::Result<void> plausible(const ForecastPart& part) {
  const auto level = [](double pascals) {
    return std::string(text::shortest(pascals / 100).view()) + " hPa";
  };
  // The map orders its keys by kind, then pressure, then time, so temperatures are checked before
  // winds and the same part gives the same first failure.
  for (const auto& [key, values] : part.values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double value = values[i];
      // The marker 1e30 would fail either limit, so it has to be skipped before them.
      if (value == kMissing) continue;
      if (key.kind == 't') {
        const double celsius = value - kKelvinAtZeroCelsius;
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well; the wind test below does the same.
        if (!(celsius >= kColdestCelsius && celsius <= kHottestCelsius)) {
          return text::Failure{part.file + ": the temperature at " + level(key.pascals) + " is " +
                               std::string(text::fixed(static_cast<float>(celsius), 1).view()) +
                               " \u00B0C, outside the -100 to +60 \u00B0C an atmosphere holds: "
                               "the forecast is refused"};
        }
        continue;
      }
      // A wind by its two parts at the same point, level and time.
      if (key.kind != 'u') continue;
      const auto v = part.values.find({'v', key.pascals, key.minute});
      // Index i is the same grid point in both fields, so the v list must be as long as the u
      // list. Where v is absent or missing, u alone is tested.
      const double north = v == part.values.end() || v->second[i] == kMissing ? 0 : v->second[i];
      // From metres a second to knots: u 30 and v 40 make 50 m/s, and 50 x 3600 / 1852 is about 97
      // kt.
      const double knots = std::hypot(value, north) * 3600 / nav::kMetresPerNauticalMile;
      if (!(knots <= kFastestKnots)) {
        return text::Failure{part.file + ": the wind at " + level(key.pascals) + " is " +
                             text::groupedWhole(knots) +
                             " kt, above the 300 kt an atmosphere holds: the forecast is refused"};
      }
    }
  }
  return {};
}

}  // namespace vantorel::weather
