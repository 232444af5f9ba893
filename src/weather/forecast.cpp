#include "weather/forecast.hpp"

#include <cerrno>

#include "platform/isolated.hpp"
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
      {1024u * 1024 * 1024, 60});
  if (!result.output) {
    return text::Failure{request.file + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string_view out = *result.output;
  if (out.starts_with("error ")) {
    return text::Failure{std::string(out.substr(6, out.find('\n') - 6))};
  }
  std::optional<ForecastPart> part = partOf(out, request.file);
  if (!part) return text::Failure{request.file + ": the forecast's reader answered nonsense"};
  return *std::move(part);
}

}  // namespace vantorel::weather
