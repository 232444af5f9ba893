#include "navdata/data_files.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "text/characters.hpp"
#include "text/quote.hpp"

namespace vantorel::navdata {
namespace {

// The first fields of a line, separated by blanks, and the rest of it
// after them (a name of several words).
template <std::size_t N>
struct Fields {
  std::array<std::string_view, N> field{};
  std::size_t count = 0;
  std::string_view rest;
};

// Fields are separated by blanks and tabs; any byte below "!" separates
// them here, a test of one comparison for every byte of a world's files.
constexpr bool separates(char c) { return static_cast<unsigned char>(c) <= ' '; }

template <std::size_t N, bool withRest = true>
Fields<N> split(std::string_view line) {
  Fields<N> fields;
  const char* at = line.data();
  const char* const end = at + line.size();
  while (fields.count < N) {
    while (at != end && separates(*at)) ++at;
    if (at == end) return fields;
    const char* const start = at;
    while (at != end && !separates(*at)) ++at;
    fields.field[fields.count++] = std::string_view(start, static_cast<std::size_t>(at - start));
  }
  if constexpr (!withRest) return fields;
  while (at != end && separates(*at)) ++at;
  const char* last = end;
  while (last != at && separates(last[-1])) --last;
  fields.rest = std::string_view(at, static_cast<std::size_t>(last - at));
  return fields;
}

// The first field alone: a row's code.
std::string_view firstField(std::string_view line) {
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at != end && separates(*at)) ++at;
  const char* const start = at;
  while (at != end && !separates(*at)) ++at;
  return {start, static_cast<std::size_t>(at - start)};
}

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

// The version on the file's second line, after its first, "I" or "A".
std::variant<int, text::LineFailure> readVersion(DataLines& lines) {
  const std::optional<std::string_view> first = lines.next();
  if (!first) return text::LineFailure{0, "empty, not X-Plane navigation data"};
  std::string_view origin = text::trimmed(*first);
  if (origin.starts_with("\xEF\xBB\xBF")) origin.remove_prefix(3);
  if (origin != "I" && origin != "A") return text::LineFailure{1, std::string(kNotData)};
  const std::optional<std::string_view> second = lines.next();
  if (!second)
    return text::LineFailure{0, "not X-Plane navigation data: it ends after its first line"};
  const Fields<2> words = split<2>(*second);
  int version = 0;
  const std::string_view digits = words.field[0];
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  std::string label(words.field[1]);
  for (char& c : label) c = static_cast<char>(c | 0x20);
  if (error != std::errc() || end != digits.data() + digits.size() || label != "version") {
    return text::LineFailure{2, std::string(kNotData)};
  }
  return version;
}

// Why the reading stopped early at a line, if it did.
std::optional<text::LineFailure> readFailure(const DataLines& lines) {
  if (lines.tooLong()) {
    return text::LineFailure{lines.number(), "a line longer than " +
                                                 std::to_string(DataLines::kLongestLine >> 10) +
                                                 " KiB: not X-Plane navigation data"};
  }
  return std::nullopt;  // a read error is said by whoever opened the file
}

text::LineFailure badRow(const DataLines& lines, std::string_view what, std::string_view line) {
  return {lines.number(), "not " + std::string(what) + ": " + text::quoted(text::trimmed(line))};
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

FileOutcome<NavPoint> readFixes(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (const auto* failure = std::get_if<text::LineFailure>(&version)) return *failure;
  const bool regions = std::get<int>(version) >= 1100;
  std::vector<NavPoint> kept;
  while (const std::optional<std::string_view> line = lines.next()) {
    // The ident alone first: most rows are not wanted.
    const Fields<3> first = split<3, false>(*line);
    if (first.count == 0) continue;
    if (first.count == 1 && first.field[0] == "99") break;
    if (first.count < 3) return badRow(lines, "a fix", *line);
    const std::string_view ident = first.field[2];
    // No ident holds a point: a row of numbers there is another file's.
    if (ident.find('.') != std::string_view::npos) return badRow(lines, "a fix", *line);
    wanted.sight(ident);
    if (!wanted.ident(ident)) continue;
    const Fields<6> row = split<6>(*line);
    if (row.count < (regions ? 5u : 3u)) return badRow(lines, "a fix", *line);
    const auto at = place(row.field[0], row.field[1]);
    if (!at) return badRow(lines, "a fix", *line);
    kept.push_back({std::string(ident), regions ? std::string(row.field[4]) : std::string(),
                    PointKind::fix, *at});
  }
  if (auto failure = readFailure(lines)) return *failure;
  return kept;
}

FileOutcome<NavPoint> readNavaids(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (const auto* failure = std::get_if<text::LineFailure>(&version)) return *failure;
  const bool regions = std::get<int>(version) >= 1100;
  std::vector<NavPoint> kept;
  while (const std::optional<std::string_view> line = lines.next()) {
    const std::string_view code = firstField(*line);
    if (code.empty()) continue;
    if (code == "99") break;
    const std::optional<PointKind> kind = navaidKind(code);
    if (!kind) continue;
    const Fields<10> row = split<10>(*line);
    if (row.count < (regions ? 10u : 8u)) return badRow(lines, "a navaid", *line);
    const std::string_view ident = row.field[7];
    if (ident.find('.') != std::string_view::npos) return badRow(lines, "a navaid", *line);
    wanted.sight(ident);
    if (!wanted.ident(ident)) continue;
    const auto at = place(row.field[1], row.field[2]);
    const std::optional<double> elevation = number(row.field[3]);
    if (!at || !elevation) return badRow(lines, "a navaid", *line);
    std::string name;
    if (regions) {
      name = row.rest;
    } else {
      name = std::string(row.field[8]);
      if (row.count > 9) name.append(" ").append(row.field[9]);
      if (!row.rest.empty()) name.append(" ").append(row.rest);
    }
    kept.push_back({std::string(ident), regions ? std::string(row.field[9]) : std::string(), *kind,
                    *at, *elevation, std::move(name)});
  }
  if (auto failure = readFailure(lines)) return *failure;
  return kept;
}

FileOutcome<AirwaySegment> readAirways(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (const auto* failure = std::get_if<text::LineFailure>(&version)) return *failure;
  const bool referenced = std::get<int>(version) >= 1100;
  std::vector<AirwaySegment> kept;
  while (const std::optional<std::string_view> line = lines.next()) {
    // The airways' names, the last field, first: most rows are not wanted.
    const std::string_view trimmedLine = text::trimmed(*line);
    if (trimmedLine.empty()) continue;
    if (trimmedLine == "99") break;
    const std::size_t lastBlank = trimmedLine.find_last_of(" \t");
    std::string_view names =
        lastBlank == std::string_view::npos ? trimmedLine : trimmedLine.substr(lastBlank + 1);
    std::vector<std::string_view> wantedNames;
    while (!names.empty()) {
      const std::size_t dash = names.find('-');
      const std::string_view name = names.substr(0, dash);
      names = dash == std::string_view::npos ? std::string_view() : names.substr(dash + 1);
      wanted.sightAirway(name);
      if (!name.empty() && wanted.airway(name)) wantedNames.push_back(name);
    }
    if (wantedNames.empty()) continue;
    const Fields<11> row = split<11>(*line);
    if (row.count < (referenced ? 11u : 10u)) return badRow(lines, "an airway segment", *line);
    AirwaySegment segment;
    if (referenced) {
      const auto fromKind = airwayEndKind(row.field[2]), toKind = airwayEndKind(row.field[5]);
      const std::string_view direction = row.field[6];
      if (!fromKind || !toKind || (direction != "N" && direction != "F" && direction != "B")) {
        return badRow(lines, "an airway segment", *line);
      }
      segment.from = {std::string(row.field[0]), std::string(row.field[1]), fromKind, {}};
      segment.to = {std::string(row.field[3]), std::string(row.field[4]), toKind, {}};
      segment.direction = direction == "F"   ? AirwayDirection::forward
                          : direction == "B" ? AirwayDirection::backward
                                             : AirwayDirection::both;
    } else {
      const auto from = place(row.field[1], row.field[2]), to = place(row.field[4], row.field[5]);
      if (!from || !to) return badRow(lines, "an airway segment", *line);
      segment.from = {std::string(row.field[0]), {}, {}, from};
      segment.to = {std::string(row.field[3]), {}, {}, to};
      segment.direction = AirwayDirection::both;
    }
    wanted.addIdent(segment.from.ident);
    wanted.addIdent(segment.to.ident);
    for (const std::string_view name : wantedNames) {
      segment.airway = std::string(name);
      kept.push_back(segment);
    }
  }
  if (auto failure = readFailure(lines)) return *failure;
  return kept;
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
    const Fields<20> row = split<20>(line);
    const auto one = place(row.field[9], row.field[10]), two = place(row.field[18], row.field[19]);
    if (row.count == 20 && one && two) return nav::midpoint(*one, *two, nav::LegPath::greatCircle);
  } else if (code == "101") {
    const Fields<9> row = split<9>(line);
    const auto one = place(row.field[4], row.field[5]), two = place(row.field[7], row.field[8]);
    if (row.count == 9 && one && two) return nav::midpoint(*one, *two, nav::LegPath::greatCircle);
  } else if (code == "102") {
    const Fields<4> row = split<4>(line);
    if (row.count == 4) return place(row.field[2], row.field[3]);
  } else if (code == "10") {
    const Fields<4> row = split<4>(line);
    if (row.count == 4 && row.field[3] != "xxx")
      return place(row.field[1], row.field[2]);  // not a taxiway
  }
  return std::nullopt;
}

// The airport whose rows have been read, kept when it is wanted: its rows
// are only read then.
std::optional<text::LineFailure> keepAirport(AirportRows& airport, Wanted& wanted,
                                             std::vector<NavPoint>& kept) {
  if (!airport.open) return std::nullopt;
  airport.open = false;
  const bool byIdent = wanted.ident(airport.ident);
  const bool byCode =
      !airport.icao.empty() && airport.icao != airport.ident && wanted.ident(airport.icao);
  if (!byIdent && !byCode) return std::nullopt;
  const Fields<5> header = split<5>(airport.header);
  const std::optional<double> elevation = number(header.field[1]);
  if (header.count < 5 || !elevation) {
    return text::LineFailure{airport.headerLine,
                             "not an airport: " + text::quoted(text::trimmed(airport.header))};
  }
  std::optional<nav::GeoPoint> at;
  if (!airport.datumLatitude.empty() && !airport.datumLongitude.empty()) {
    at = place(airport.datumLatitude, airport.datumLongitude);
  }
  // Else the first runway or helipad that reads as one: a row that does
  // not is passed over.
  for (std::size_t k = 0; !at && k < airport.placeCount; ++k) at = rowPlace(airport.places[k]);
  if (!at) return std::nullopt;
  const NavPoint point{airport.ident, {},         PointKind::airport,
                       *at,           *elevation, std::string(header.rest)};
  if (byIdent) kept.push_back(point);
  if (byCode) {
    kept.push_back(point);
    kept.back().ident = airport.icao;
  }
  return std::nullopt;
}

}  // namespace

FileOutcome<NavPoint> readAirports(DataLines& lines, Wanted& wanted) {
  const auto version = readVersion(lines);
  if (const auto* failure = std::get_if<text::LineFailure>(&version)) return *failure;
  std::vector<NavPoint> kept;
  AirportRows airport;
  while (const std::optional<std::string_view> line = lines.next()) {
    const std::string_view code = firstField(*line);
    // Most rows are an airport's taxiways, signs and lights (110 to 130,
    // 1000 on): passed over at their code's second digit.
    if (code.size() == 3 && code[1] != '0') continue;
    if (code.empty()) continue;
    if (code == "99") break;
    if (code == "1" || code == "16" || code == "17") {
      if (auto failure = keepAirport(airport, wanted, kept)) return *failure;
      const Fields<5> row = split<5>(*line);
      if (row.count < 5) return badRow(lines, "an airport", *line);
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
      const Fields<3> row = split<3, false>(*line);
      if (row.count < 3) continue;
      if (row.field[1] == "icao_code") {
        airport.icao = row.field[2];
        if (airport.icao != airport.ident) wanted.sight(airport.icao);
      } else if (row.field[1] == "datum_lat") {
        airport.datumLatitude = row.field[2];
      } else if (row.field[1] == "datum_lon") {
        airport.datumLongitude = row.field[2];
      }
    } else if (code == "100" || code == "101" || code == "102" || code == "10") {
      if (airport.placeCount == airport.places.size()) airport.places.emplace_back();
      airport.places[airport.placeCount++] = *line;
    }
  }
  if (auto failure = keepAirport(airport, wanted, kept)) return *failure;
  if (auto failure = readFailure(lines)) return *failure;
  return kept;
}

}  // namespace vantorel::navdata
