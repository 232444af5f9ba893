// What the navigation data holds that a route can name: airports, fixes
// and radio navaids at their places, and the airways' segments between
// them.  Plain data, the same whichever file and version it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nav/geo_point.hpp"
#include "nav/point_kind.hpp"

namespace vantorel::navdata {

// Two points of the data this near (nautical miles) are one point: a DME
// at its VOR, an airway's end at the fix it names.
inline constexpr double kSamePointNm = 1;

// The great-circle distance between two places, in nautical miles.
double nmBetween(nav::GeoPoint a, nav::GeoPoint b);

using nav::PointKind;

// How messages and plans call a kind: "airport", "fix", "NDB", "VOR", "DME".
std::string_view kindName(PointKind kind);

struct NavPoint {
  std::string ident;   // as the data spells it: "EDDF", "DELTA", "FFM"
  std::string region;  // the ICAO region ("ED"); empty where the file has none
  PointKind kind;
  nav::GeoPoint place;
  std::optional<double> elevationFeet = {};  // an airport's or a navaid's
  std::string name = {};                     // an airport's or a navaid's, where given
  std::optional<double> frequency = {};      // a navaid's: kHz for an NDB, MHz otherwise
  // An airport's other codes, where its data gives them (OurAirports'):
  // its ICAO, GPS and local codes, each found when no ident is.
  std::string icaoCode = {}, gpsCode = {}, localCode = {};
  // What kind of field an airport of OurAirports' is, where a route must
  // say so: "closed", "heliport", "balloonport", "seaplane_base"; empty
  // for an airport open to aeroplanes.
  std::string fieldKind = {};
};

// An airway's end as the airway file names it: a fix or navaid of the
// fix and navaid files, found by ident, region and kind; the oldest files
// give its place instead of its region and kind.
struct AirwayEnd {
  std::string ident;
  std::string region;
  std::optional<PointKind> kind;
  std::optional<nav::GeoPoint> place;
};

// Which way a segment may be flown: either way, only from `from` to `to`
// (forward), or only from `to` to `from` (backward).
enum class AirwayDirection { both, forward, backward };

// One segment of one airway ("T99"), one line of the airway file; a line
// naming several airways gives a segment for each.
struct AirwaySegment {
  std::string airway;
  AirwayEnd from;
  AirwayEnd to;
  AirwayDirection direction;
};

}  // namespace vantorel::navdata
