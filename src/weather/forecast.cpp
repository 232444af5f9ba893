#include "weather/forecast.hpp"

#include <cerrno>
#include <cmath>

#include "nav/units.hpp"
#include "platform/isolated.hpp"
#include "text/number_format.hpp"
#include "weather/grib_file.hpp"
#include "weather/part_wire.hpp"
#include "weather/sampling.hpp"

namespace vantorel::weather {

text::Result<ForecastPart> readForecastPart(const ForecastRequest& request) {
  prepareEcCodes();
  const File f(request.file);
  if (!f.get()) return text::Failure{text::inputFailure(request.file, errno)};
  auto indexed = indexGrib(f.get(), request.file);
  if (!indexed) return indexed.error();
  const GribIndex& index = *indexed;
  ForecastPart part{request.file, index.grid, {}, {}, {}};
  for (const auto& [key, place] : index.fields) part.messages.emplace(key, place.number);
  // What the index alone can say is said before any field is decoded.
  auto sampled = samplingFor(request, part.grid, part.messages);
  if (!sampled) return sampled.error();
  part.nodes = nodesAround(request, part.grid);
  for (const FieldKey& key : fieldsToRead(*sampled, request, part.messages)) {
    auto values = decodeAt(f.get(), index.fields.at(key), part.grid, part.nodes, request.file);
    if (!values) return values.error();
    part.values.emplace(key, *std::move(values));
  }
  return part;
}

text::Result<ForecastPart> readForecastPartIsolated(const ForecastRequest& request) {
  const platform::IsolatedResult result = platform::runIsolated(
      [&] {
        const auto read = readForecastPart(request);
        if (!read) return "error " + read.error().message + "\n";
        return partText(*read);
      },
      {1024u * 1024 * 1024, 60, 120});
  if (!result.output) {
    return text::Failure{request.file + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string_view out = *result.output;
  if (out.starts_with("error ")) {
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
  for (const auto& [key, values] : part.values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double value = values[i];
      if (value == kMissing) continue;
      if (key.kind == 't') {
        const double celsius = value - kKelvinAtZeroCelsius;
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
      const double north = v == part.values.end() || v->second[i] == kMissing ? 0 : v->second[i];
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
