#include "profile/climb_descent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"
#include "nav/vertical_profile.hpp"
#include "text/number_format.hpp"

namespace vantorel::profile {
namespace {

constexpr double kSettledNm = 0.01;
// The altitudes a flight is planned at, feet: below the Dead Sea's shore
// to far above any piston aircraft.
constexpr double kLowestFeet = -2000, kHighestFeet = 100000;
// A cut closer than this to a leg's end is at the end: a shorter piece
// would have no meaningful course.
constexpr double kShortestPieceMetres = 1;

std::vector<nav::RouteStretch> stretchesOf(const std::vector<RouteRow>& rows, bool backward) {
  std::vector<nav::RouteStretch> stretches;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t k = backward ? rows.size() - 1 - i : i;
    stretches.push_back({static_cast<float>(rows[k].course),
                         rows[k].metres / nav::kMetresPerNauticalMile, rows[k].wind.toward,
                         rows[k].wind.knots});
  }
  return stretches;
}

double lengthOf(const std::vector<RouteRow>& rows) {
  double metres = 0;
  for (const RouteRow& row : rows) metres += row.metres;
  return metres;
}

// "6,500 ft".
std::string feetText(double feet) { return text::groupedWhole(feet) + " ft"; }

// How far the climb and the descent to and from `cruiseFeet` reach, in
// nautical miles from the start and from the end, over stretches whose
// winds are known.
struct Needed {
  nav::Reach climb, descent;
  bool fits(double totalNm) const {
    return climb.reached && descent.reached && climb.distance + descent.distance <= totalNm;
  }
};

// The highest whole number from `low` to `high` for which `fits` holds,
// where it holds at `low` and, once false, stays false above: by
// bisection.
template <typename Fits>
double highestFitting(double low, double high, const Fits& fits) {
  while (low < high) {
    const double middle = std::floor((low + high + 1) / 2);
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// A change of level between two places on the route (metres from its
// start), flown at the climb's or the descent's TAS over `stretches` (from
// `start` forward for a climb, from `end` backward for a descent).
struct Step {
  double start, end;
  double fromFeet, toFeet;
  Phase phase;
  std::string top;  // the name of its end that cuts a leg: TOC2, TOD2, ...
  std::vector<nav::RouteStretch> stretches;
  double hours;
};

struct Climbs {
  const ProfileRequest& request;
  std::vector<nav::RouteStretch> forward, backward;
  std::vector<Step> steps = {};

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
  // The climb to `climbTo` and the descent from `descendFrom`.
  Needed needed(double climbTo, double descendFrom) const {
    const auto reach = [](const std::vector<nav::RouteStretch>& s,
                          const std::optional<VerticalSpeeds>& speeds, double hours) {
      return speeds ? nav::distanceFlown(s, speeds->tasKnots, hours) : nav::Reach{0, true, {}};
    };
    return {reach(forward, request.climb, climbHours(climbTo)),
            reach(backward, request.descent, descentHours(descendFrom))};
  }
  // The level flown at `metres` outside every climb and descent.
  double levelAt(double metres) const {
    double level = request.cruiseFeet;
    for (const Step& step : steps) {
      if (metres >= step.end) level = step.toFeet;
    }
    return level;
  }
  // The altitude `metres` from the start of a route `total` metres long
  // whose climb ends at `toc` and whose descent starts at `tod`.
  double altitudeAt(double metres, double toc, double tod, double total) const {
    const double cruise = request.cruiseFeet;
    if (request.climb && metres < toc) {
      const double hours =
          nav::hoursToFly(forward, request.climb->tasKnots, metres / nav::kMetresPerNauticalMile);
      return std::min(cruise, request.departureFeet +
                                  (cruise - request.departureFeet) * hours / climbHours(cruise));
    }
    const double last = levelAt(total);
    if (request.descent && metres > tod) {
      const double hours = nav::hoursToFly(backward, request.descent->tasKnots,
                                           (total - metres) / nav::kMetresPerNauticalMile);
      return std::min(
          last, request.arrivalFeet + (last - request.arrivalFeet) * hours / descentHours(last));
    }
    for (const Step& step : steps) {
      if (metres <= step.start || metres >= step.end) continue;
      const bool climb = step.phase == Phase::climb;
      const double tas = (climb ? request.climb : request.descent)->tasKnots;
      const double hours = nav::hoursToFly(
          step.stretches, tas,
          (climb ? metres - step.start : step.end - metres) / nav::kMetresPerNauticalMile);
      const double share = std::min(1.0, hours / step.hours);
      return climb ? step.fromFeet + (step.toFeet - step.fromFeet) * share
                   : step.toFeet + (step.fromFeet - step.toFeet) * share;
    }
    return levelAt(metres);
  }
};

// The legs cut at `toc`, `tod` and the steps' ends (metres from the
// start), each piece with its phase and the altitudes at its ends.
std::vector<RouteRow> cutRows(const std::vector<RouteRow>& legs, double toc, double tod,
                              const Climbs& climbs, nav::LegPath path) {
  const double total = lengthOf(legs);
  std::vector<std::pair<double, std::string>> named{{toc, table::topName(Phase::climb)},
                                                    {tod, table::topName(Phase::descent)}};
  for (const Step& step : climbs.steps) {
    named.emplace_back(step.phase == Phase::climb ? step.end : step.start, step.top);
  }
  std::sort(named.begin(), named.end());
  std::vector<RouteRow> rows;
  double legStart = 0;
  for (const RouteRow& leg : legs) {
    const double legEnd = legStart + leg.metres;
    std::vector<double> cuts{legStart};
    for (const auto& [cut, name] : named) {
      if (cut > cuts.back() + kShortestPieceMetres && cut < legEnd - kShortestPieceMetres) {
        cuts.push_back(cut);
      }
    }
    cuts.push_back(legEnd);
    const auto nameAt = [&](double at, const std::string& legName) {
      if (at == legStart || at == legEnd) return legName;
      for (const auto& [cut, name] : named) {
        if (cut == at) return name;
      }
      return legName;
    };
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double a = cuts[k], b = cuts[k + 1];
      RouteRow row = leg;
      row.from = nameAt(a, leg.from);
      row.to = nameAt(b, leg.to);
      if (a != legStart) row.start = geodesy::pointAlong(leg.start, leg.end, path, a - legStart);
      if (b != legEnd) row.end = geodesy::pointAlong(leg.start, leg.end, path, b - legStart);
      if (a != legStart && path == nav::LegPath::greatCircle) {
        row.course = geodesy::measureLeg(row.start, leg.end, path).course;
      }
      row.metres = b - a;
      const double middle = (a + b) / 2;
      row.phase = middle < toc ? Phase::climb : middle > tod ? Phase::descent : Phase::cruise;
      for (const Step& step : climbs.steps) {
        if (middle > step.start && middle < step.end) row.phase = step.phase;
      }
      row.startFeet = rows.empty() ? (climbs.request.climb ? climbs.request.departureFeet
                                                           : climbs.request.cruiseFeet)
                                   : rows.back().endFeet;
      row.endFeet = climbs.altitudeAt(b, toc, tod, total);
      if (b == toc) row.endFeet = climbs.request.cruiseFeet;
      for (const Step& step : climbs.steps) {
        if (b == step.end) row.endFeet = step.toFeet;
        if (b == step.start) row.endFeet = step.fromFeet;
      }
      rows.push_back(row);
    }
    legStart = legEnd;
  }
  if (climbs.request.descent && !rows.empty()) rows.back().endFeet = climbs.request.arrivalFeet;
  return rows;
}

// The route's stretches from `metres` on (`backward`: before `metres`,
// nearest first), over rows cut at it.
std::vector<nav::RouteStretch> stretchesFrom(const std::vector<RouteRow>& rows, double metres,
                                             bool backward) {
  std::vector<RouteRow> part;
  double at = 0;
  for (const RouteRow& row : rows) {
    const bool after = at >= metres - kShortestPieceMetres;
    if (after != backward) part.push_back(row);
    at += row.metres;
  }
  return stretchesOf(part, backward);
}

// Where the level change is flown: from its waypoint for a climb, to it
// for a descent, within the leg it falls on; or why it cannot be.  `clear`
// is where what comes before it ends (the climb, or the change before):
// the level a refusal offers leaves a descent clear of it.
text::Result<Step> placeStep(const LevelChange& change, double fromFeet,
                             const std::vector<RouteRow>& legs, const std::vector<RouteRow>& rows,
                             const ProfileRequest& request, int number, double clear) {
  double at = 0;
  for (std::size_t i = 0; i < change.leg && i < legs.size(); ++i) at += legs[i].metres;
  const bool climb = change.feet > fromFeet;
  const std::optional<VerticalSpeeds>& speeds = climb ? request.climb : request.descent;
  if (!speeds) {
    return text::Failure{
        "the change to " + feetText(change.feet) + " at " + change.waypoint + " " +
        (climb ? "climbs: give --climb or --aircraft" : "descends: give --descent or --aircraft")};
  }
  Step step{at,
            at,
            fromFeet,
            change.feet,
            climb ? Phase::climb : Phase::descent,
            table::topName(climb ? Phase::climb : Phase::descent, static_cast<std::size_t>(number)),
            stretchesFrom(rows, at, !climb),
            0};
  // The leg the change is flown in: the one from the waypoint for a climb,
  // the one to it for a descent.
  const double room = climb ? legs[change.leg].metres : legs[change.leg - 1].metres;
  const auto reach = [&](double feet) {
    return nav::distanceFlown(step.stretches, speeds->tasKnots,
                              nav::verticalHours(fromFeet, feet, speeds->feetPerMinute));
  };
  // Whether the change to `feet` takes at most `metres`.
  const auto within = [&](double metres, double feet) {
    const nav::Reach r = reach(feet);
    return r.reached && r.distance * nav::kMetresPerNauticalMile <= metres;
  };
  if (!within(room - kShortestPieceMetres, change.feet)) {
    // The farthest level in 100 ft that fits, by bisection; a descent's
    // also begins no sooner than what comes before it ends allows, so
    // that the offer, followed, is taken.
    const double most =
        climb ? room - kShortestPieceMetres
              : std::min(room - kShortestPieceMetres, at - clear + kShortestPieceMetres);
    const double low =
        highestFitting(0, std::floor(std::fabs(change.feet - fromFeet) / 100),
                       [&](double k) { return within(most, fromFeet + (climb ? 100 : -100) * k); });
    const double best = fromFeet + (climb ? 100 : -100) * low;
    return text::Failure{std::string("the leg ") + (climb ? "from " : "to ") + change.waypoint +
                         " is too short to " + (climb ? "climb" : "descend") + " to " +
                         feetText(change.feet) +
                         (low == 0 ? ": no change of level fits"
                                   : ": at most " + feetText(best) + " fits (" + change.waypoint +
                                         ":" + std::to_string(std::llround(best)) + ")")};
  }
  const nav::Reach r = reach(change.feet);
  step.hours = nav::verticalHours(fromFeet, change.feet, speeds->feetPerMinute);
  if (climb) {
    step.end = at + r.distance * nav::kMetresPerNauticalMile;
  } else {
    step.start = at - r.distance * nav::kMetresPerNauticalMile;
  }
  return step;
}

// The level the descent starts from: the last change's, else the cruise.
double lastLevel(const ProfileRequest& request) {
  return request.changes.empty() ? request.cruiseFeet : request.changes.back().feet;
}

// Why a route with no level changes is too short for its climb and
// descent: with the highest multiple of 100 ft below the cruise altitude,
// and not below a field, that fits, where one does.
std::string tooShort(const ProfileRequest& request, const Climbs& climbs, double totalNm) {
  const double cruise = request.cruiseFeet;
  const std::string what = request.climb && request.descent
                               ? "climb to " + feetText(cruise) + " and descend"
                           : request.climb ? "climb to " + feetText(cruise)
                                           : "descend from " + feetText(cruise);
  // The climb and descent grow with the altitude, so a bisection finds it.
  const double floor = std::max(request.climb ? request.departureFeet : kLowestFeet,
                                request.descent ? request.arrivalFeet : kLowestFeet);
  const double lowest = std::ceil(floor / 100), highest = std::ceil(cruise / 100) - 1;
  const auto fitsAt = [&](double hundreds) {
    return climbs.needed(hundreds * 100, hundreds * 100).fits(totalNm);
  };
  if (!(lowest <= highest) || !fitsAt(lowest)) {
    return "the route is too short to " + what + " at any altitude";
  }
  const double low = highestFitting(lowest, highest, fitsAt);
  return "the route is too short to " + what + ": at most " + feetText(low * 100) + " fits (" +
         std::string(request.altitudeOption) + " " + std::to_string(std::llround(low * 100)) + ")";
}

// The changes of level, each within its leg, in order and clear of the
// climb, the descent and one another, placed into `climbs`; or why one
// cannot be.
text::Result<void> placeSteps(const std::vector<RouteRow>& legs, const ProfileRequest& request,
                              const std::vector<RouteRow>& rows, const Tops& tops, Climbs& climbs) {
  const double cruise = request.cruiseFeet;
  double level = cruise;
  int climbsSeen = 1, descentsSeen = 1;
  double clear = request.climb ? tops.toc : 0;
  for (const LevelChange& change : request.changes) {
    if (change.feet == level) continue;
    const bool up = change.feet > level;
    auto placed =
        placeStep(change, level, legs, rows, request, up ? ++climbsSeen : ++descentsSeen, clear);
    if (!placed) return placed.error();
    Step& step = *placed;
    if (step.start < clear - kShortestPieceMetres) {
      return text::Failure{"the change to " + feetText(change.feet) + " at " + change.waypoint +
                           " begins before the " +
                           (climbs.steps.empty() ? std::string("climb to ") + feetText(cruise)
                                                 : std::string("change before it")) +
                           " ends: put it at a later waypoint"};
    }
    clear = step.end;
    level = change.feet;
    climbs.steps.push_back(std::move(step));
  }
  if (request.descent && !climbs.steps.empty() && clear > tops.tod + kShortestPieceMetres) {
    return text::Failure{"the descent from " + feetText(lastLevel(request)) +
                         " begins before the change at " + request.changes.back().waypoint +
                         " ends: put it at an earlier waypoint"};
  }
  return {};
}

}  // namespace

text::Result<void> checkProfile(const ProfileRequest& request) {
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
  for (const LevelChange& change : request.changes) {
    if (!(change.feet >= kLowestFeet && change.feet <= kHighestFeet)) {
      return fail("the level at " + change.waypoint + ", " +
                  std::string(text::shortest(static_cast<float>(change.feet)).view()) +
                  " ft, is outside -2,000 to 100,000 ft");
    }
  }
  const double last = lastLevel(request);
  if (request.descent && request.arrivalFeet > last) {
    return fail("the destination, at " + feetText(request.arrivalFeet) +
                ", is above the cruise altitude, " + feetText(last));
  }
  return {};
}

text::Result<ProfileRound> placeRound(const std::vector<RouteRow>& legs,
                                      const ProfileRequest& request,
                                      const std::vector<RouteRow>& rows, const Tops& before) {
  const auto fail = [&](const std::string& message) {
    return text::Failure{std::string(request.routeName) + ": " + message};
  };
  const double cruise = request.cruiseFeet;
  const double last = lastLevel(request);
  const double total = lengthOf(legs);
  const double totalNm = total / nav::kMetresPerNauticalMile;
  Climbs climbs{request, stretchesOf(rows, false), stretchesOf(rows, true)};
  const Needed needed = climbs.needed(cruise, last);
  if (!needed.fits(totalNm) && !request.changes.empty()) {
    return fail("the route is too short to climb to " + feetText(cruise) + " and descend from " +
                feetText(last));
  }
  if (!needed.fits(totalNm)) return fail(tooShort(request, climbs, totalNm));
  ProfileRound round;
  Tops& tops = round.tops;
  tops.toc = needed.climb.distance * nav::kMetresPerNauticalMile;
  tops.tod = total - needed.descent.distance * nav::kMetresPerNauticalMile;
  double moved = std::max(std::fabs(tops.toc - before.toc), std::fabs(tops.tod - before.tod)) /
                 nav::kMetresPerNauticalMile;
  if (auto placed = placeSteps(legs, request, rows, tops, climbs); !placed) {
    return fail(placed.error().message);
  }
  for (std::size_t k = 0; k < climbs.steps.size(); ++k) {
    const Step& step = climbs.steps[k];
    const double top = step.phase == Phase::climb ? step.end : step.start;
    tops.steps.push_back(top);
    moved = std::max(moved, k < before.steps.size()
                                ? std::fabs(top - before.steps[k]) / nav::kMetresPerNauticalMile
                                : kSettledNm * 2);
  }
  const auto unflyable = [&](const nav::Reach& reach, bool backward, const char* phase) {
    if (!reach.unflyable) return;
    const std::size_t n = rows.size();
    const RouteRow& row = rows[backward ? n - 1 - *reach.unflyable : *reach.unflyable];
    round.notes.push_back("the " + std::string(phase) + " from " + row.from + " to " + row.to +
                          " cannot be flown against its wind; its time there is taken as in "
                          "still air");
  };
  unflyable(needed.climb, false, "climb");
  unflyable(needed.descent, true, "descent");
  round.rows = cutRows(legs, tops.toc, tops.tod, climbs, request.path);
  round.movedNm = moved;
  return round;
}

bool settled(const ProfileRound& round) { return round.movedNm < kSettledNm; }

std::string unsettledNote(const ProfileRound& round) {
  char text[160];
  std::snprintf(text, sizeof text,
                "the top of climb and descent did not settle in %d rounds (the last moved "
                "them %.3f nm); the last is used",
                kMostRounds, round.movedNm);
  return text;
}

}  // namespace vantorel::profile
