// The rows of the leg table: one per leg, or, with a climb or a descent,
// the legs cut at the top of climb (TOC) and the top of descent (TOD),
// found with each piece's own wind, and again until they settle when the
// winds depend on where the pieces are.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "nav/geodesy.hpp"
#include "plan/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::profile {

using plan::Phase;

// A row: a leg, or the piece of one flown in one phase.
struct RouteRow {
  std::string from, to;  // the names of its ends ("TOC" and "TOD" for the cuts)
  std::size_t leg;       // the route's leg it is part of, from 0
  nav::GeoPoint start, end;
  double course;  // degrees true at its start
  double metres;
  Phase phase;
  double startFeet = 0, endFeet = 0;  // the altitude at its ends, when known
};

// A wind as the wind triangle takes it: toward bearing, knots.
struct RowWind {
  float toward;
  float knots;
};

// Each row's wind, or why there is none.
using WindSource = std::function<text::Result<std::vector<RowWind>>(const std::vector<RouteRow>&)>;

struct VerticalSpeeds {
  double tasKnots;
  double feetPerMinute;
};

// A change of cruising level at a waypoint: a climb starts there, a
// descent ends there.
struct LevelChange {
  std::size_t leg;  // the leg that starts at the waypoint, from 0 (at least 1)
  std::string waypoint;
  double feet;  // the new level
};

struct ProfileRequest {
  double cruiseFeet, departureFeet, arrivalFeet;
  std::optional<VerticalSpeeds> climb, descent;  // at least one
  nav::LegPath path;
  std::string_view routeName;             // how its failures name the route
  std::vector<LevelChange> changes = {};  // in route order, each at its own waypoint
};

struct Profile {
  std::vector<RouteRow> rows;
  std::vector<RowWind> winds;  // each row's
  std::vector<std::string> notes;
};

// The profile of the route whose legs are `legs` (one row each, cruise,
// in order), or why there is none: a field above the cruise altitude, or
// a route too short to climb and descend again (with the highest altitude
// that fits, to the 100 ft below), each a line naming the route; or the
// failure of `winds`, which gives each row's wind, as it is.  Iterates
// until TOC and TOD move less than 0.01 nm, at most 20 times (a note says
// when they do not settle).  Each level change climbs from its waypoint
// or descends to it within the leg it falls on, the top of each named
// TOC2, TOC3, ... and TOD2, TOD3, ... in route order; one that does not
// fit its leg is a line naming the waypoint and the level that fits.  The last rows `winds` is
// asked for are the profile's.
text::Result<Profile> climbAndDescent(const std::vector<RouteRow>& legs,
                                      const ProfileRequest& request, const WindSource& winds);

}  // namespace vantorel::profile
