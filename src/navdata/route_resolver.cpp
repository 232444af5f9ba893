#include "navdata/route_resolver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "navdata/airway_graph.hpp"
#include "text/quote.hpp"

namespace vantorel::navdata {
namespace {

// Namesakes nearer than this to the point chosen are named in a note.
constexpr double kNamesakesNamedNm = 500;
constexpr std::string_view kWhere = "route text: ";

std::string tokenName(const RouteToken& token) {
  return "token " + std::to_string(token.number) + " " + text::quoted(token.text);
}

std::string nearList(const Wanted& wanted, const RouteToken& token) {
  const std::vector<std::string> near = wanted.near(token.ident);
  if (near.empty()) return {};
  std::string list = " (near: ";
  for (std::size_t k = 0; k < near.size(); ++k) list.append(k == 0 ? "" : ", ").append(near[k]);
  return list + ")";
}

// "the VOR of region ED": how a note tells namesakes apart.
std::string described(const NavPoint& point) {
  std::string words = "the " + std::string(kindName(point.kind));
  if (!point.region.empty()) words.append(" of region ").append(point.region);
  return words;
}

std::string miles(double nm) { return std::to_string(std::lround(nm)) + " nm"; }

RoutePoint routePoint(const NavPoint& point, std::string airway = {}) {
  return {point.ident,
          point.kind,
          point.region,
          point.place,
          point.kind == PointKind::airport ? point.elevationFeet : std::nullopt,
          std::move(airway)};
}

class Resolver {
 public:
  Resolver(const FoundData& data, const Wanted& wanted) : data_(data), wanted_(wanted) {}

  text::Result<ResolvedRoute> resolve(const std::vector<RouteToken>& tokens);

 private:
  // The points named `ident`: airports first, or fixes and navaids first.
  std::vector<const NavPoint*> named(std::string_view ident, bool airportsFirst) const;
  bool isAirway(std::string_view name) const;
  // The point a node of an airway stands for.
  std::optional<RoutePoint> nodePoint(const AirwayEnd& end, const std::string& airway) const;
  // The candidate nearest `reference`, with a note when others are near.
  const NavPoint* choose(const std::vector<const NavPoint*>& candidates, const RouteToken& token,
                         std::optional<nav::GeoPoint> reference, std::string_view referenceName);
  text::Result<void> flyAirway(const RouteToken& airway, const RouteToken& exit);
  // Whether token k names an airway: between two others, not a position,
  // an airway of the data.
  bool isAirwayAt(const std::vector<RouteToken>& tokens, std::size_t k) const;
  // Of the candidates before an airway, those on it; all when none is.
  std::vector<const NavPoint*> onAirwayFirst(const std::vector<const NavPoint*>& candidates,
                                             std::string_view airway) const;
  // What a point is chosen nearest to, and how a note names it.
  struct Reference {
    std::optional<nav::GeoPoint> place;
    std::string name;
  };
  // For the first point among several candidates: the place of the next
  // point nearest any of them; none for one candidate or no next point.
  Reference nextPointNearest(const std::vector<RouteToken>& tokens, std::size_t k,
                             const std::vector<const NavPoint*>& candidates) const;

  const FoundData& data_;
  const Wanted& wanted_;
  ResolvedRoute route_;
};

std::vector<const NavPoint*> Resolver::named(std::string_view ident, bool airportsFirst) const {
  std::vector<const NavPoint*> airports, others;
  for (const NavPoint& point : data_.airports) {
    if (point.ident == ident) airports.push_back(&point);
  }
  for (const NavPoint& point : data_.fixes) {
    if (point.ident == ident) others.push_back(&point);
  }
  for (const NavPoint& point : data_.navaids) {
    if (point.ident != ident) continue;
    // A DME at its VOR's place is the VOR.
    const bool atVor =
        point.kind == PointKind::dme &&
        std::any_of(data_.navaids.begin(), data_.navaids.end(), [&](const NavPoint& vor) {
          return vor.kind == PointKind::vor && vor.ident == ident && vor.region == point.region &&
                 nmBetween(vor.place, point.place) < kSamePointNm;
        });
    if (!atVor) others.push_back(&point);
  }
  if (airportsFirst) return airports.empty() ? others : airports;
  return others.empty() ? airports : others;
}

bool Resolver::isAirway(std::string_view name) const {
  return std::any_of(data_.segments.begin(), data_.segments.end(),
                     [&](const AirwaySegment& segment) { return segment.airway == name; });
}

std::optional<RoutePoint> Resolver::nodePoint(const AirwayEnd& end,
                                              const std::string& airway) const {
  if (end.place) return RoutePoint{end.ident, {}, {}, *end.place, {}, airway};
  const auto matches = [&](const NavPoint& point) {
    return point.ident == end.ident && point.region == end.region && point.kind == end.kind;
  };
  for (const std::vector<NavPoint>* points : {&data_.fixes, &data_.navaids}) {
    const auto found = std::find_if(points->begin(), points->end(), matches);
    if (found != points->end()) return routePoint(*found, airway);
  }
  return std::nullopt;
}

const NavPoint* Resolver::choose(const std::vector<const NavPoint*>& candidates,
                                 const RouteToken& token, std::optional<nav::GeoPoint> reference,
                                 std::string_view referenceName) {
  if (candidates.size() == 1 || !reference) return candidates.front();
  const NavPoint* best = nullptr;
  double bestNm = std::numeric_limits<double>::infinity();
  for (const NavPoint* candidate : candidates) {
    const double nm = nmBetween(*reference, candidate->place);
    if (nm < bestNm) {
      best = candidate;
      bestNm = nm;
    }
  }
  std::string others;
  std::size_t near = 0;
  for (const NavPoint* candidate : candidates) {
    if (candidate == best) continue;
    const double nm = nmBetween(*reference, candidate->place);
    if (nm <= kNamesakesNamedNm) {
      others.append(others.empty() ? "" : "; ").append(described(*candidate)).append(", ");
      others.append(miles(nm));
      ++near;
    }
  }
  if (near != 0) {
    route_.notes.push_back(std::string(kWhere) + tokenName(token) + " is taken as " +
                           described(*best) + ", " + miles(bestNm) + " from " +
                           std::string(referenceName) + "; " +
                           (near == 1 ? "the other " : "the others ") + token.ident + " within " +
                           miles(kNamesakesNamedNm) + ": " + others);
  }
  return best;
}

text::Result<void> Resolver::flyAirway(const RouteToken& airway, const RouteToken& exit) {
  const RoutePoint& entry = route_.points.back();
  const AirwayGraph graph = airwayGraph(data_.segments, airway.ident);
  std::optional<std::size_t> start;
  const AirwayEnd entered{entry.ident, entry.region, entry.kind, entry.place};
  for (std::size_t k = 0; k < graph.nodes.size(); ++k) {
    if (sameEnd(graph.nodes[k], entered)) start = k;
  }
  const std::string airwayName =
      "airway " + text::quoted(airway.text) + " (token " + std::to_string(airway.number) + ")";
  if (!start) {
    return text::Failure{std::string(kWhere) + airwayName + " does not pass through " +
                         entry.ident};
  }
  std::vector<std::size_t> path = pathTo(graph.next, *start, exit.ident, graph.nodes);
  if (path.empty()) {
    std::string why = std::string(kWhere) + airwayName + " does not lead from " + entry.ident +
                      " to " + text::quoted(exit.text);
    if (!pathTo(graph.anyWay, *start, exit.ident, graph.nodes).empty()) {
      why += ": its segments between them are one-way, the other way";
    } else {
      why += nearList(wanted_, exit);
    }
    return text::Failure{why};
  }
  for (std::size_t k = 1; k < path.size(); ++k) {
    const AirwayEnd& node = graph.nodes[path[k]];
    std::optional<RoutePoint> point = nodePoint(node, airway.ident);
    if (!point) {
      return text::Failure{std::string(kWhere) + "the navigation data's " + airwayName + " names " +
                           node.ident + " of region " + node.region +
                           ", which its fix and navaid files lack"};
    }
    route_.points.push_back(std::move(*point));
  }
  return {};
}

text::Result<ResolvedRoute> Resolver::resolve(const std::vector<RouteToken>& tokens) {
  if (tokens.empty()) return text::Failure{std::string(kWhere) + "names no point"};
  const std::size_t last = tokens.size() - 1;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const RouteToken& token = tokens[k];
    if (isAirwayAt(tokens, k)) {
      if (isAirwayAt(tokens, k + 1)) {
        return text::Failure{std::string(kWhere) + tokenName(tokens[k + 1]) + " follows airway " +
                             token.ident + ": an airway leads to a point, named after it"};
      }
      if (auto flown = flyAirway(token, tokens[k + 1]); !flown) return flown.error();
      ++k;  // the exit point is placed
      continue;
    }
    if (token.position) {
      route_.points.push_back({token.text, {}, {}, *token.position, {}, {}});
      continue;
    }
    std::vector<const NavPoint*> candidates = named(token.ident, k == 0 || k == last);
    if (candidates.empty()) {
      const bool mayBeAirway = k > 0 && k < last;
      return text::Failure{std::string(kWhere) + tokenName(token) +
                           (mayBeAirway ? " is neither an airway nor a point" : " is not a point") +
                           " in the navigation data" + nearList(wanted_, token)};
    }
    if (isAirwayAt(tokens, k + 1)) candidates = onAirwayFirst(candidates, tokens[k + 1].ident);
    const Reference reference =
        route_.points.empty() ? nextPointNearest(tokens, k, candidates)
                              : Reference{route_.points.back().place, route_.points.back().ident};
    route_.points.push_back(
        routePoint(*choose(candidates, token, reference.place, reference.name)));
  }
  return std::move(route_);
}

bool Resolver::isAirwayAt(const std::vector<RouteToken>& tokens, std::size_t k) const {
  return k > 0 && k + 1 < tokens.size() && !tokens[k].position && isAirway(tokens[k].ident);
}

std::vector<const NavPoint*> Resolver::onAirwayFirst(const std::vector<const NavPoint*>& candidates,
                                                     std::string_view airway) const {
  const AirwayGraph graph = airwayGraph(data_.segments, airway);
  std::vector<const NavPoint*> onAirway;
  for (const NavPoint* candidate : candidates) {
    const AirwayEnd point{candidate->ident, candidate->region, candidate->kind, candidate->place};
    if (std::any_of(graph.nodes.begin(), graph.nodes.end(),
                    [&](const AirwayEnd& node) { return sameEnd(node, point); })) {
      onAirway.push_back(candidate);
    }
  }
  return onAirway.empty() ? candidates : onAirway;
}

Resolver::Reference Resolver::nextPointNearest(
    const std::vector<RouteToken>& tokens, std::size_t k,
    const std::vector<const NavPoint*>& candidates) const {
  Reference reference;
  if (candidates.size() < 2) return reference;
  std::size_t next = k + 1;
  while (next < tokens.size() && isAirwayAt(tokens, next)) ++next;
  if (next == tokens.size()) return reference;
  std::vector<nav::GeoPoint> places;
  if (tokens[next].position) {
    places.push_back(*tokens[next].position);
  } else {
    for (const NavPoint* p : named(tokens[next].ident, next + 1 == tokens.size())) {
      places.push_back(p->place);
    }
  }
  double bestNm = std::numeric_limits<double>::infinity();
  for (const NavPoint* candidate : candidates) {
    for (const nav::GeoPoint& place : places) {
      const double nm = nmBetween(candidate->place, place);
      if (nm < bestNm) {
        bestNm = nm;
        reference = {place, tokens[next].ident};
      }
    }
  }
  return reference;
}

}  // namespace

text::Result<ResolvedRoute> resolveRoute(const std::vector<RouteToken>& tokens,
                                         const FoundData& data, const Wanted& wanted) {
  return Resolver(data, wanted).resolve(tokens);
}

}  // namespace vantorel::navdata
