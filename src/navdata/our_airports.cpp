#include "navdata/our_airports.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "table/csv.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/quote.hpp"

namespace vantorel::navdata {
namespace {

// The places of the columns a reader needs, by their header names; the
// first `required` of them must be there.
template <std::size_t N>
struct Columns {
  std::array<std::optional<std::size_t>, N> at{};
  std::size_t cells = 0;
};

template <std::size_t N>
text::Result<Columns<N>> columnsOf(const table::CsvRecord& header,
                                   const std::array<std::string_view, N>& names,
                                   std::size_t required, std::string_view file) {
  Columns<N> columns;
  columns.cells = header.cells.size();
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string name = table::headerName(header.cells[i]);
    for (std::size_t k = 0; k < N; ++k) {
      if (name == names[k] && !columns.at[k]) columns.at[k] = i;
    }
  }
  for (std::size_t k = 0; k < required; ++k) {
    if (!columns.at[k]) {
      return text::Failure{
          "not OurAirports' " + std::string(file) + ": no column " + text::quoted(names[k]),
          text::kFailed, header.line};
    }
  }
  return columns;
}

// A cell of `row` at column `k`, trimmed; empty where the row has none.
template <std::size_t N>
std::string_view cell(const table::CsvRecord& row, const Columns<N>& columns, std::size_t k) {
  if (!columns.at[k] || *columns.at[k] >= row.cells.size()) return {};
  return text::trimmedBlanks(row.cells[*columns.at[k]]);
}

// A number of a cell, with a point (never a comma); none for an empty
// cell, and `bad` set for one that is no number.
std::optional<double> numberOf(std::string_view text, bool& bad) {
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = text::finiteNumber(text, false);
  if (!value) bad = true;
  return value;
}

// The rows of OurAirports' file `file`, each given to `take` with the
// places of the columns `names` names; the file refused where it lacks
// the first `required` of them; a failure of the reader (a quote not
// closed) ends it.
template <std::size_t N, typename Take>
text::Result<void> eachRow(text::InputSource& input, const std::array<std::string_view, N>& names,
                           std::size_t required, std::string_view file, Take take) {
  table::CsvReader csv(input);
  auto header = csv.next();
  if (!header) return header.error();
  if (!*header) return text::Failure{"not OurAirports' " + std::string(file) + ": it is empty"};
  auto columns = columnsOf(**header, names, required, file);
  if (!columns) return columns.error();
  for (;;) {
    auto row = csv.next();
    if (!row) return row.error();
    if (!*row) return {};
    take(**row, *columns);
  }
}

// Where a row puts its point, from its columns `latitude`, `longitude` and
// `elevation` (which may be empty); none where they are no place on the
// Earth, or `bad` is set already.
template <std::size_t N>
std::optional<std::pair<nav::GeoPoint, std::optional<double>>> placeOf(
    const table::CsvRecord& row, const Columns<N>& columns, std::size_t latitude,
    std::size_t longitude, std::size_t elevation, bool bad) {
  const std::optional<double> lat = numberOf(cell(row, columns, latitude), bad);
  const std::optional<double> lon = numberOf(cell(row, columns, longitude), bad);
  const std::optional<double> feet = numberOf(cell(row, columns, elevation), bad);
  if (bad || !lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return std::pair{nav::GeoPoint{*lat, *lon}, feet};
}

}  // namespace

FileResult<NavPoint> readOurAirports(text::InputSource& input, Wanted& wanted) {
  enum { kIdent, kType, kLatitude, kLongitude, kName, kElevation, kIcao, kGps, kLocal };
  static constexpr std::array<std::string_view, 9> kNames = {
      "ident",        "type",      "latitude_deg", "longitude_deg", "name",
      "elevation_ft", "icao_code", "gps_code",     "local_code"};
  FileRead<NavPoint> read;
  auto rows = eachRow(
      input, kNames, 4, "airports.csv",
      [&](const table::CsvRecord& row, const Columns<9>& columns) {
        const std::string_view ident = cell(row, columns, kIdent);
        const std::string_view icao = cell(row, columns, kIcao), gps = cell(row, columns, kGps),
                               local = cell(row, columns, kLocal);
        if (!ident.empty()) wanted.sight(ident);
        const auto asked = [&](std::string_view code) {
          return !code.empty() && wanted.ident(code);
        };
        if (!asked(ident) && !asked(icao) && !asked(gps) && !asked(local)) return;
        const auto place = placeOf(row, columns, kLatitude, kLongitude, kElevation, ident.empty());
        if (!place) {
          read.passOver(row.line);
          return;
        }
        NavPoint point{std::string(ident), "",
                       PointKind::airport, place->first,
                       place->second,      std::string(cell(row, columns, kName))};
        point.icaoCode = icao;
        point.gpsCode = gps;
        point.localCode = local;
        const std::string_view type = cell(row, columns, kType);
        if (type == "closed" || type == "heliport" || type == "balloonport" ||
            type == "seaplane_base") {
          point.fieldKind = type;
        }
        read.kept.push_back(std::move(point));
      });
  if (!rows) return rows.error();
  return read;
}

FileResult<NavPoint> readOurNavaids(text::InputSource& input, Wanted& wanted) {
  enum { kIdent, kType, kLatitude, kLongitude, kName, kFrequency, kElevation };
  static constexpr std::array<std::string_view, 7> kNames = {
      "ident", "type", "latitude_deg", "longitude_deg", "name", "frequency_khz", "elevation_ft"};
  FileRead<NavPoint> read;
  auto rows = eachRow(
      input, kNames, 4, "navaids.csv", [&](const table::CsvRecord& row, const Columns<7>& columns) {
        const std::string_view ident = cell(row, columns, kIdent);
        if (ident.empty()) return;
        wanted.sight(ident);
        if (!wanted.ident(ident)) return;
        const std::string_view type = cell(row, columns, kType);
        std::optional<PointKind> kind;
        if (type == "NDB" || type == "NDB-DME") kind = PointKind::ndb;
        if (type == "VOR" || type == "VOR-DME" || type == "VORTAC" || type == "TACAN") {
          kind = PointKind::vor;
        }
        if (type == "DME") kind = PointKind::dme;
        if (!kind) return;  // a kind a route does not fly to
        bool bad = false;
        std::optional<double> frequency = numberOf(cell(row, columns, kFrequency), bad);
        const auto place = placeOf(row, columns, kLatitude, kLongitude, kElevation, bad);
        if (!place) {
          read.passOver(row.line);
          return;
        }
        // kHz for an NDB, MHz otherwise, as the other sets give them.
        if (frequency && *kind != PointKind::ndb) frequency = *frequency / 1000;
        read.kept.push_back(NavPoint{std::string(ident), "", *kind, place->first, place->second,
                                     std::string(cell(row, columns, kName)), frequency});
      });
  if (!rows) return rows.error();
  return read;
}

}  // namespace vantorel::navdata
