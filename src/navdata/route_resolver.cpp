#include "navdata/route_resolver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "navdata/airway_graph.hpp"
#include "spatial/nearest_places.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::navdata {
namespace {

// Namesakes nearer than this to the point chosen are named in a note.
constexpr double kNamesakesNamedNm = 500;
// A namesake of another kind this near one of the preferred kind is the
// same place by another name: an airport's VOR, a fix at a field.
constexpr double kNamesakeOfNm = 30;
// An airway end of the oldest files is the namesake this near its place.
constexpr double kAirwayEndNm = 10;
// How many of an airway's points a message names.
constexpr std::size_t kAirwayPointsNamed = 3;
// Larger than any real distance, so the first finite one compared with it wins, and idents without
// a place sort last.
constexpr double kNowhere = std::numeric_limits<double>::infinity();

// "the VOR of region ED": how a note tells namesakes apart.
std::string described(const NavPoint& point) {
  std::string words = "the " + std::string(kindName(point.kind));
  if (!point.region.empty()) words.append(" of region ").append(point.region);
  return words;
}

std::string miles(double nm) { return text::groupedWhole(nm) + " nm"; }

// "50.05°N 151.03°E": where a point the pilot may not mean lies.
std::string placeText(nav::GeoPoint place) {
  // The sign leaves the number and picks the letter instead, so a latitude of -33.95 reads
  // 33.95°S; zero takes the positive letter.
  const auto angle = [](double degrees, char positive, char negative) {
    return std::string(text::fixed(static_cast<float>(std::fabs(degrees)), 2).view()) + "\u00B0" +
           (degrees < 0 ? negative : positive);
  };
  return angle(place.latitude, 'N', 'S') + " " + angle(place.longitude, 'E', 'W');
}

RoutePoint routePoint(const NavPoint& point, std::string airway = {}) {
  return {point.ident,
          point.kind,
          point.region,
          point.place,
          point.kind == PointKind::airport ? point.elevationFeet : std::nullopt,
          std::move(airway),
          point.frequency,
          point.fieldKind};
}

// How a note calls a field of OurAirports' type `kind`: "a closed airport".
std::string fieldKindText(std::string_view kind) {
  if (kind == "closed") return "a closed airport";
  if (kind == "balloonport") return "a balloon port";
  if (kind == "seaplane_base") return "a seaplane base";
  return "a " + std::string(kind);
}

// The airports of `points` by one of their codes (`code` of each).
using ByIdent = std::unordered_map<std::string_view, std::vector<const NavPoint*>>;
ByIdent byCode(const std::vector<NavPoint>& points, std::string NavPoint::*code) {
  ByIdent index;
  for (const NavPoint& point : points) {
    if (!(point.*code).empty()) index[point.*code].push_back(&point);
  }
  return index;
}

// Letters, then digits: the shape of an airway's name ("L50", "UM16").
bool airwayShaped(std::string_view ident) {
  std::size_t letters = 0;
  while (letters < ident.size() && ident[letters] >= 'A' && ident[letters] <= 'Z') ++letters;
  // Without the second test a name of letters alone would pass, since all_of is true for an empty
  // range. "UM16" stops at 2 letters with "16" left and matches; "DELTA" and "50N" both fail here.
  if (letters == 0 || letters == ident.size()) return false;
  return std::all_of(ident.begin() + static_cast<std::ptrdiff_t>(letters), ident.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// One way the route may run up to one of its points: the point, the
// airway's points before it when an airway leads there, and the length
// of the route up to it.
struct Option {
  RoutePoint point;
  const NavPoint* named = nullptr;  // the namesake taken, when the token named one
  // Only the points strictly between the stop before and `point`, so that joining the stops
  // repeats neither end.
  std::vector<RoutePoint> via;
  // Counted from the route's first point, along airways where they are flown; 0 at the first stop.
  double nm = 0;
  // An index into the options of the stop to the left; at the first stop it is never read.
  std::size_t before = 0;  // the option of the point before
};

// Up to this many pairs of two stops' options, or with no more than twice
// kTriedBefore options before, each is reached from every option before;
// beyond, from the kTriedBefore nearest it and the kTriedBefore shortest
// so far.  The world's data has a dozen namesakes at most; crafted data
// with thousands on two stops in a row stays near-linear.
constexpr std::size_t kPairsComparedAll = std::size_t{1} << 16;
constexpr std::size_t kTriedBefore = 16;

// Each option reached from the option `before` that makes the route up to
// it shortest: its length and that option.
void reach(const std::vector<Option>& before, std::vector<Option>& options) {
  const auto from = [&](Option& option, std::size_t b) {
    const double nm = before[b].nm + nmBetween(before[b].point.place, option.point.place);
    if (nm < option.nm) option.nm = nm, option.before = b;
  };
  if (before.size() * options.size() <= kPairsComparedAll || before.size() <= 2 * kTriedBefore) {
    for (Option& option : options) {
      option.nm = kNowhere;
      for (std::size_t b = 0; b < before.size(); ++b) from(option, b);
    }
    return;
  }
  std::vector<nav::GeoPoint> placed;
  placed.reserve(before.size());
  for (const Option& option : before) placed.push_back(option.point.place);
  const spatial::NearestPlaces nearest(placed);
  std::vector<std::size_t> shortest(before.size());
  for (std::size_t b = 0; b < before.size(); ++b) shortest[b] = b;
  const auto cut = shortest.begin() + static_cast<std::ptrdiff_t>(kTriedBefore);
  std::nth_element(shortest.begin(), cut, shortest.end(),
                   [&](std::size_t a, std::size_t b) { return before[a].nm < before[b].nm; });
  shortest.resize(kTriedBefore);
  for (Option& option : options) {
    option.nm = kNowhere;
    for (const std::size_t b : shortest) from(option, b);
    for (const std::size_t b : nearest.nearest(option.point.place, kTriedBefore)) from(option, b);
  }
}

// A point of the route as typed, with the ways it may be.
struct Stop {
  // Points into the caller's token list, which must stay in place while the route is resolved.
  const RouteToken* token;
  // Holds at least one option once the stop is in stops_: both builders fail otherwise, and later
  // steps dereference min_element's result without a test.
  std::vector<Option> options;
  // Counted after a plan's region and kind have narrowed them. It stays 0 for positions and airway
  // exits, which therefore get no namesake note.
  std::size_t candidates = 0;  // the namesakes the token named
};

// An airway with each of its points placed as the data defines it.
struct PlacedAirway {
  AirwayGraph graph;
  // Shares its index with graph.nodes; an entry is empty where the fix and navaid files hold no
  // such point.
  std::vector<std::optional<RoutePoint>> points;  // of graph.nodes
};

// The points of one kind by ident, in the data's order: a name is looked
// up among its namesakes alone, however many points the data holds.
ByIdent byIdent(const std::vector<NavPoint>& points) {
  ByIdent index;
  for (const NavPoint& point : points) index[point.ident].push_back(&point);
  return index;
}
const std::vector<const NavPoint*>& lookUp(const ByIdent& index, std::string_view ident) {
  static const std::vector<const NavPoint*> none;
  const auto found = index.find(ident);
  return found == index.end() ? none : found->second;
}

class Resolver {
 public:
  Resolver(const FoundData& data, const Wanted& wanted, const ResolveOptions& options)
      : data_(data),
        wanted_(wanted),
        where_(options.where + ": "),
        unit_(options.unit),
        airports_(byIdent(data.airports)),
        icaoCodes_(byCode(data.airports, &NavPoint::icaoCode)),
        gpsCodes_(byCode(data.airports, &NavPoint::gpsCode)),
        localCodes_(byCode(data.airports, &NavPoint::localCode)),
        fixes_(byIdent(data.fixes)),
        navaids_(byIdent(data.navaids)) {}

  text::Result<ResolvedRoute> resolve(const std::vector<RouteToken>& tokens, bool allowLongLegs);

 private:
  // How a message names a token: token 3 "ALPHA".
  std::string tokenName(const RouteToken& token) const {
    return unit_ + " " + std::to_string(token.number) + " " + text::quoted(token.text);
  }
  std::vector<const NavPoint*> named(std::string_view ident, bool airportsFirst) const;
  const std::vector<const NavPoint*>& airportsNamed(std::string_view ident) const;
  bool isAirway(std::string_view name) const;
  bool isAirwayAt(const std::vector<RouteToken>& tokens, std::size_t k) const;
  const PlacedAirway& placed(const std::string& airway);
  std::optional<RoutePoint> endPoint(const AirwayEnd& end, const std::string& airway) const;
  text::Result<Stop> directStop(const std::vector<RouteToken>& tokens, std::size_t k);
  text::Result<Stop> airwayStop(const RouteToken& airway, const RouteToken& exit);
  text::Failure notOnAirway(const RouteToken& token, nav::GeoPoint place, const RouteToken& airway,
                            const PlacedAirway& placed) const;
  std::string nearList(const RouteToken& token, std::optional<nav::GeoPoint> reference,
                       bool airportsFirst) const;
  std::optional<nav::GeoPoint> referenceFor(const std::vector<RouteToken>& tokens,
                                            std::size_t k) const;
  void noteNamesakes(const std::vector<std::size_t>& chosen);
  text::Result<void> checkLongLegs(const std::vector<std::size_t>& chosen) const;

  const FoundData& data_;
  const Wanted& wanted_;
  std::string where_, unit_;
  // The airports by ident, then by their ICAO, GPS and local codes: an
  // ident is looked for in each in turn, until one holds it.
  ByIdent airports_, icaoCodes_, gpsCodes_, localCodes_, fixes_, navaids_;
  // A map keeps its elements in place, so a reference from `placed` outlasts the adding of further
  // airways.
  std::map<std::string, PlacedAirway> airways_;
  std::vector<Stop> stops_;
  std::vector<std::string> notes_;
};

const std::vector<const NavPoint*>& Resolver::airportsNamed(std::string_view ident) const {
  for (const ByIdent* index : {&airports_, &icaoCodes_, &gpsCodes_, &localCodes_}) {
    const std::vector<const NavPoint*>& found = lookUp(*index, ident);
    if (!found.empty()) return found;
  }
  return lookUp(airports_, ident);
}

std::vector<const NavPoint*> Resolver::named(std::string_view ident, bool airportsFirst) const {
  std::vector<const NavPoint*> airports = airportsNamed(ident), others = lookUp(fixes_, ident);
  const std::vector<const NavPoint*>& navaids = lookUp(navaids_, ident);
  for (const NavPoint* point : navaids) {
    // A DME at its VOR's place is the VOR.
    const bool atVor = point->kind == PointKind::dme &&
                       std::any_of(navaids.begin(), navaids.end(), [&](const NavPoint* vor) {
                         return vor->kind == PointKind::vor && vor->region == point->region &&
                                nmBetween(vor->place, point->place) < kSamePointNm;
                       });
    if (!atVor) others.push_back(point);
  }
  std::vector<const NavPoint*> preferred = airportsFirst ? airports : others;
  const std::vector<const NavPoint*>& rest = airportsFirst ? others : airports;
  const std::size_t preferredCount = preferred.size();
  for (const NavPoint* point : rest) {
    const bool nearOne = std::any_of(
        preferred.begin(), preferred.begin() + static_cast<std::ptrdiff_t>(preferredCount),
        [&](const NavPoint* p) { return nmBetween(p->place, point->place) < kNamesakeOfNm; });
    if (!nearOne) preferred.push_back(point);
  }
  return preferred;
}

bool Resolver::isAirway(std::string_view name) const {
  return std::any_of(data_.segments.begin(), data_.segments.end(),
                     [&](const AirwaySegment& segment) { return segment.airway == name; });
}

// An airway needs a point on either side, so the first and last tokens never count as one, even if
// the data has an airway of that name. The index tests must come first, as they guard the reads of
// tokens[k].
bool Resolver::isAirwayAt(const std::vector<RouteToken>& tokens, std::size_t k) const {
  return k > 0 && k + 1 < tokens.size() && !tokens[k].position && !tokens[k].namesPoint &&
         isAirway(tokens[k].ident);
}

std::optional<RoutePoint> Resolver::endPoint(const AirwayEnd& end,
                                             const std::string& airway) const {
  const NavPoint* found = nullptr;
  if (end.place) {
    double nearest = kAirwayEndNm;
    for (const ByIdent* points : {&fixes_, &navaids_}) {
      for (const NavPoint* point : lookUp(*points, end.ident)) {
        if (point->kind == PointKind::dme) continue;
        const double nm = nmBetween(point->place, *end.place);
        if (nm < nearest) found = point, nearest = nm;
      }
    }
    if (!found) return RoutePoint{end.ident, {}, {}, *end.place, {}, airway};
  } else {
    const auto matches = [&](const NavPoint* point) {
      return point->region == end.region && point->kind == end.kind;
    };
    for (const ByIdent* points : {&fixes_, &navaids_}) {
      const std::vector<const NavPoint*>& namesakes = lookUp(*points, end.ident);
      const auto at = std::find_if(namesakes.begin(), namesakes.end(), matches);
      if (at != namesakes.end() && !found) found = *at;
    }
    if (!found) return std::nullopt;
  }
  return routePoint(*found, airway);
}

// Built at the first request and then kept, because placing each node searches all the fixes and
// navaids.
const PlacedAirway& Resolver::placed(const std::string& airway) {
  const auto known = airways_.find(airway);
  if (known != airways_.end()) return known->second;
  PlacedAirway placed{airwayGraph(data_.segments, airway), {}};
  // Unplaced nodes are pushed as empty entries too; skipping them would shift the indices that
  // pathTo's results rely on.
  for (const AirwayEnd& node : placed.graph.nodes) placed.points.push_back(endPoint(node, airway));
  return airways_.emplace(airway, std::move(placed)).first->second;
}

// Whether the route's point is the airway's point: the same ident, kind
// and place.
bool samePoint(const RoutePoint& a, const RoutePoint& b) {
  // The region is not compared; the distance is what tells namesakes of one kind apart.
  return a.ident == b.ident && a.kind == b.kind && nmBetween(a.place, b.place) < kSamePointNm;
}

text::Result<Stop> Resolver::directStop(const std::vector<RouteToken>& tokens, std::size_t k) {
  const RouteToken& token = tokens[k];
  const bool end = k == 0 || k + 1 == tokens.size();
  Stop stop{&token, {}, 0};
  if (token.position) {
    stop.options.push_back({{token.text, {}, {}, *token.position, {}, {}}, nullptr, {}, 0, 0});
  } else {
    std::vector<const NavPoint*> candidates = named(token.ident, end);
    // The region and kind a plan gives narrow the namesakes, where they match one.
    std::vector<const NavPoint*> hinted;
    for (const NavPoint* candidate : candidates) {
      if ((token.region.empty() || candidate->region.empty() ||
           candidate->region == token.region) &&
          (!token.kind || candidate->kind == *token.kind)) {
        hinted.push_back(candidate);
      }
    }
    if (!hinted.empty()) candidates = std::move(hinted);
    if (candidates.empty()) {
      return text::Failure{
          where_ + tokenName(token) +
          (end || token.namesPoint ? " is not a point" : " is neither an airway nor a point") +
          " in the navigation data" + nearList(token, referenceFor(tokens, k), end)};
    }
    stop.candidates = candidates.size();
    for (const NavPoint* candidate : candidates) {
      stop.options.push_back({routePoint(*candidate), candidate, {}, 0, 0});
    }
    if (!end && !token.namesPoint && airwayShaped(token.ident)) {
      notes_.push_back(where_ + tokenName(token) +
                       " is not an airway of the navigation data; it is taken as a point");
    }
  }
  if (!stops_.empty()) reach(stops_.back().options, stop.options);
  return stop;
}

text::Result<Stop> Resolver::airwayStop(const RouteToken& airway, const RouteToken& exit) {
  const PlacedAirway& way = placed(airway.ident);
  const Stop& entry = stops_.back();
  Stop stop{&exit, {}, 0};
  bool onAirway = false, oneWay = false;
  for (std::size_t b = 0; b < entry.options.size(); ++b) {
    const Option& from = entry.options[b];
    for (std::size_t start = 0; start < way.points.size(); ++start) {
      if (!way.points[start] || !samePoint(*way.points[start], from.point)) continue;
      onAirway = true;
      const std::vector<std::size_t> path =
          pathTo(way.graph.next, start, exit.ident, way.graph.nodes);
      if (path.empty()) {
        oneWay = oneWay || !pathTo(way.graph.anyWay, start, exit.ident, way.graph.nodes).empty();
        continue;
      }
      Option reached{{}, nullptr, {}, from.nm, b};
      std::optional<nav::GeoPoint> at = from.point.place;
      for (std::size_t k = 1; k < path.size(); ++k) {
        const AirwayEnd& node = way.graph.nodes[path[k]];
        const std::optional<RoutePoint>& point = way.points[path[k]];
        if (!point) {
          return text::Failure{
              where_ + "the navigation data's airway " + text::quoted(airway.text) + " (token " +
              std::to_string(airway.number) + ") names " + node.ident + " of region " +
              node.region + ", which its fix and navaid files lack"};
        }
        reached.nm += nmBetween(*at, point->place);
        at = point->place;
        reached.via.push_back(*point);
      }
      reached.point = reached.via.back();
      reached.via.pop_back();
      stop.options.push_back(std::move(reached));
    }
  }
  if (!stop.options.empty()) return stop;
  const std::string airwayName =
      "airway " + text::quoted(airway.text) + " (token " + std::to_string(airway.number) + ")";
  // The entry's option the route would take, for the message.
  const Option& best =
      *std::min_element(entry.options.begin(), entry.options.end(),
                        [](const Option& a, const Option& b) { return a.nm < b.nm; });
  if (!onAirway) return notOnAirway(*entry.token, best.point.place, airway, way);
  std::string why = where_ + airwayName + " does not lead from " + best.point.ident + " to " +
                    text::quoted(exit.text);
  if (oneWay) return text::Failure{why + ": its segments between them are one-way, the other way"};
  const std::vector<const NavPoint*> exits = named(exit.ident, false);
  // An exit that is on the airway is named as the point it does not lead
  // to ("CA CYC CA": from CA to CA), never as off it.
  const bool exitOnAirway = std::any_of(exits.begin(), exits.end(), [&](const NavPoint* e) {
    return std::any_of(way.points.begin(), way.points.end(), [&](const auto& point) {
      return point && samePoint(*point, routePoint(*e));
    });
  });
  if (exitOnAirway) return text::Failure{why};
  if (!exits.empty()) {
    const NavPoint* nearest =
        *std::min_element(exits.begin(), exits.end(), [&](const NavPoint* a, const NavPoint* b) {
          return nmBetween(a->place, best.point.place) < nmBetween(b->place, best.point.place);
        });
    return notOnAirway(exit, nearest->place, airway, way);
  }
  return text::Failure{why + nearList(exit, best.point.place, false)};
}

text::Failure Resolver::notOnAirway(const RouteToken& token, nav::GeoPoint place,
                                    const RouteToken& airway, const PlacedAirway& way) const {
  // The distance comes first in each pair, so a plain sort puts the nearest point in front and
  // lets the ident settle ties.
  std::vector<std::pair<double, std::string>> nearest;
  for (const std::optional<RoutePoint>& point : way.points) {
    if (point) nearest.emplace_back(nmBetween(point->place, place), point->ident);
  }
  std::sort(nearest.begin(), nearest.end());
  std::string message = where_ + tokenName(token) + " is not on airway " + airway.ident +
                        " (token " + std::to_string(airway.number) + ")";
  for (std::size_t k = 0; k < nearest.size() && k < kAirwayPointsNamed; ++k) {
    message.append(k == 0 ? "; its points nearest " + token.ident + ": " : ", ")
        .append(nearest[k].second + " " + miles(nearest[k].first));
  }
  return text::Failure{message};
}

// Gives `nearList` a place to measure from: the shortest option of the last stop, or, if the very
// first token fails, the first later token that has a place.
std::optional<nav::GeoPoint> Resolver::referenceFor(const std::vector<RouteToken>& tokens,
                                                    std::size_t k) const {
  if (!stops_.empty()) {
    const std::vector<Option>& options = stops_.back().options;
    return std::min_element(options.begin(), options.end(),
                            [](const Option& a, const Option& b) { return a.nm < b.nm; })
        ->point.place;
  }
  for (std::size_t next = k + 1; next < tokens.size(); ++next) {
    if (tokens[next].position) return tokens[next].position;
    // The same preference as `directStop` would use: airports first only for the last token.
    // Tokens that name no point are passed over.
    const std::vector<const NavPoint*> points =
        named(tokens[next].ident, next + 1 == tokens.size());
    if (!points.empty()) return points.front()->place;
  }
  return std::nullopt;
}

std::string Resolver::nearList(const RouteToken& token, std::optional<nav::GeoPoint> reference,
                               bool airportsFirst) const {
  // The data's idents one edit away: a slip of a finger first, then an
  // airport at the route's ends, then those nearest the route, then those
  // the data has no place for, in order.
  std::vector<std::tuple<bool, bool, double, std::string>> ranked;
  for (const std::string& ident : wanted_.near(token.ident)) {
    double nm = kNowhere;
    bool airport = false;
    for (const NavPoint* point : named(ident, airportsFirst)) {
      // Without a reference every placed ident gets 0, so these tie on distance and fall back to
      // the order of their names.
      const double d = reference ? nmBetween(*reference, point->place) : 0;
      if (d < nm) nm = d, airport = point->kind == PointKind::airport;
    }
    // Tuples compare from left to right and false sorts before true, so both tests are negated to
    // bring slips and airports forward. Away from the route's ends the second is false for all and
    // decides nothing.
    ranked.emplace_back(!text::slipOfAFinger(token.ident, ident), airportsFirst && !airport, nm,
                        ident);
  }
  if (ranked.empty()) return {};
  std::sort(ranked.begin(), ranked.end());
  std::string list = " (near: ";
  for (std::size_t k = 0; k < ranked.size() && k < Wanted::kNearShown; ++k) {
    list.append(k == 0 ? "" : ", ").append(std::get<3>(ranked[k]));
  }
  return list + ")";
}

// Needs the final choice, one option index per stop, because distances are measured from the
// neighbour actually taken.
void Resolver::noteNamesakes(const std::vector<std::size_t>& chosen) {
  // A lone point has no neighbour to measure from, and stops_[1] below would not exist.
  if (stops_.size() < 2) return;
  for (std::size_t s = 0; s < stops_.size(); ++s) {
    const Stop& stop = stops_[s];
    const Option& taken = stop.options[chosen[s]];
    if (stop.candidates < 2 || !taken.named) continue;
    // Named from the point before, or for the first from the next.
    const Option& neighbour =
        s == 0 ? stops_[1].options[chosen[1]] : stops_[s - 1].options[chosen[s - 1]];
    // When an airway leaves the first point, the next point flown is the first of `via`, not the
    // exit: for A along an airway through B and C to D, A's namesakes are measured from B.
    const RoutePoint& reference =
        s == 0 && !neighbour.via.empty() ? neighbour.via.front() : neighbour.point;
    const nav::GeoPoint from = reference.place;
    std::string others;
    std::size_t near = 0;
    for (const Option& option : stop.options) {
      if (option.named == taken.named || !option.named) continue;
      const double nm = nmBetween(from, option.point.place);
      // A namesake at exactly 500 nm is still named; when all the others lie farther off, no note
      // is written.
      if (nm > kNamesakesNamedNm) continue;
      others.append(others.empty() ? "" : "; ").append(described(*option.named)).append(", ");
      others.append(miles(nm));
      ++near;
    }
    if (near == 0) continue;
    notes_.push_back(where_ + tokenName(*stop.token) + " is taken as " + described(*taken.named) +
                     ", " + miles(nmBetween(from, taken.point.place)) + " from " + reference.ident +
                     "; " + (near == 1 ? "the other " : "the others ") + stop.token->ident +
                     " within " + miles(kNamesakesNamedNm) + ": " + others);
  }
}

// Reports the first leg that exceeds both limits. With the ends 200 nm apart, a direct leg of 350
// nm fails and one of 250 passes; with the ends 2000 nm apart, 900 passes too.
text::Result<void> Resolver::checkLongLegs(const std::vector<std::size_t>& chosen) const {
  const nav::GeoPoint first = stops_.front().options[chosen.front()].point.place;
  const nav::GeoPoint last = stops_.back().options[chosen.back()].point.place;
  const double ends = nmBetween(first, last);
  for (std::size_t s = 1; s < stops_.size(); ++s) {
    const Option& to = stops_[s].options[chosen[s]];
    if (!to.point.airway.empty()) continue;  // the airway's own legs
    const Option& from = stops_[s - 1].options[chosen[s - 1]];
    const double nm = nmBetween(from.point.place, to.point.place);
    // A route of just two points always passes, as its one leg is the distance between its ends.
    if (nm <= kLongLegNm || nm <= ends) continue;
    // The point the pilot may not mean: the leg's far end, unless that is
    // the route's last point.
    const bool blameFrom = s + 1 == stops_.size() && s > 1;
    const Stop& blamed = stops_[blameFrom ? s - 1 : s];
    const Option& taken = blameFrom ? from : to;
    const Option& other = blameFrom ? to : from;
    std::string what = taken.named ? described(*taken.named) : std::string("the position");
    return text::Failure{where_ + tokenName(*blamed.token) + " is taken as " + what + " at " +
                         placeText(taken.point.place) + ", " + miles(nm) +
                         (blameFrom ? " to " : " from ") + other.point.ident +
                         ", a leg longer than the " + miles(ends) +
                         " between the route's ends; give --allow-long-legs if it is meant"};
  }
  return {};
}

text::Result<ResolvedRoute> Resolver::resolve(const std::vector<RouteToken>& tokens,
                                              bool allowLongLegs) {
  if (tokens.empty()) return text::Failure{where_ + "names no point"};
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (isAirwayAt(tokens, k)) {
      if (isAirwayAt(tokens, k + 1)) {
        return text::Failure{where_ + tokenName(tokens[k + 1]) + " follows airway " +
                             tokens[k].ident + ": an airway leads to a point, named after it"};
      }
      auto stop = airwayStop(tokens[k], tokens[k + 1]);
      if (!stop) return stop.error();
      stops_.push_back(*std::move(stop));
      ++k;  // the exit point is placed
      continue;
    }
    auto stop = directStop(tokens, k);
    if (!stop) return stop.error();
    stops_.push_back(*std::move(stop));
  }
  // The shortest route, followed back from its last point.
  std::vector<std::size_t> chosen(stops_.size());
  const std::vector<Option>& last = stops_.back().options;
  chosen.back() = static_cast<std::size_t>(
      std::min_element(last.begin(), last.end(),
                       [](const Option& a, const Option& b) { return a.nm < b.nm; }) -
      last.begin());
  for (std::size_t s = stops_.size() - 1; s > 0; --s) {
    chosen[s - 1] = stops_[s].options[chosen[s]].before;
  }
  if (!allowLongLegs) {
    if (auto checked = checkLongLegs(chosen); !checked) return checked.error();
  }
  noteNamesakes(chosen);
  ResolvedRoute route;
  for (std::size_t s = 0; s < stops_.size(); ++s) {
    const Option& option = stops_[s].options[chosen[s]];
    route.points.insert(route.points.end(), option.via.begin(), option.via.end());
    route.points.push_back(option.point);
    // A field not open to aeroplanes is never taken without a word.
    if (const std::string& kind = option.point.fieldKind; !kind.empty()) {
      notes_.push_back(where_ + tokenName(*stops_[s].token) + " is taken as " + option.point.ident +
                       ", " + fieldKindText(kind) + " in OurAirports' data");
    }
  }
  route.notes = std::move(notes_);
  return route;
}

}  // namespace

text::Result<ResolvedRoute> resolveRoute(const std::vector<RouteToken>& tokens,
                                         const FoundData& data, const Wanted& wanted,
                                         const ResolveOptions& options) {
  // A new Resolver for each call, so no stops or notes carry over from another route.
  return Resolver(data, wanted, options).resolve(tokens, options.allowLongLegs);
}

}  // namespace vantorel::navdata
