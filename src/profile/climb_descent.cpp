#include "profile/climb_descent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "nav/vertical_profile.hpp"
#include "plan/units.hpp"
#include "text/number_format.hpp"

namespace vantorel::profile {
namespace {

// The nautical mile the tables measure in.
const double kMetresPerNm = plan::metres(plan::DistanceUnit::nm);
constexpr double kSettledNm = 0.01;
constexpr int kMostRounds = 20;
// The altitudes a flight is planned at, feet: below the Dead Sea's shore
// to far above any piston aircraft.
constexpr double kLowestFeet = -2000, kHighestFeet = 100000;
// A cut closer than this to a leg's end is at the end: a shorter piece
// would have no meaningful course.
constexpr double kShortestPieceMetres = 1;

std::vector<nav::RouteStretch> stretchesOf(const std::vector<RouteRow>& rows,
                                           const std::vector<RowWind>& winds, bool backward) {
  std::vector<nav::RouteStretch> stretches;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t k = backward ? rows.size() - 1 - i : i;
    stretches.push_back({static_cast<float>(rows[k].course), rows[k].metres / kMetresPerNm,
                         winds[k].toward, winds[k].knots});
  }
  return stretches;
}

double lengthOf(const std::vector<RouteRow>& rows) {
  double metres = 0;
  for (const RouteRow& row : rows) metres += row.metres;
  return metres;
}

// "6,500 ft".
std::string feetText(double feet) {
  return std::string(text::grouped(std::llround(feet)).view()).append(" ft");
}

// How far the climb and the descent to and from `cruiseFeet` reach, in
// nautical miles from the start and from the end, over stretches whose
// winds are known.
struct Needed {
  nav::Reach climb, descent;
  bool fits(double totalNm) const {
    return climb.reached && descent.reached && climb.distance + descent.distance <= totalNm;
  }
};

struct Climbs {
  const ProfileRequest& request;
  std::vector<nav::RouteStretch> forward, backward;

  double climbHours(double cruiseFeet) const {
    return request.climb
               ? nav::verticalHours(request.departureFeet, cruiseFeet, request.climb->feetPerMinute)
               : 0;
  }
  double descentHours(double cruiseFeet) const {
    return request.descent
               ? nav::verticalHours(cruiseFeet, request.arrivalFeet, request.descent->feetPerMinute)
               : 0;
  }
  Needed needed(double cruiseFeet) const {
    const auto reach = [](const std::vector<nav::RouteStretch>& s,
                          const std::optional<VerticalSpeeds>& speeds, double hours) {
      return speeds ? nav::distanceFlown(s, speeds->tasKnots, hours) : nav::Reach{0, true, {}};
    };
    return {reach(forward, request.climb, climbHours(cruiseFeet)),
            reach(backward, request.descent, descentHours(cruiseFeet))};
  }
  // The altitude `metres` from the start of a route `total` metres long
  // whose climb ends at `toc` and whose descent starts at `tod`.
  double altitudeAt(double metres, double toc, double tod, double total) const {
    const double cruise = request.cruiseFeet;
    if (request.climb && metres < toc) {
      const double hours = nav::hoursToFly(forward, request.climb->tasKnots, metres / kMetresPerNm);
      return std::min(cruise, request.departureFeet +
                                  (cruise - request.departureFeet) * hours / climbHours(cruise));
    }
    if (request.descent && metres > tod) {
      const double hours =
          nav::hoursToFly(backward, request.descent->tasKnots, (total - metres) / kMetresPerNm);
      return std::min(cruise, request.arrivalFeet +
                                  (cruise - request.arrivalFeet) * hours / descentHours(cruise));
    }
    return cruise;
  }
};

// The legs cut at `toc` and `tod` (metres from the start), each piece with
// its phase and the altitudes at its ends.
std::vector<RouteRow> cutRows(const std::vector<RouteRow>& legs, double toc, double tod,
                              const Climbs& climbs, nav::LegPath path) {
  const double total = lengthOf(legs);
  std::vector<RouteRow> rows;
  double legStart = 0;
  for (const RouteRow& leg : legs) {
    const double legEnd = legStart + leg.metres;
    std::vector<double> cuts{legStart};
    for (const double cut : {toc, tod}) {
      if (cut > cuts.back() + kShortestPieceMetres && cut < legEnd - kShortestPieceMetres) {
        cuts.push_back(cut);
      }
    }
    cuts.push_back(legEnd);
    const auto nameAt = [&](double at, const std::string& legName) {
      if (at == legStart || at == legEnd) return legName;
      return std::string(at == toc ? "TOC" : "TOD");
    };
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double a = cuts[k], b = cuts[k + 1];
      RouteRow row = leg;
      row.from = nameAt(a, leg.from);
      row.to = nameAt(b, leg.to);
      if (a != legStart) row.start = nav::pointAlong(leg.start, leg.end, path, a - legStart);
      if (b != legEnd) row.end = nav::pointAlong(leg.start, leg.end, path, b - legStart);
      if (a != legStart && path == nav::LegPath::greatCircle) {
        row.course = nav::measureLeg(row.start, leg.end, path).course;
      }
      row.metres = b - a;
      const double middle = (a + b) / 2;
      row.phase = middle < toc ? Phase::climb : middle > tod ? Phase::descent : Phase::cruise;
      row.startFeet = rows.empty() ? (climbs.request.climb ? climbs.request.departureFeet
                                                           : climbs.request.cruiseFeet)
                                   : rows.back().endFeet;
      row.endFeet = climbs.altitudeAt(b, toc, tod, total);
      if (b == toc) row.endFeet = climbs.request.cruiseFeet;
      rows.push_back(row);
    }
    legStart = legEnd;
  }
  if (climbs.request.descent && !rows.empty()) rows.back().endFeet = climbs.request.arrivalFeet;
  return rows;
}

}  // namespace

text::Outcome<Profile> climbAndDescent(const std::vector<RouteRow>& legs,
                                       const ProfileRequest& request, const WindSource& winds) {
  const auto fail = [&](const std::string& message) {
    return text::Failure{std::string(request.routeName) + ": " + message};
  };
  const double cruise = request.cruiseFeet;
  for (const auto& [feet, what] : {std::pair{cruise, "the cruise altitude"},
                                   std::pair{request.departureFeet, "the departure's elevation"},
                                   std::pair{request.arrivalFeet, "the destination's elevation"}}) {
    if (!(feet >= kLowestFeet && feet <= kHighestFeet)) {
      return fail(std::string(what) + ", " +
                  std::string(text::shortest(static_cast<float>(feet)).view()) +
                  " ft, is outside -2,000 to 100,000 ft");
    }
  }
  if (request.climb && request.departureFeet > cruise) {
    return fail("the departure, at " + feetText(request.departureFeet) +
                ", is above the cruise altitude, " + feetText(cruise));
  }
  if (request.descent && request.arrivalFeet > cruise) {
    return fail("the destination, at " + feetText(request.arrivalFeet) +
                ", is above the cruise altitude, " + feetText(cruise));
  }
  const double total = lengthOf(legs);
  const double totalNm = total / kMetresPerNm;
  Profile profile{legs, {}, {}};
  auto first = winds(profile.rows);
  if (const auto* failure = std::get_if<text::Failure>(&first)) return *failure;
  profile.winds = std::get<std::vector<RowWind>>(std::move(first));
  double toc = -1, tod = -1;
  for (int round = 1;; ++round) {
    const Climbs climbs{request, stretchesOf(profile.rows, profile.winds, false),
                        stretchesOf(profile.rows, profile.winds, true)};
    const Needed needed = climbs.needed(cruise);
    if (!needed.fits(totalNm)) {
      const std::string what = request.climb && request.descent
                                   ? "climb to " + feetText(cruise) + " and descend"
                               : request.climb ? "climb to " + feetText(cruise)
                                               : "descend from " + feetText(cruise);
      // The highest multiple of 100 ft below the cruise altitude, and not
      // below a field, that fits: the climb and descent grow with the
      // altitude, so a bisection finds it.
      const double floor = std::max(request.climb ? request.departureFeet : kLowestFeet,
                                    request.descent ? request.arrivalFeet : kLowestFeet);
      double low = std::ceil(floor / 100), high = std::ceil(cruise / 100) - 1;
      if (!(low <= high) || !climbs.needed(low * 100).fits(totalNm)) {
        return fail("the route is too short to " + what + " at any altitude");
      }
      while (low < high) {
        const double middle = std::floor((low + high + 1) / 2);
        if (climbs.needed(middle * 100).fits(totalNm)) {
          low = middle;
        } else {
          high = middle - 1;
        }
      }
      return fail("the route is too short to " + what + ": at most " + feetText(low * 100) +
                  " fits (--altitude " + std::to_string(std::llround(low * 100)) + ")");
    }
    const double newToc = needed.climb.distance * kMetresPerNm;
    const double newTod = total - needed.descent.distance * kMetresPerNm;
    const double moved = std::max(std::fabs(newToc - toc), std::fabs(newTod - tod)) / kMetresPerNm;
    toc = newToc;
    tod = newTod;
    std::vector<std::string> notes;
    const auto unflyable = [&](const nav::Reach& reach, bool backward, const char* phase) {
      if (!reach.unflyable) return;
      const std::size_t n = profile.rows.size();
      const RouteRow& row = profile.rows[backward ? n - 1 - *reach.unflyable : *reach.unflyable];
      notes.push_back("the " + std::string(phase) + " from " + row.from + " to " + row.to +
                      " cannot be flown against its wind; its time there is taken as in still air");
    };
    unflyable(needed.climb, false, "climb");
    unflyable(needed.descent, true, "descent");
    profile.rows = cutRows(legs, toc, tod, climbs, request.path);
    auto found = winds(profile.rows);
    if (const auto* failure = std::get_if<text::Failure>(&found)) return *failure;
    profile.winds = std::get<std::vector<RowWind>>(std::move(found));
    if (moved < kSettledNm) {
      profile.notes = std::move(notes);
      return profile;
    }
    if (round == kMostRounds) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "the top of climb and descent did not settle in %d rounds (the last moved "
                    "them %.3f nm); the last is used",
                    kMostRounds, moved);
      profile.notes = std::move(notes);
      profile.notes.emplace_back(text);
      return profile;
    }
  }
}

}  // namespace vantorel::profile
