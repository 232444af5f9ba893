#include "airspace/openair.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "airspace/crossing.hpp"
#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace vantorel::airspace {
namespace {

constexpr double kArcStepDegrees = 2;

using text::trimmed;
using text::upperCase;

// Degrees from "48", "48:12.5" or "48:12:30.5"; none past 180.
std::optional<double> degreesOf(std::string_view text) {
  // Each further part counts a sixtieth of the one before: "48:12:30" is 48 + 12/60 + 30/3600,
  // about 48.2083. Parts after the first must be under 60, and a fourth part is refused.
  double total = 0, scale = 1;
  int parts = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    const auto part = text::finiteNumber(trimmed(text.substr(0, colon)));
    if (!part || *part < 0 || (parts > 0 && *part >= 60) || ++parts > 3) return std::nullopt;
    total += *part / scale;
    scale *= 60;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (total > 180) return std::nullopt;
  return total;
}

// The widest circle or arc a polygon of it can hold: a hemisphere's.
constexpr double kWidestRadiusNm = 5400;

// An airspace being read, whether a line of it could not be, and whether
// it is an airway (DY points), which is not drawn.
struct Reading {
  Airspace airspace;
  std::optional<nav::GeoPoint> centre;
  bool clockwise = true;
  bool broken = false;
  std::size_t brokenLine = 0;
  std::string why;
  std::size_t airwayLine = 0;
};

void add(Reading& r, nav::GeoPoint p) {
  std::vector<nav::GeoPoint>& polygon = r.airspace.polygon;
  if (!polygon.empty()) {
    p.longitude = nav::nearestTurn(p.longitude, polygon.back().longitude);
    // A point given again at once is one.
    if (p.latitude == polygon.back().latitude && p.longitude == polygon.back().longitude) return;
  }
  polygon.push_back(p);
}

// Whether a radius in nm is one a polygon can be drawn for.
bool drawable(double radiusNm) { return radiusNm > 0 && radiusNm <= kWidestRadiusNm; }

// The arc around the centre from `from` to `to` degrees of azimuth, in
// the reading's direction, its radius going from `r1` to `r2` metres;
// false when the angles are too far apart to say which arc they mean.
bool arc(Reading& r, double from, double to, double r1, double r2) {
  // At most one whole turn, however many the angles are apart: a sweep
  // above 0 is in (0, 360], one of 0 or below in [0, 360).
  double sweep = r.clockwise ? to - from : from - to;
  if (sweep > 360) {
    const double rest = std::fmod(sweep, 360.0);
    sweep = rest == 0 ? 360 : rest;
  } else if (sweep < 0) {
    sweep = std::fmod(sweep, 360.0);
    if (sweep < 0) sweep += 360;
  }
  if (!std::isfinite(sweep)) return false;
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kArcStepDegrees)));
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    const double azimuth = from + (r.clockwise ? 1 : -1) * sweep * f;
    add(r, geodesy::destination(*r.centre, azimuth, r1 + (r2 - r1) * f));
  }
  return true;
}

// A variable: V D=+ or - the arcs' direction, V X= their centre.
bool variable(Reading& r, std::string_view value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string name = upperCase(trimmed(value.substr(0, equals)));
  const std::string_view given = trimmed(value.substr(equals + 1));
  if (name == "D") {
    if (given != "+" && given != "-") return false;
    r.clockwise = given == "+";
    return true;
  }
  if (name == "X") {
    r.centre = placeOf(given);
    return r.centre.has_value();
  }
  return name == "W" || name == "Z";  // an airway's width, a zoom: not needed here
}

// DC: a circle of a radius in nm around the centre.
bool circle(Reading& r, std::string_view value) {
  const auto radius = text::finiteNumber(value);
  if (!r.centre || !radius || !drawable(*radius)) return false;
  const bool clockwise = r.clockwise;
  r.clockwise = true;
  const bool drawn =
      arc(r, 0, 360, *radius * nav::kMetresPerNauticalMile, *radius * nav::kMetresPerNauticalMile);
  if (drawn) r.airspace.polygon.pop_back();  // the circle's start again
  r.clockwise = clockwise;
  return drawn;
}

// DA: an arc of a radius in nm from one azimuth to another.
bool arcOfAngles(Reading& r, std::string_view value) {
  double v[3];
  std::string_view rest = value;
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = rest.find(',');
    if ((comma == std::string_view::npos) != (k == 2)) return false;
    const auto n = text::finiteNumber(trimmed(rest.substr(0, comma)));
    if (!n) return false;
    v[k] = *n;
    if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
  }
  // An angle beyond ten turns says no arc a writer meant.
  constexpr double kMostDegrees = 3600;
  if (!r.centre || !drawable(v[0]) || !(std::fabs(v[1]) <= kMostDegrees) ||
      !(std::fabs(v[2]) <= kMostDegrees)) {
    return false;
  }
  return arc(r, v[1], v[2], v[0] * nav::kMetresPerNauticalMile, v[0] * nav::kMetresPerNauticalMile);
}

// DB: an arc from one place to another around the centre.
bool arcBetween(Reading& r, std::string_view value) {
  const std::size_t comma = value.find(',');
  if (!r.centre || comma == std::string_view::npos) return false;
  const auto a = placeOf(value.substr(0, comma)), b = placeOf(value.substr(comma + 1));
  if (!a || !b) return false;
  const geodesy::LegMeasure toA = geodesy::measureLeg(*r.centre, *a, nav::LegPath::greatCircle);
  const geodesy::LegMeasure toB = geodesy::measureLeg(*r.centre, *b, nav::LegPath::greatCircle);
  return arc(r, toA.course, toB.course, toA.metres, toB.metres);
}

// Reads one record of a shape or of the airspace's fields into `r`;
// false when it cannot be read.
bool record(Reading& r, std::string_view key, std::string_view value) {
  if (key == "AN") {
    r.airspace.name = std::string(value);
    return true;
  }
  if (key == "AL" || key == "AH") {
    const auto limit = limitOf(value);
    if (!limit) return false;
    (key == "AL" ? r.airspace.lower : r.airspace.upper) = *limit;
    return true;
  }
  if (key == "AA") {
    if (!value.empty()) r.airspace.activations.emplace_back(value);
    return true;
  }
  if (key == "DY") {
    if (r.airwayLine == 0) r.airwayLine = r.airspace.line;
    return placeOf(value).has_value();
  }
  if (key == "V") return variable(r, value);
  if (key == "DP") {
    const auto p = placeOf(value);
    if (!p) return false;
    add(r, *p);
    return true;
  }
  if (key == "DC") return circle(r, value);
  if (key == "DA") return arcOfAngles(r, value);
  if (key == "DB") return arcBetween(r, value);
  // Its type, frequency, station, label positions and styles, and what
  // other writers add (knownKey): not needed here.
  return true;
}

// Whether `key` is a record OpenAir's writers use: AC and those above, and
// those passed over.
bool knownKey(std::string_view key) {
  static constexpr std::string_view kKeys[] = {"AN", "AL", "AH", "AA", "AY", "AF", "AG",
                                               "AI", "AT", "AX", "AR", "SP", "SB", "TO",
                                               "TC", "V",  "DP", "DC", "DA", "DB", "DY"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

// Whether the polygon goes once around a pole: its longitudes, kept
// continuous, end a whole turn from where they start.
bool aroundAPole(const std::vector<nav::GeoPoint>& polygon) {
  const double first = polygon.front().longitude;
  return std::fabs(nav::nearestTurn(first, polygon.back().longitude) - first) > 180;
}

// The polygon without its closing point where that is its first, and
// traced once where it is traced twice over.
void closeOnce(std::vector<nav::GeoPoint>& polygon) {
  const auto same = [](nav::GeoPoint a, nav::GeoPoint b) {
    return a.latitude == b.latitude && nav::nearestTurn(a.longitude, b.longitude) == b.longitude;
  };
  while (polygon.size() > 1 && same(polygon.back(), polygon.front())) polygon.pop_back();
  const std::size_t half = polygon.size() / 2;
  if (half < 3 || polygon.size() % 2 != 0) return;
  for (std::size_t k = 0; k < half; ++k) {
    if (!same(polygon[k], polygon[k + half])) return;
  }
  polygon.resize(half);
}

// The airspace read, or a note saying why it is left out.
void finish(Reading& r, OpenAirFile& file) {
  if (r.airspace.line == 0) return;  // nothing before the first AC
  // Said on one line whatever the file holds.
  const std::string name = r.airspace.name.empty() ? "(no name)" : text::oneLine(r.airspace.name);
  if (r.broken) {
    file.notes.push_back("line " + std::to_string(r.brokenLine) + ": " + r.why + "; airspace " +
                         name + " left out");
  } else if (r.airwayLine != 0) {
    file.notes.push_back("line " + std::to_string(r.airwayLine) + ": airspace " + name +
                         " is an airway (DY), which is not drawn; left out");
  } else if (closeOnce(r.airspace.polygon), r.airspace.polygon.size() < 3) {
    file.notes.push_back("line " + std::to_string(r.airspace.line) + ": airspace " + name +
                         " has no shape (fewer than 3 points); left out");
  } else if (aroundAPole(r.airspace.polygon)) {
    file.notes.push_back("line " + std::to_string(r.airspace.line) + ": airspace " + name +
                         " goes around a pole, which its shape cannot hold; left out");
  } else if (r.airspace.lower.text.empty() || r.airspace.upper.text.empty()) {
    file.notes.push_back("line " + std::to_string(r.airspace.line) + ": airspace " + name +
                         " has no " + (r.airspace.lower.text.empty() ? "AL" : "AH") +
                         " limit; left out");
  } else {
    r.airspace.bounds = boundsOf(r.airspace.polygon);
    file.airspaces.push_back(std::move(r.airspace));
  }
}

// A record without the comment after its data: from a "*" after a blank.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t k = 1; k < line.size(); ++k) {
    if (line[k] == '*' && (line[k - 1] == ' ' || line[k - 1] == '\t')) {
      return trimmed(line.substr(0, k));
    }
  }
  return line;
}

}  // namespace

std::optional<Limit> limitOf(std::string_view given) {
  const std::string text = upperCase(trimmed(given));
  if (text == "GND" || text == "SFC" || text == "0" || text == "0FT" || text == "0 FT" ||
      text == "GROUND") {
    return Limit{Limit::Kind::ground, 0, "GND"};
  }
  if (text == "UNL" || text == "UNLTD" || text == "UNLIM" || text == "UNLIMITED") {
    return Limit{Limit::Kind::unlimited, 0, "UNL"};
  }
  if (text.rfind("FL", 0) == 0) {
    const auto level = text::finiteNumber(trimmed(std::string_view(text).substr(2)));
    if (!level || *level < 0 || *level > 999) return std::nullopt;
    return Limit{Limit::Kind::flightLevel, *level * 100,
                 "FL" + std::to_string(static_cast<int>(std::lround(*level)))};
  }
  // A number, its unit, and what it is above.
  std::size_t end = 0;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
  const auto number = text::finiteNumber(std::string_view(text).substr(0, end));
  if (!number || *number < 0 || *number > 100000) return std::nullopt;
  std::string rest;
  for (std::size_t k = end; k < text.size(); ++k) {
    if (text[k] != ' ') rest += text[k];
  }
  double feet = *number;
  if (rest.rfind("FT", 0) == 0 || rest.rfind("F", 0) == 0) {
    rest.erase(0, rest.rfind("FT", 0) == 0 ? 2 : 1);
  } else if (rest.rfind("M", 0) == 0 && rest.rfind("MSL", 0) != 0) {
    feet = *number * nav::kFeetPerMetre;
    rest.erase(0, 1);
  }
  const std::string shown = std::to_string(std::lround(feet)) + "ft";
  if (rest.empty() || rest == "MSL" || rest == "AMSL" || rest == "ALT") {
    return Limit{Limit::Kind::msl, feet, shown};
  }
  if (rest == "AGL" || rest == "ASFC" || rest == "GND" || rest == "SFC" || rest == "AAL") {
    return Limit{Limit::Kind::agl, feet, shown + " AGL"};
  }
  return std::nullopt;
}

std::optional<nav::GeoPoint> placeOf(std::string_view given) {
  const std::string text = upperCase(trimmed(given));
  const std::size_t ns = text.find_first_of("NS");
  if (ns == std::string::npos) return std::nullopt;
  const std::size_t ew = text.find_first_of("EW", ns + 1);
  // East or west is looked for only after the north or south letter, and text left over behind it
  // refuses the place.
  if (ew == std::string::npos || !trimmed(std::string_view(text).substr(ew + 1)).empty()) {
    return std::nullopt;
  }
  const auto latitude = degreesOf(trimmed(std::string_view(text).substr(0, ns)));
  const auto longitude = degreesOf(trimmed(std::string_view(text).substr(ns + 1, ew - ns - 1)));
  // degreesOf allows up to 180, which suits a longitude, so the tighter bound on latitude is added
  // here.
  if (!latitude || !longitude || *latitude > 90) return std::nullopt;
  return nav::GeoPoint{text[ns] == 'S' ? -*latitude : *latitude,
                       text[ew] == 'W' ? -*longitude : *longitude};
}

text::Result<std::string> openAirText(std::string_view bytes) {
  if (text::startsUtf16(bytes)) return text::fromUtf16(bytes);
  bytes = text::withoutByteOrderMark(bytes);
  if (text::isUtf8(bytes)) return std::string(bytes);
  std::string decoded;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    const std::string_view line = bytes.substr(0, end);
    decoded += text::isUtf8(line) ? std::string(line) : text::fromWindows1252(line);
    bytes.remove_prefix(end);
  }
  return decoded;
}

OpenAirFile readOpenAir(std::string_view text) {
  OpenAirFile file;
  Reading reading{};
  std::size_t number = 0;
  std::vector<std::string> unknown;  // the keys not known, each noted once
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '*') continue;
    line = withoutComment(line);
    // The record's key: its first word ("V X=..." has a blank after V).
    std::size_t space = 0;
    while (space < line.size() && line[space] != ' ' && line[space] != '\t') ++space;
    const std::string key = upperCase(line.substr(0, space));
    const std::string_view value = trimmed(line.substr(space));
    if (key == "AC") {
      finish(reading, file);
      reading = Reading{};
      reading.airspace.kind = std::string(value);
      reading.airspace.line = number;
      continue;
    }
    if (reading.airspace.line == 0 || reading.broken) continue;
    if (!knownKey(key)) {
      if (std::find(unknown.begin(), unknown.end(), key) == unknown.end()) {
        unknown.push_back(key);
        file.notes.push_back("line " + std::to_string(number) + ": " + text::quoted(key) +
                             " is no OpenAir record known here; passed over, here and after");
      }
      continue;
    }
    if (!record(reading, key, value)) {
      reading.broken = true;
      reading.brokenLine = number;
      reading.why = text::quoted(line.substr(0, 60)) + " cannot be read";
    }
  }
  finish(reading, file);
  return file;
}

}  // namespace vantorel::airspace
