/*
 * Reads a route from the text of a file whose format is found from its content. readRoute() tries
 * XML first, then the two kinds of plain text plan, and takes what is left as a CSV table. The XML
 * path decodes, parses and checks the nesting, then picks a reader by the root element. The GPX
 * and table readers gather each point as raw text with its line number and leave the checks to
 * checkedRoute(), while the Garmin reader checks its waypoint table first and then resolves the
 * route against it. Failures travel back as results, and the last step refuses a route of fewer
 * than two points.
 */
#include "route/route_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <pugixml.hpp>
#include <tuple>

#include "nav/atmosphere.hpp"
#include "route/route_reading.hpp"
#include "route/simulator_plans.hpp"
#include "table/csv.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/streams.hpp"
#include "text/utf8.hpp"

namespace vantorel::route {
namespace {

// The deepest nesting of elements, found without recursion.
class DepthCheck final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node&) override {
    // The root element has depth 0, so the limit itself is already one level too many. Text inside
    // an element is a node too and counts as a level.
    tooDeep = static_cast<std::size_t>(depth()) >= kMaxXmlDepth;
    // Returning false ends the walk at once, so `tooDeep` can't be reset by a later, shallower
    // node.
    return !tooDeep;
  }
  bool tooDeep = false;
};

// "1 "Morning", 2, 3 "Back"": a file's routes or tracks by number and name.
std::string listed(const std::vector<pugi::xml_node>& elements) {
  std::string list;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The numbers start at 1, as they are what the user passes back to choose an element.
    list.append(i == 0 ? "" : ", ").append(std::to_string(i + 1));
    const std::string name = childText(elements[i], "name");
    if (!name.empty()) list.append(" ").append(text::quoted(name));
  }
  return list;
}

std::string counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The refusal of a route or track chosen in a file that is not GPX.
text::Failure notGpx(const RouteChoice& choice) {
  return text::failureAt(
      0, std::string(choice.route ? choice.routeName : choice.trackName) + " is for GPX files");
}

// The one of `elements` that `chosen` names, or why there is none.
text::Result<pugi::xml_node> chosenOne(const std::vector<pugi::xml_node>& elements,
                                       std::optional<std::size_t> chosen, const char* what,
                                       std::string_view option) {
  // A lone element needs no choice; with several, the failure lists them instead of taking the
  // first.
  if (!chosen && elements.size() > 1) {
    return text::failureAt(0, "the file holds " + counted(elements.size(), what) + ": " +
                                  listed(elements) + "; choose one with " + std::string(option) +
                                  " N");
  }
  const std::size_t n = chosen.value_or(1);
  // An empty list is caught here as well, since the default of 1 is then above its size. The lower
  // bound keeps n - 1 from wrapping when 0 is asked for.
  if (n < 1 || n > elements.size()) {
    return text::failureAt(0, std::string(option) + " " + std::to_string(n) + ": the file holds " +
                                  counted(elements.size(), what));
  }
  return elements[n - 1];
}

Route gpxRoute(const pugi::xml_node& gpx, RouteChoice choice, const LineIndex& lines) {
  const std::vector<pugi::xml_node> routes = children(gpx, "rte");
  const std::vector<pugi::xml_node> tracks = children(gpx, "trk");
  std::vector<pugi::xml_node> points;
  // A chosen track comes before everything else, even where the file has routes. Without one,
  // routes are preferred, and loose waypoints are used only when there is no route and none was
  // asked for.
  if (choice.track) {
    auto track = chosenOne(tracks, choice.track, "track", choice.trackName);
    if (!track) return track.error();
    // The segments are joined in file order, so a gap between two of them becomes an ordinary leg.
    for (const pugi::xml_node& segment : children(*track, "trkseg")) {
      for (const pugi::xml_node& point : children(segment, "trkpt")) points.push_back(point);
    }
  } else if (!routes.empty()) {
    auto route = chosenOne(routes, choice.route, "route", choice.routeName);
    if (!route) return route.error();
    points = children(*route, "rtept");
  } else if (choice.route) {
    return text::failureAt(0, std::string(choice.routeName) + " " + std::to_string(*choice.route) +
                                  ": the file holds no route" +
                                  (tracks.empty() ? ", only waypoints"
                                                  : "; its tracks are read with " +
                                                        std::string(choice.trackName) + " N"));
  } else {
    points = children(gpx, "wpt");
    // Tracks are never taken unasked: a file with only tracks is refused with a list of them, even
    // if it has just one.
    if (points.empty() && !tracks.empty()) {
      return text::failureAt(0, "the file holds no route, only " + counted(tracks.size(), "track") +
                                    ": " + listed(tracks) + "; choose one with " +
                                    std::string(choice.trackName) + " N");
    }
  }
  std::vector<PointText> given;
  for (const pugi::xml_node& element : points) {
    // Points are numbered from 1 in file order. The line comes from the element's offset in the
    // buffer that `lines` was built from.
    PointText point{given.size() + 1, childText(element, "name"), attribute(element, "lat"),
                    attribute(element, "lon"), lines.lineOf(element.offset_debug())};
    point.type = typeNamed(childText(element, "type"));
    if (const std::string description = std::string(text::trimmed(childText(element, "desc")));
        !description.empty()) {
      point.carried.emplace_back("notes", description);
    }
    // <ele> is in metres; one that is not a number is not used.
    if (const auto metres = childValue(element, "ele")) {
      // feet() serves only to read the number here; its result is still in metres until the
      // division, so 304.8 ends up as 1000 feet.
      if (const auto number = feet(*metres)) point.elevationFeet = *number / nav::kMetresPerFoot;
    }
    given.push_back(std::move(point));
  }
  return checkedRoute(given);
}

Route flightPlanRoute(const pugi::xml_node& plan, const LineIndex& lines) {
  struct Entry {
    std::string identifier, type, country;
    Waypoint point;
  };
  std::vector<Entry> table;
  for (const pugi::xml_node& w : children(child(plan, "waypoint-table"), "waypoint")) {
    const std::string identifier = childText(w, "identifier");
    const PointText given{table.size() + 1, identifier, childValue(w, "lat"), childValue(w, "lon"),
                          lines.lineOf(w.offset_debug())};
    auto point = checkedPoint(given);
    if (!point) {
      // The table's entries are named as the table names them.
      text::Failure problem = std::move(point).error();
      const std::string label = pointLabel(given.number, identifier);
      // The failure speaks of a numbered point, which would be mistaken for a point of the route.
      // With the label swapped, point 2 "ABC" reads waypoint "ABC"; a message without the label is
      // passed on unchanged.
      const std::size_t at = problem.message.find(label);
      if (at != std::string::npos) {
        problem.message.replace(at, label.size(), "waypoint " + text::quoted(identifier));
      }
      return problem;
    }
    table.push_back(
        {identifier, childText(w, "type"), childText(w, "country-code"), *std::move(point)});
  }
  std::vector<Waypoint> route;
  std::size_t number = 0;
  for (const pugi::xml_node& p : children(child(plan, "route"), "route-point")) {
    // This counts the route's own points, not the table's entries, and is used for both the
    // messages and the finished point.
    ++number;
    const std::string identifier = childText(p, "waypoint-identifier");
    const std::string type = childText(p, "waypoint-type");
    const std::string country = childText(p, "waypoint-country-code");
    const std::size_t line = lines.lineOf(p.offset_debug());
    // Garmin names a waypoint by its identifier, type and country together.
    const Entry* found = nullptr;
    // The search goes on after a match, to find a second entry at another place; entries at the
    // same place are harmless and the first is used. A type or country missing from the route
    // point matches any entry. `found` points into `table`, which must not grow while it is in
    // use.
    for (const Entry& e : table) {
      if (e.identifier != identifier || (!type.empty() && e.type != type) ||
          (!country.empty() && e.country != country)) {
        continue;
      }
      if (found && (found->point.place.latitude != e.point.place.latitude ||
                    found->point.place.longitude != e.point.place.longitude)) {
        return text::failureAt(line, "route point " + std::to_string(number) + " " +
                                         text::quoted(identifier) +
                                         " matches two waypoints of the table at different places");
      }
      if (!found) found = &e;
    }
    if (!found) {
      return text::failureAt(line, "route point " + std::to_string(number) + " " +
                                       text::quoted(identifier) + " is not in the waypoint table");
    }
    // Type and country come from the table's entry, as the route point may leave them out. The
    // line is that of the route point.
    route.push_back({identifier, found->point.place, line, number, std::nullopt, std::nullopt,
                     typeNamed(found->type), found->country});
  }
  return RouteFile{route};
}

Route xmlRoute(std::string_view content, RouteChoice choice) {
  // pugixml's offsets in a UTF-16 file would point into its own converted
  // buffer: decode first, so that line numbers are the file's.
  std::string decoded;
  if (text::startsUtf16(content)) {
    auto text = text::fromUtf16(content);
    if (!text) return text.error();
    decoded = *std::move(text);
    // From here on `content` is a view of `decoded`, which therefore has to live until the parsing
    // and the line lookups are done.
    content = decoded;
  }
  const LineIndex lines(content);
  pugi::xml_document document;
  // Decoded text is known to be UTF-8, so pugixml is told so; otherwise it finds the encoding
  // itself. The document keeps its own copy of the buffer.
  const pugi::xml_parse_result parsed =
      document.load_buffer(content.data(), content.size(), pugi::parse_default,
                           decoded.empty() ? pugi::encoding_auto : pugi::encoding_utf8);
  if (!parsed) {
    std::string reason = parsed.description();
    // The reason follows a colon in the message, so its capital is lowered.
    if (!reason.empty()) reason[0] = text::lowerCase(reason[0]);
    return text::failureAt(lines.lineOf(parsed.offset), "malformed XML: " + reason);
  }
  // The nesting is checked before a reader is given the document.
  DepthCheck depth;
  document.traverse(depth);
  if (depth.tooDeep) {
    return text::failureAt(
        0, "XML nested deeper than " + std::to_string(kMaxXmlDepth) + " elements is not a route");
  }
  const pugi::xml_node root = document.document_element();
  if (localName(root) == "gpx") return gpxRoute(root, choice, lines);
  // Only GPX has routes and tracks to choose from. The test comes before the other formats are
  // told apart, so a choice is refused for an unknown root element too.
  if (choice.route || choice.track) {
    return notGpx(choice);
  }
  if (localName(root) == "flight-plan") return flightPlanRoute(root, lines);
  if (isSimulatorPlan(root)) return simulatorPlan(root, lines);
  return text::failureAt(
      0,
      "an XML file, but neither GPX, a Garmin flight plan, a simulator's .pln nor "
      "a Little Navmap plan (its root element is <" +
          std::string(root.name()) + ">)");
}

constexpr const char* kNotARoute =
    "not a route: neither GPX, a Garmin flight plan, a simulator's plan (.pln, .fms, .lnmpln) "
    "nor a CSV table of waypoints with columns lat and lon";

// Where a waypoint table's columns are: latitude, longitude and name.
struct TableColumns {
  std::optional<std::size_t> latitude, longitude, name;
  std::string problem;
};

TableColumns tableColumns(const table::CsvRecord& header) {
  static constexpr std::string_view kLatitude[] = {"lat", "latitude"};
  static constexpr std::string_view kLongitude[] = {"lon", "lng", "long", "longitude"};
  static constexpr std::string_view kName[] = {"name", "ident", "id", "waypoint", "point", "code"};
  const auto among = [](const std::string& name, auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
  };
  TableColumns columns;
  // A rank is a place in kName, and a lower one wins; the starting value stands for no name column
  // yet. With the columns code and ident, code is taken first at rank 5 and then gives way to
  // ident at rank 1.
  std::size_t nameRank = std::size(kName);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string name = table::headerName(header.cells[i]);
    // One loop serves both coordinates: each tuple holds the slot to fill, whether this header
    // names that coordinate, and the word for the message.
    for (auto [slot, names, what] :
         {std::tuple{&columns.latitude, among(name, kLatitude), "latitude"},
          std::tuple{&columns.longitude, among(name, kLongitude), "longitude"}}) {
      if (!names) continue;
      // Only the first clash is reported, with both headers as the file writes them. The slot is
      // still overwritten below, which does no harm as tableRoute() refuses a table with a
      // problem.
      if (*slot && columns.problem.empty()) {
        columns.problem = std::string("two columns give the ") + what + ": " +
                          text::quoted(header.cells[**slot]) + " and " +
                          text::quoted(header.cells[i]);
      }
      *slot = i;
    }
    const auto rank = static_cast<std::size_t>(std::find(std::begin(kName), std::end(kName), name) -
                                               std::begin(kName));
    // The comparison is strict, so of two columns with the same name the first is kept.
    if (rank < nameRank) {
      nameRank = rank;
      columns.name = i;
    }
  }
  return columns;
}

Route tableRoute(std::string_view content, RouteChoice choice) {
  text::MemoryInput input(content);
  table::CsvReader csv(input);
  auto first = csv.next();
  if (!first) return first.error();
  // An empty result without a failure is the end of the input, so the file has no header at all.
  if (!*first) return text::failureAt(0, kNotARoute);
  const table::CsvRecord& header = **first;
  const TableColumns columns = tableColumns(header);
  // With neither coordinate the file is no waypoint table. With just one it is taken as a faulty
  // table, and the message further down says which column it lacks.
  if (!columns.latitude && !columns.longitude) return text::failureAt(0, kNotARoute);
  if (choice.route || choice.track) {
    return notGpx(choice);
  }
  if (!columns.problem.empty()) return text::failureAt(header.line, columns.problem);
  if (!columns.latitude || !columns.longitude) {
    return text::failureAt(header.line,
                           std::string("no column for the ") +
                               (columns.latitude ? "longitude (lon, lng, long or longitude)"
                                                 : "latitude (lat or latitude)"));
  }
  // A comma can be a decimal mark only where it does not part the cells: in a table split by
  // semicolons, 50,5;7,25 can mean 50.5 and 7.25.
  const bool decimalComma = csv.delimiter() != ',';
  std::vector<PointText> given;
  std::vector<table::CsvRecord> rows;
  for (;;) {
    auto row = csv.next();
    if (!row) return row.error();
    if (!*row) break;
    // The column indexes come from the header, so a row of another length has to be refused before
    // its cells are looked up by them.
    if ((*row)->cells.size() != header.cells.size()) {
      return text::failureAt((*row)->line,
                             table::cellCountProblem((*row)->cells.size(), header.cells.size()));
    }
    rows.push_back(**std::move(row));
  }
  // The table's other columns go with each point.
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    // The comparison with `columns.name` is against the optional itself: when it is empty it
    // equals no index, so nothing is held back for a name.
    if (i != *columns.latitude && i != *columns.longitude && i != columns.name) others.push_back(i);
  }
  for (const table::CsvRecord& row : rows) {
    const std::string name =
        columns.name ? std::string(text::trimmed(row.cells[*columns.name])) : std::string();
    PointText point{given.size() + 1,
                    name,
                    row.cells[*columns.latitude],
                    row.cells[*columns.longitude],
                    row.line,
                    std::nullopt,
                    decimalComma};
    for (const std::size_t i : others) {
      // Each cell is stored with its trimmed header as the key, in the order of the columns; empty
      // cells are carried too.
      point.carried.emplace_back(text::trimmed(header.cells[i]), text::trimmed(row.cells[i]));
    }
    given.push_back(std::move(point));
  }
  return checkedRoute(given);
}

bool looksLikeXml(std::string_view content) {
  // UTF-16 and UTF-32 files begin with a byte order mark or a zero byte.
  if (content.size() >= 2 && (static_cast<unsigned char>(content[0]) >= 0xFE ||
                              content[0] == '\0' || content[1] == '\0')) {
    // 0xFE and 0xFF never occur in UTF-8, and a zero in the first two bytes gives away UTF-16
    // without a mark, where "<" is 3C 00 or 00 3C. Such a file goes to the XML reader whatever it
    // holds.
    return true;
  }
  // The mark has to go before the blanks do, as it would otherwise stand in front of the "<" that
  // is looked for.
  content = text::withoutByteOrderMark(content);
  content = text::trimmed(content);
  return !content.empty() && content.front() == '<';
}

}  // namespace

std::string pointLabel(std::size_t number, std::string_view name) {
  std::string label = "point " + std::to_string(number);
  // flightPlanRoute() searches failure messages for exactly this text, so a change of wording has
  // to be made wherever the label is used.
  if (!name.empty()) label.append(" ").append(text::quoted(name));
  return label;
}

text::Result<RouteFile> readRoute(std::string_view content, RouteChoice choice) {
  // The order matters: the table reader comes last because it takes whatever the others did not
  // claim, and its refusal is the one that names all the formats.
  Route route = [&]() -> Route {
    if (looksLikeXml(content)) return xmlRoute(content, choice);
    // No route is taken from iniPlan(): its failure ends the reading, and its success only lets
    // the next reader try.
    if (auto notIni = iniPlan(content); !notIni) return notIni.error();
    if (std::optional<Route> plan = xPlanePlan(content)) {
      // The choice is tested only once the content is known to be such a plan, so other files get
      // the refusal of their own reader.
      if (choice.route || choice.track) {
        return text::failureAt(0, std::string(choice.routeName) + " and " +
                                      std::string(choice.trackName) + " are for GPX files");
      }
      return std::move(*plan);
    }
    return tableRoute(content, choice);
  }();
  // One test covers the readers alike. A failure skips it and is returned as it is.
  if (route && route->points.size() < 2) {
    const std::size_t n = route->points.size();
    return text::failureAt(0, "the route has " + std::to_string(n) +
                                  (n == 1 ? " point" : " points") + "; a leg needs two");
  }
  return route;
}

}  // namespace vantorel::route
