// Airspace in the OpenAir format the public airspace databases write: AC,
// AN, AL, AH, AY, AF, AG, V X=, V D=, DP, DC, DA and DB, read leniently.
// An airspace ends at the next AC; a line that cannot be read leaves its
// airspace out with a note, never the file.  Shapes become polygons on the
// WGS84 ellipsoid: arcs and circles around their centre by the geodesic,
// a vertex at least every 2 degrees of arc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::airspace {

// A vertical limit: the ground, an altitude above the sea or above the
// ground (feet), a flight level (hundreds of feet), or none.
struct Limit {
  enum class Kind { ground, msl, agl, flightLevel, unlimited };
  Kind kind = Kind::ground;
  double feet = 0;   // for msl and agl; the level times 100 for a flight level
  std::string text;  // as the log shows it: "GND", "4500ft", "1000ft AGL", "FL95", "UNL"
};

struct Airspace {
  std::string kind;  // AC's class: "D", "CTR", "R", ...
  std::string name;
  Limit lower, upper;
  std::vector<nav::GeoPoint> polygon;  // closed implicitly, longitudes continuous
  std::size_t line = 0;                // the line its AC is on, from 1
};

struct OpenAirFile {
  std::vector<Airspace> airspaces;
  std::vector<std::string> notes;  // "line N: ...; airspace NAME left out"
};

// The airspaces of an OpenAir file's text, already UTF-8 (without a byte
// order mark).
OpenAirFile readOpenAir(std::string_view text);

// A limit as OpenAir writes it ("FL95", "FL 95", "4500ft", "4500 ft AMSL",
// "4500 MSL", "1000 ft AGL", "1500m", "GND", "SFC", "UNL"); none when it
// is none of these.
std::optional<Limit> limitOf(std::string_view text);

// A place as OpenAir writes it: "48:12:30 N 011:34:00 E", "48:12.5N
// 11:34.0E", "48.2083 N 11.5667 E"; none when it is not one.
std::optional<nav::GeoPoint> placeOf(std::string_view text);

}  // namespace vantorel::airspace
