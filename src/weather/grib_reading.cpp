/*
 * Opens a GRIB file and either extracts the fields a forecast request needs or checks the file
 * against a GFS request. Both paths set ecCodes up first and return the first failure met.
 * Extraction indexes the headers, then goes back into the same open file to decode the chosen
 * fields.
 */
#include "weather/grib_reading.hpp"

#include <cerrno>

#include "text/diagnostics.hpp"
#include "weather/gfs_check.hpp"
#include "weather/grib_file.hpp"
#include "weather/sampling.hpp"

namespace vantorel::weather {

text::Result<ForecastPart> readForecastPart(const ForecastRequest& request) {
  // Without this, a message pairing u and v would yield only its first field, and the index could
  // lack a wind.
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

text::Result<void> checkGfsFile(const GfsCheck& check) {
  prepareEcCodes();
  const File f(check.path);
  if (!f.get()) return text::Failure{text::inputFailure(check.name, errno)};
  // Decodes each wanted field too, so damaged values fail here, before levels and box are
  // compared.
  auto stamps = stampsOf(f.get(), check.name);
  if (!stamps) return stamps.error();
  return gfsFileHolds(*stamps, check.file, check.levels, check.box, check.name);
}

}  // namespace vantorel::weather
