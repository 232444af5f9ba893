/*
 * Turns route text, or a plan with some points given by ident alone, into points with positions.
 * typedPoints and placedPoints each make route tokens and hand them to resolved, which reads the
 * data files, resolves the tokens and joins the notes of both steps. typedPoints then builds new
 * waypoints from the answer, while placedPoints fills the gaps in the plan's own. Both fail early,
 * before any reading, when a point needs data and no folder is given.
 */
#include "flight/data_points.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "navdata/navigation_data.hpp"
#include "text/characters.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"

namespace vantorel::flight {
namespace {

// A navaid's frequency as pilots read it: an NDB's in kHz ("370"), a
// VOR's or a DME's in MHz with two decimals ("114.50").
std::string frequencyText(double frequency, std::optional<navdata::PointKind> kind) {
  // A point of unknown kind is written as MHz too.
  if (kind == navdata::PointKind::ndb) return std::string(text::shortest(frequency).view());
  return std::string(text::fixed(static_cast<float>(frequency), 2).view());
}

// Whether the tokens are positions alone, which need no data.
bool positionsAlone(const std::vector<navdata::RouteToken>& tokens) {
  // True for no tokens at all, so an empty route asks for no data.
  return std::all_of(tokens.begin(), tokens.end(),
                     [](const navdata::RouteToken& t) { return t.position.has_value(); });
}

// The tokens resolved against the data of `navdataFolders` (or none, for
// positions alone), with the notes of the reading first.
text::Result<navdata::ResolvedRoute> resolved(const std::vector<navdata::RouteToken>& tokens,
                                              const std::vector<std::string>& navdataFolders,
                                              const navdata::ResolveOptions& options) {
  // Left unset for positions alone, which is what the reading and the second attempt below go by;
  // an empty list would still count as data.
  std::optional<std::vector<navdata::DataFiles>> files;
  if (!positionsAlone(tokens)) {
    files.emplace();
    for (const std::string& folder : navdataFolders) {
      auto found = navdata::findDataFiles(folder);
      if (!found) return found.error();
      files->push_back(*std::move(found));
    }
  }
  // Without files it gives empty data, so that positions go through the same resolver as idents.
  const auto read = [&](navdata::Wanted& wanted) -> text::Result<navdata::FoundData> {
    if (!files) return navdata::FoundData{};
    return navdata::readNavigationData(*files, wanted);
  };
  // The resolver gets the same Wanted the reading was given, here and in the second attempt.
  navdata::Wanted wanted = navdata::wantedBy(tokens);
  auto found = read(wanted);
  if (!found) return found.error();
  auto route = navdata::resolveRoute(tokens, *found, wanted, options);
  if (!route && files) {
    // A route that does not resolve: the files read again, for the near
    // idents its message names.
    navdata::Wanted near = navdata::wantedBy(tokens);
    near.lookForNearIdents();
    auto again = read(near);
    if (!again) return again.error();
    route = navdata::resolveRoute(tokens, *again, near, options);
  }
  // After a second attempt this is its error, the one that can name the near idents.
  if (!route) return route.error();
  // Only the first reading's notes are taken, as the second goes over the same files.
  route->notes.insert(route->notes.begin(), found->notes.begin(), found->notes.end());
  return route;
}

void addFrequency(route::Waypoint& point, const navdata::RoutePoint& found) {
  if (found.frequency)
    point.carried.emplace_back("freq", frequencyText(*found.frequency, found.kind));
}

}  // namespace

text::Result<DataPoints> typedPoints(const std::string& text,
                                     const std::vector<std::string>& navdataFolders,
                                     bool allowLongLegs, const std::string& where,
                                     std::string_view option) {
  const navdata::FiledRoute filed = navdata::readRouteText(text, where);
  const std::vector<navdata::RouteToken>& tokens = filed.tokens;
  if (!positionsAlone(tokens) && navdataFolders.empty()) {
    return text::Failure{std::string(option) +
                             " names points of the navigation data: give --navdata DIR or set "
                             "VANTOREL_NAVDATA",
                         text::kUsageError};
  }
  auto route = resolved(tokens, navdataFolders, {allowLongLegs, where});
  if (!route) return route.error();
  DataPoints found{{}, filed.notes};
  found.notes.insert(found.notes.end(), route->notes.begin(), route->notes.end());
  for (navdata::RoutePoint& point : route->points) {
    // Points are numbered from 1: the size is read before the new point is in.
    found.points.push_back({std::move(point.ident), point.place, 0, found.points.size() + 1,
                            std::nullopt, point.elevationFeet, point.kind, std::move(point.region),
                            std::move(point.airway)});
    // The frequency and kind can still be read here: only the ident, region and airway were moved
    // out.
    addFrequency(found.points.back(), point);
  }
  if (filed.cruise) {
    found.tas = filed.cruise->tas;
    found.cruiseFeet = filed.cruise->feet;
    // The group's altitude is taken all the same; only the TAS stays empty.
    if (found.tas.empty() && filed.cruise->group.starts_with('M')) {
      found.notes.push_back(where + ": " + text::quoted(filed.cruise->group) +
                            ": a Mach number is no TAS; give --tas");
    }
  }
  // `token` is an index into `tokens`, while the notes show the token's own number.
  for (const auto& [token, group] : filed.changes) {
    const navdata::RouteToken& at = tokens[token];
    if (group.feet) {
      found.steps.push_back({at.position ? at.text : at.ident, static_cast<float>(*group.feet)});
    }
    // Needs the first group's TAS set above. With a cruise of 120 kt, a later 120 kt passes
    // without a note and 130 kt gets one; without a cruise TAS, any speed given gets one.
    if (!group.tas.empty() && group.tas != found.tas) {
      found.notes.push_back(where + ": token " + std::to_string(at.number) + " " +
                            text::quoted(at.text + "/" + group.group) +
                            ": its level is taken; the TAS is the first group's for every leg");
    }
  }
  return found;
}

text::Result<DataPoints> placedPoints(std::vector<route::Waypoint> points,
                                      const std::vector<std::string>& navdataFolders,
                                      bool allowLongLegs, const std::string& file) {
  const auto unplaced = std::find_if(points.begin(), points.end(),
                                     [](const route::Waypoint& p) { return !p.placed; });
  // A plan with every position goes back as it came: no data is read, so nothing such as an
  // elevation or frequency is added.
  if (unplaced == points.end()) return DataPoints{std::move(points), {}};
  // The message names the first point without a position, though others may lack one too.
  if (navdataFolders.empty()) {
    return text::Failure{text::located(
        file, unplaced->line,
        route::pointLabel(unplaced->number, unplaced->name) +
            " has no position: the plan leaves the positions to the simulator's database; give "
            "--navdata DIR (or set VANTOREL_NAVDATA) to place its points from the navigation "
            "data, or export the plan with coordinates, e.g. from Little Navmap")};
  }
  std::vector<navdata::RouteToken> tokens;
  // Points already placed go in as well, with their positions, so that tokens and points share one
  // index.
  for (const route::Waypoint& point : points) {
    navdata::RouteToken token{point.name, text::upperCase(point.name), point.number,
                              point.placed ? std::optional(point.place) : std::nullopt};
    token.namesPoint = true;
    token.region = point.region;
    token.kind = point.type;
    tokens.push_back(std::move(token));
  }
  auto route = resolved(tokens, navdataFolders, {allowLongLegs, file, "point"});
  if (!route) return route.error();
  for (std::size_t k = 0; k < points.size(); ++k) {
    route::Waypoint& point = points[k];
    // Relies on the resolver giving one point for each token, in order; the index is not checked.
    const navdata::RoutePoint& found = route->points[k];
    // A point the plan placed keeps its cells as they are, even where the data knows more.
    if (point.placed) continue;
    point.place = found.place;
    point.placed = true;
    // What the plan says of type, region and elevation stands; the data only fills what is
    // missing.
    if (!point.type) point.type = found.kind;
    if (point.region.empty()) point.region = found.region;
    if (!point.elevationFeet) point.elevationFeet = found.elevationFeet;
    addFrequency(point, found);
  }
  return DataPoints{std::move(points), std::move(route->notes)};
}

}  // namespace vantorel::flight
