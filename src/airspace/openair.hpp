// Airspace in the OpenAir format the public airspace databases write: AC,
// AN, AL, AH, V X=, V D=, DP, DC, DA and DB read, AA's activation times
// kept, and what else real files carry (AY, AF, AG, AI, AT, SP, SB, TO, TC,
// V W=, V Z=, an airway's DY, a "*" comment after a record's data) passed
// over.  An airspace ends at the next AC; a shape or a limit that cannot
// be read leaves its airspace out with a note naming the line and the
// record, never the file.  Shapes become polygons on the WGS84 ellipsoid:
// arcs and circles around their centre by the geodesic, a vertex at least
// every 2 degrees of arc; a point given again at once is one, a ring
// traced twice is traced once.  What the polygons cannot hold is refused
// with a note: a circle or arc wider than a hemisphere (5,400 nm), a
// shape around a pole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/geo_point.hpp"
#include "spatial/box_index.hpp"
#include "text/result.hpp"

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
  std::vector<nav::GeoPoint> polygon;         // closed implicitly, longitudes continuous
  spatial::Box bounds = {0, 0, 0, 0};         // the polygon's, as boundsOf finds it
  std::size_t line = 0;                       // the line its AC is on, from 1
  std::vector<std::string> activations = {};  // AA's texts, as given
};

struct OpenAirFile {
  std::vector<Airspace> airspaces;
  std::vector<std::string> notes;  // "line N: ...; airspace NAME left out"
};

// The airspaces of an OpenAir file's text, already UTF-8 (without a byte
// order mark).
OpenAirFile readOpenAir(std::string_view text);

// An OpenAir file's bytes as UTF-8: UTF-16 with its byte order mark
// decoded, else each line as it is where it is UTF-8 and read as
// Windows-1252 where it is not (files put together from others mix the
// two); or why UTF-16 is not.
text::Result<std::string> openAirText(std::string_view bytes);

// A limit as OpenAir writes it ("FL95", "FL 95", "4500ft", "4500 ft AMSL",
// "4500 MSL", "1000 ft AGL", "1500m", "GND", "SFC", "UNL"); none when it
// is none of these.
std::optional<Limit> limitOf(std::string_view text);

// A place as OpenAir writes it: "48:12:30 N 011:34:00 E", "48:12.5N
// 11:34.0E", "48.2083 N 11.5667 E"; none when it is not one.
std::optional<nav::GeoPoint> placeOf(std::string_view text);

}  // namespace vantorel::airspace
