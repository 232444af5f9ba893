#include "navdata/data_files.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "geodesy/geodesy.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace vantorel::navdata {
namespace {

// A kept row's first fields, and the rest of it after them (a name of
// several words).  Rows are split here only once they are wanted: the rows
// passed over are read no further than DataLines::fields.
template <std::size_t N>
struct Row : Fields<N> {
  std::string_view rest;
};

template <std::size_t N>
Row<N> split(std::string_view line) {
  Row<N> row;
  const char* at = line.data();
  const char* const end = at + line.size();
  while (row.count < N) {
    while (at != end && separates(*at)) ++at;
    if (at == end) return row;
    const char* const start = at;
    while (at != end && !separates(*at)) ++at;
    row.field[row.count++] = std::string_view(start, static_cast<std::size_t>(at - start));
  }
  while (at != end && separates(*at)) ++at;
  const char* last = end;
  while (last != at && separates(last[-1])) --last;
  row.rest = std::string_view(at, static_cast<std::size_t>(last - at));
  return row;
}

// The first field alone: a row's code.
std::string_view firstField(std::string_view line) { return split<1>(line).field[0]; }

std::optional<double> number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<nav::GeoPoint> place(std::string_view latitude, std::string_view longitude) {
  const std::optional<double> lat = number(latitude), lon = number(longitude);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return nav::GeoPoint{*lat, *lon};
}

constexpr std::string_view kNotData =
    "not X-Plane navigation data: its first lines are not \"I\" (or \"A\") and a version such "
    "as \"1200 Version\"";

// The version: the number (three or four digits) that starts the line
// after the origin, "I" or "A", which may be blank or missing; any text
// may follow the number.
text::Result<int> readVersion(DataLines& lines) {
  std::optional<std::string_view> line = lines.next();
  if (!line) return text::failureAt(0, "empty, not X-Plane navigation data");
  std::string_view first = text::trimmed(text::withoutByteOrderMark(*line));
  if (first == "I" || first == "A" || first.empty()) {
    line = lines.next();
    if (!line) {
      return text::failureAt(0, "not X-Plane navigation data: it ends before its version line");
    }
    first = text::trimmed(*line);
  }
  const std::string_view digits = split<1>(first).field[0];
  int version = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.size() < 3 ||
      digits.size() > 4) {
    return text::failureAt(lines.number(), std::string(kNotData));
  }
  return version;
}

// A name as the files spell it, in UTF-8: the oldest files' are Latin-1.
std::string nameText(std::string_view name) {
  return text::isUtf8(name) ? std::string(name) : text::fromWindows1252(name);
}

// Why the reading stopped early at a line, if it did.
text::Result<void> readFailure(const DataLines& lines) {
  if (lines.tooLong()) {
    return text::failureAt(lines.number(), "a line longer than " +
                                               std::to_string(DataLines::kLongestLine >> 10) +
                                               " KiB: not X-Plane navigation data");
  }
  return {};  // a read error is said by whoever opened the file
}

std::optional<PointKind> navaidKind(std::string_view code) {
  if (code == "2") return PointKind::ndb;
  if (code == "3") return PointKind::vor;
  if (code == "12" || code == "13") return PointKind::dme;
  return std::nullopt;
}

std::optional<PointKind> airwayEndKind(std::string_view code) {
  if (code == "11") return PointKind::fix;
  if (code == "2") return PointKind::ndb;
  if (code == "3") return PointKind::vor;
  return std::nullopt;
}

}  // namespace

FileResult<NavPoint> readFixes(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (!version) return version.error();
  const bool regions = *version >= 1100;
  FileRead<NavPoint> read;
  // The ident alone first: most rows are a fix not wanted, passed over.
  const auto unwanted = [&lines, &wanted](std::string_view) {
    const std::string_view ident = lines.field<2>();
    if (ident.empty()) return false;
    wanted.sight(ident);
    return !wanted.ident(ident);
  };
  while (const std::optional<std::string_view> line = lines.nextKept(unwanted)) {
    const std::string_view ident = lines.field<2>();
    if (ident.empty()) {
      const Fields<2> first = lines.fields<2>();
      if (first.count == 0) continue;
      if (first.count == 1 && first.field[0] == "99") break;
      read.passOver(lines.number());
      continue;
    }
    const Row<6> row = split<6>(*line);
    const auto at = place(row.field[0], row.field[1]);
    if (row.count < (regions ? 5u : 3u) || !at) {
      read.passOver(lines.number());
      continue;
    }
    read.kept.push_back({std::string(ident), regions ? std::string(row.field[4]) : std::string(),
                         PointKind::fix, *at});
  }
  if (auto failed = readFailure(lines); !failed) return failed.error();
  return read;
}

FileResult<NavPoint> readNavaids(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (!version) return version.error();
  const bool regions = *version >= 1100;
  FileRead<NavPoint> read;
  while (const std::optional<std::string_view> line = lines.next()) {
    const std::string_view code = lines.field<0>();
    if (code.empty()) continue;
    if (code == "99") break;
    const std::optional<PointKind> kind = navaidKind(code);
    if (!kind) continue;
    const Fields<10> first = lines.fields<10>();
    if (first.count < (regions ? 10u : 8u)) {
      read.passOver(lines.number());
      continue;
    }
    const std::string_view ident = first.field[7];
    wanted.sight(ident);
    if (!wanted.ident(ident)) continue;
    const Row<10> row = split<10>(*line);
    const auto at = place(row.field[1], row.field[2]);
    const std::optional<double> elevation = number(row.field[3]);
    if (!at || !elevation) {
      read.passOver(lines.number());
      continue;
    }
    std::string name;
    if (regions) {
      name = row.rest;
    } else {
      name = std::string(row.field[8]);
      if (row.count > 9) name.append(" ").append(row.field[9]);
      if (!row.rest.empty()) name.append(" ").append(row.rest);
    }
    // The frequency: an NDB's in kHz, the others' in tens of kHz.
    std::optional<double> frequency = number(row.field[4]);
    if (frequency && *kind != PointKind::ndb) *frequency /= 100;
    read.kept.push_back({std::string(ident), regions ? std::string(row.field[9]) : std::string(),
                         *kind, *at, *elevation, nameText(name), frequency});
  }
  if (auto failed = readFailure(lines); !failed) return failed.error();
  return read;
}

namespace {

// A segment of a line of version 1100 or later, or 640; none when the
// line does not read as one.
std::optional<AirwaySegment> segmentOf(std::string_view line, bool referenced) {
  const Row<11> row = split<11>(line);
  if (row.count < (referenced ? 11u : 10u)) return std::nullopt;
  AirwaySegment segment;
  if (referenced) {
    const auto fromKind = airwayEndKind(row.field[2]), toKind = airwayEndKind(row.field[5]);
    const std::string_view direction = row.field[6];
    if (!fromKind || !toKind || (direction != "N" && direction != "F" && direction != "B")) {
      return std::nullopt;
    }
    segment.from = {std::string(row.field[0]), std::string(row.field[1]), fromKind, {}};
    segment.to = {std::string(row.field[3]), std::string(row.field[4]), toKind, {}};
    segment.direction = direction == "F"   ? AirwayDirection::forward
                        : direction == "B" ? AirwayDirection::backward
                                           : AirwayDirection::both;
  } else {
    const auto from = place(row.field[1], row.field[2]), to = place(row.field[4], row.field[5]);
    if (!from || !to) return std::nullopt;
    segment.from = {std::string(row.field[0]), {}, {}, from};
    segment.to = {std::string(row.field[3]), {}, {}, to};
    segment.direction = AirwayDirection::both;
  }
  return segment;
}

}  // namespace

FileResult<AirwaySegment> readAirways(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (!version) return version.error();
  const bool referenced = *version >= 1100;
  FileRead<AirwaySegment> read;
  while (const std::optional<std::string_view> line = lines.next()) {
    // The airways' names, the last field, first: most rows are not wanted.
    std::string_view names = lines.lastField();
    if (names.empty()) continue;
    if (names == "99" && lines.fields<2>().count == 1) break;
    std::vector<std::string_view> wantedNames;
    while (!names.empty()) {
      const std::size_t dash = names.find('-');
      const std::string_view name = names.substr(0, dash);
      names = dash == std::string_view::npos ? std::string_view() : names.substr(dash + 1);
      wanted.sightAirway(name);
      if (!name.empty() && wanted.airway(name)) wantedNames.push_back(name);
    }
    if (wantedNames.empty()) continue;
    std::optional<AirwaySegment> segment = segmentOf(*line, referenced);
    if (!segment) {
      read.passOver(lines.number());
      continue;
    }
    wanted.addIdent(segment->from.ident);
    wanted.addIdent(segment->to.ident);
    for (const std::string_view name : wantedNames) {
      segment->airway = std::string(name);
      read.kept.push_back(*segment);
    }
  }
  if (auto failed = readFailure(lines); !failed) return failed.error();
  return read;
}

namespace {

// One airport as its rows come, until the next header.
struct AirportRows {
  std::string header;  // "1 394 0 0 EDKA Rhine Valley Start"
  std::size_t headerLine = 0;
  std::string ident;
  std::string icao;  // "1302 icao_code", where given
  std::string datumLatitude, datumLongitude;
  std::vector<std::string> places;  // its runway and helipad rows, in order
  std::size_t placeCount = 0;       // of `places`, the rows of this airport
  bool open = false;
};

// The place a runway (100, or 10 in version 810), water runway (101) or
// helipad (102) row gives, if it reads as one.
std::optional<nav::GeoPoint> rowPlace(std::string_view line) {
  const std::string_view code = firstField(line);
  if (code == "100") {
    const Row<20> row = split<20>(line);
    const auto one = place(row.field[9], row.field[10]), two = place(row.field[18], row.field[19]);
    if (row.count == 20 && one && two)
      return geodesy::midpoint(*one, *two, nav::LegPath::greatCircle);
  } else if (code == "101") {
    const Row<9> row = split<9>(line);
    const auto one = place(row.field[4], row.field[5]), two = place(row.field[7], row.field[8]);
    if (row.count == 9 && one && two)
      return geodesy::midpoint(*one, *two, nav::LegPath::greatCircle);
  } else if (code == "102") {
    const Row<4> row = split<4>(line);
    if (row.count == 4) return place(row.field[2], row.field[3]);
  } else if (code == "10") {
    const Row<4> row = split<4>(line);
    if (row.count == 4 && row.field[3] != "xxx")
      return place(row.field[1], row.field[2]);  // not a taxiway
  }
  return std::nullopt;
}

// The airport whose rows have been read, kept when it is wanted: its rows
// are only read then.  A header that does not read as one is passed over.
void keepAirport(AirportRows& airport, Wanted& wanted, FileRead<NavPoint>& read) {
  if (!airport.open) return;
  airport.open = false;
  const bool byIdent = wanted.ident(airport.ident);
  const bool byCode =
      !airport.icao.empty() && airport.icao != airport.ident && wanted.ident(airport.icao);
  if (!byIdent && !byCode) return;
  const Row<5> header = split<5>(airport.header);
  const std::optional<double> elevation = number(header.field[1]);
  if (header.count < 5 || !elevation) {
    read.passOver(airport.headerLine);
    return;
  }
  std::optional<nav::GeoPoint> at;
  if (!airport.datumLatitude.empty() && !airport.datumLongitude.empty()) {
    at = place(airport.datumLatitude, airport.datumLongitude);
  }
  // Else the first runway or helipad that reads as one: a row that does
  // not is passed over.
  for (std::size_t k = 0; !at && k < airport.placeCount; ++k) at = rowPlace(airport.places[k]);
  if (!at) return;
  const NavPoint point{airport.ident, {},         PointKind::airport,
                       *at,           *elevation, nameText(header.rest)};
  if (byIdent) read.kept.push_back(point);
  if (byCode) {
    read.kept.push_back(point);
    read.kept.back().ident = airport.icao;
  }
}

}  // namespace

namespace {

// Most rows of an airport file are of no use here, and are passed over at
// their first bytes, while their code starts the line as it does: an
// airport's taxiways, signs and lights (110 to 130, 1000 on) at their
// code's second digit, and its metadata (1302) but for three keys.
bool unusedAirportRow(std::string_view line) {
  if (line.size() > 3 && !separates(line[0]) && line[1] != '0' && !separates(line[1]) &&
      !separates(line[2]) && separates(line[3])) {
    return true;
  }
  if (!line.starts_with("1302 ") || line.size() == 5 || separates(line[5])) return false;
  const std::string_view key = line.substr(5);
  return !key.starts_with("icao_code") && !key.starts_with("datum_lat") &&
         !key.starts_with("datum_lon");
}

// An airport's metadata row (1302) of the keys kept: its ICAO code, which
// may be the ident a route names, and its datum.
void keepMetadata(AirportRows& airport, Wanted& wanted, std::string_view key,
                  std::string_view value) {
  if (value.empty()) return;
  if (key == "icao_code") {
    airport.icao = value;
    if (airport.icao != airport.ident) wanted.sight(airport.icao);
  } else if (key == "datum_lat") {
    airport.datumLatitude = value;
  } else if (key == "datum_lon") {
    airport.datumLongitude = value;
  }
}

}  // namespace

FileResult<NavPoint> readAirports(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (!version) return version.error();
  FileRead<NavPoint> read;
  AirportRows airport;
  // A lambda of its own type, so that the pass over each row is inlined.
  const auto unused = [](std::string_view line) { return unusedAirportRow(line); };
  while (const std::optional<std::string_view> line = lines.nextKept(unused)) {
    const std::string_view code = lines.field<0>();
    if (code.size() == 3 && code[1] != '0') continue;
    if (code.empty()) continue;
    if (code == "99") break;
    if (code == "1" || code == "16" || code == "17") {
      keepAirport(airport, wanted, read);
      const Fields<5> row = lines.fields<5>();
      if (row.count < 5) {
        read.passOver(lines.number());
        continue;
      }
      airport.header = *line;
      airport.headerLine = lines.number();
      airport.ident = row.field[4];
      airport.icao.clear();
      airport.datumLatitude.clear();
      airport.datumLongitude.clear();
      airport.placeCount = 0;
      airport.open = true;
      wanted.sight(airport.ident);
      continue;
    }
    if (!airport.open) continue;
    if (code == "1302") {
      keepMetadata(airport, wanted, lines.field<1>(), lines.field<2>());
    } else if (code == "100" || code == "101" || code == "102" || code == "10") {
      if (airport.placeCount == airport.places.size()) airport.places.emplace_back();
      airport.places[airport.placeCount++] = *line;
    }
  }
  keepAirport(airport, wanted, read);
  if (auto failed = readFailure(lines); !failed) return failed.error();
  return read;
}

FileResult<MoraSector> readMora(DataLines& lines, Wanted&) {
  const auto version = readVersion(lines);
  if (!version) return version.error();
  FileRead<MoraSector> read;
  while (const std::optional<std::string_view> line = lines.next()) {
    Row<2> row = split<2>(*line);
    if (row.count == 0) continue;
    if (row.count == 1 && row.field[0] == "99") break;
    const std::optional<double> south = number(row.field[0]), west = number(row.field[1]);
    if (row.count < 2 || !south || !west || *south != std::floor(*south) ||
        *west != std::floor(*west) || *south < -90 || *south > 89 || *west < -180 || *west > 179) {
      read.passOver(lines.number());
      continue;
    }
    int sector = 0;
    for (std::string_view rest = row.rest; !rest.empty(); ++sector) {
      const Row<1> value = split<1>(rest);
      if (value.count == 0) break;
      const std::optional<double> hundreds = number(value.field[0]);
      // A row runs on eastward across 180°.
      const int east = (static_cast<int>(*west) + sector + 180) % 360 - 180;
      if (hundreds && *hundreds >= 0 && *hundreds <= 999 && sector < 360) {
        read.kept.push_back({static_cast<int>(*south), east, static_cast<int>(*hundreds)});
      }
      rest = value.rest;
    }
  }
  if (auto failed = readFailure(lines); !failed) return failed.error();
  return read;
}

}  // namespace vantorel::navdata
