// The rows of the leg table: one per leg, or, with a climb or a descent,
// the legs cut at the top of climb (TOC) and the top of descent (TOD),
// found with each piece's own wind: a round at a time, as the winds
// depend on where the pieces are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "nav/geo_point.hpp"
#include "rows/route_row.hpp"
#include "table/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::profile {

using table::Phase;

// The rows it cuts, each flown in its own wind.
using rows::RouteRow;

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
  std::string_view routeName;                      // how its failures name the route
  std::vector<LevelChange> changes = {};           // in route order, each at its own waypoint
  std::string_view altitudeOption = "--altitude";  // the option that sets the cruise
};

// The request's altitudes checked before any round: each within -2,000 to
// 100,000 ft, and no field above the level it climbs to or descends
// from; or a line naming the route that says which is not.
text::Result<void> checkProfile(const ProfileRequest& request);

// Where a round placed the top of climb and descent (metres from the
// route's start; -1 before the first round) and each step's top.
struct Tops {
  double toc = -1, tod = -1;
  std::vector<double> steps = {};
};

// A round's legs cut at its tops (the top of each level change named
// TOC2, TOC3, ... and TOD2, TOD3, ... in route order), each piece with its
// phase and the altitudes at its ends; its notes; and how far its tops
// moved from the round before's, in nautical miles.
struct ProfileRound {
  std::vector<RouteRow> rows;
  std::vector<std::string> notes;
  Tops tops;
  double movedNm = 0;
};

// One round of placing the climb and descent on `legs` (one row each,
// cruise, in order), flown over `rows` (the legs themselves at first, then
// the round before's rows) in their winds.  Each level change climbs
// from its waypoint or descends to it within the leg it falls on.  Or why
// there is none, a line naming the route: a route too short to climb and
// descend again (with the highest altitude that fits, to the 100 ft
// below), or a change that does not fit its leg (with the level that
// fits).  A checked request (checkProfile).
text::Result<ProfileRound> placeRound(const std::vector<RouteRow>& legs,
                                      const ProfileRequest& request,
                                      const std::vector<RouteRow>& rows, const Tops& before);

// Rounds go on, each over the last one's rows in their own winds, until
// one settles (its tops moved less than 0.01 nm) or the 20th.
inline constexpr int kMostRounds = 20;
bool settled(const ProfileRound& round);
// The note a last round that did not settle adds.
std::string unsettledNote(const ProfileRound& round);

}  // namespace vantorel::profile
