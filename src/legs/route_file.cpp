/*
 * Turns the text of a route file into at least two checked waypoints, or the first problem found.
 * readRoute looks at the opening bytes and picks xmlRoute or tableRoute; xmlRoute parses, limits
 * the nesting and hands the root element to gpxRoute or flightPlanRoute. Each reader puts a
 * point's raw text in a PointText for checkedPoint to turn into a Waypoint, so ranges and messages
 * are the same for the three formats. The coordinate texts are views into the XML document or the
 * CSV row and must be checked while those exist.
 */
#include "legs/route_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "plan/csv.hpp"
#include "text/quote.hpp"
#include "text/streams.hpp"

namespace vantorel::legs {
namespace {

using Result = std::variant<std::vector<Waypoint>, RouteError>;

// Line numbers of byte offsets in the file.
class LineIndex {
 public:
  explicit LineIndex(std::string_view content) {
    for (std::size_t i = content.find('\n'); i != std::string_view::npos;
         i = content.find('\n', i + 1)) {
      breaks_.push_back(i);
    }
  }
  std::size_t lineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto before =
        std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::size_t>(offset));
    return static_cast<std::size_t>(before - breaks_.begin()) + 1;
  }

 private:
  std::vector<std::size_t> breaks_;
};

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number of degrees, blanks around it and a leading + allowed.
std::optional<double> degrees(std::string_view text) {
  text = trimmed(text);
  // from_chars takes a minus but no plus, so the plus is removed here. Without the second test,
  // +-5 would then read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return {};
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: 48.5N stops at the N and is refused, as is empty text.
  // from_chars also accepts inf and nan, which isfinite turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return {};
  return value;
}

// What a file gives for one point, before it is checked.
struct PointText {
  std::string label;  // how diagnostics name the point: point 3 "NORTH"
  std::string name;
  std::optional<std::string_view> latitude, longitude;
  std::size_t line;
};

// The point, or why its coordinates are wrong.
std::variant<Waypoint, RouteError> checkedPoint(const PointText& given) {
  nav::GeoPoint place{};
  const struct {
    const char* what;
    const std::optional<std::string_view>& text;
    double limit;
    double& value;
  } coordinates[] = {{"latitude", given.latitude, 90, place.latitude},
                     {"longitude", given.longitude, 180, place.longitude}};
  for (const auto& c : coordinates) {
    if (!c.text) return RouteError{given.line, given.label + " has no " + c.what};
    const std::optional<double> value = degrees(*c.text);
    const std::string said =
        std::string(c.what) + " " + text::quoted(*c.text) + " of " + given.label;
    if (!value) return RouteError{given.line, said + " is not a number"};
    // The limits themselves are allowed: a latitude of 90 passes and 90.5 does not.
    if (!(std::fabs(*value) <= c.limit)) {
      const std::string limit = c.limit == 90 ? "90" : "180";
      return RouteError{given.line, said + " is outside -" + limit + " to " + limit};
    }
    // Adding 0.0 turns a negative zero into plain zero, so that -0 does not carry its sign into
    // later figures.
    c.value = *value + 0.0;
  }
  return Waypoint{given.name, place, given.line};
}

std::string pointLabel(std::size_t number, std::string_view name) {
  std::string label = "point " + std::to_string(number);
  if (!name.empty()) label.append(" ").append(text::quoted(name));
  return label;
}

// XML names without their namespace prefix.
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::vector<pugi::xml_node> children(const pugi::xml_node& node, std::string_view name) {
  std::vector<pugi::xml_node> found;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element && localName(child) == name) found.push_back(child);
  }
  return found;
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_element && localName(c) == name) return c;
  }
  return {};
}

// A missing element and an empty one both give an empty string, because pugixml reads a null node
// as empty text. Use childValue where the difference matters.
std::string childText(const pugi::xml_node& node, std::string_view name) {
  return std::string(trimmed(child(node, name).text().get()));
}

// nullopt means the element is missing, while an element without text gives an empty view.
// checkedPoint thus reports "has no latitude" for the first and "is not a number" for the second.
// The view points into the document.
std::optional<std::string_view> childValue(const pugi::xml_node& node, std::string_view name) {
  const pugi::xml_node c = child(node, name);
  if (!c) return std::nullopt;
  return std::string_view(c.text().get());
}

std::optional<std::string_view> attribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

// The deepest nesting of elements, found without recursion.
class DepthCheck final : public pugi::xml_tree_walker {
 public:
  // The root element is at depth 0, so the first node at depth 64 stops the walk. Returning false
  // ends it at once, which keeps a later, shallower node from resetting tooDeep.
  bool for_each(pugi::xml_node&) override {
    tooDeep = static_cast<std::size_t>(depth()) >= kMaxXmlDepth;
    return !tooDeep;
  }
  bool tooDeep = false;
};

Result gpxRoute(const pugi::xml_node& gpx, std::optional<std::size_t> routeNumber,
                const LineIndex& lines) {
  const std::vector<pugi::xml_node> routes = children(gpx, "rte");
  std::vector<pugi::xml_node> points;
  if (routes.empty()) {
    if (routeNumber)
      return RouteError{0, "--route " + std::to_string(*routeNumber) +
                               ": the file holds no route, only waypoints"};
    points = children(gpx, "wpt");
  } else if (!routeNumber && routes.size() > 1) {
    std::string list;
    for (std::size_t i = 0; i < routes.size(); ++i) {
      list += i == 0 ? "" : ", ";
      list += std::to_string(i + 1);
      const std::string name = childText(routes[i], "name");
      if (!name.empty()) list.append(" ").append(text::quoted(name));
    }
    return RouteError{0, "the file holds " + std::to_string(routes.size()) + " routes: " + list +
                             "; choose one with --route N"};
  } else {
    // Routes are numbered from 1, so 0 has to be refused before chosen - 1 could wrap round. When
    // no number was given, there is exactly one route at this point.
    const std::size_t chosen = routeNumber.value_or(1);
    if (chosen < 1 || chosen > routes.size()) {
      return RouteError{
          0, "--route " + std::to_string(chosen) + ": the file holds " +
                 (routes.size() == 1 ? "1 route" : std::to_string(routes.size()) + " routes")};
    }
    points = children(routes[chosen - 1], "rtept");
  }
  std::vector<Waypoint> route;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const pugi::xml_node& element = points[i];
    const std::string name = childText(element, "name");
    const PointText given{pointLabel(i + 1, name), name, attribute(element, "lat"),
                          attribute(element, "lon"), lines.lineOf(element.offset_debug())};
    auto point = checkedPoint(given);
    if (auto* problem = std::get_if<RouteError>(&point)) return *problem;
    route.push_back(std::get<Waypoint>(std::move(point)));
  }
  return route;
}

// Finds each route point's place in the waypoint table, as only names are read from the route
// part. The whole table is checked first, so a bad coordinate is an error even in a waypoint the
// route never uses.
Result flightPlanRoute(const pugi::xml_node& plan, const LineIndex& lines) {
  struct Entry {
    std::string identifier, type, country;
    Waypoint point;
  };
  std::vector<Entry> table;
  for (const pugi::xml_node& w : children(child(plan, "waypoint-table"), "waypoint")) {
    const std::string identifier = childText(w, "identifier");
    const PointText given{"waypoint " + text::quoted(identifier), identifier, childValue(w, "lat"),
                          childValue(w, "lon"), lines.lineOf(w.offset_debug())};
    auto point = checkedPoint(given);
    if (auto* problem = std::get_if<RouteError>(&point)) return *problem;
    table.push_back({identifier, childText(w, "type"), childText(w, "country-code"),
                     std::get<Waypoint>(std::move(point))});
  }
  std::vector<Waypoint> route;
  std::size_t number = 0;
  for (const pugi::xml_node& p : children(child(plan, "route"), "route-point")) {
    ++number;
    const std::string identifier = childText(p, "waypoint-identifier");
    const std::string type = childText(p, "waypoint-type");
    const std::string country = childText(p, "waypoint-country-code");
    const std::size_t line = lines.lineOf(p.offset_debug());
    // Garmin names a waypoint by its identifier, type and country together.
    const Entry* found = nullptr;
    for (const Entry& e : table) {
      // A type or country the route point leaves out matches any entry; one it gives must be
      // equal.
      if (e.identifier != identifier || (!type.empty() && e.type != type) ||
          (!country.empty() && e.country != country)) {
        continue;
      }
      // Repeated entries are accepted when their coordinates are equal, and the first is kept. If
      // ABC is listed for two countries at different places and the route point names no country,
      // nothing tells which is meant, so it is an error and not a guess.
      if (found && (found->point.place.latitude != e.point.place.latitude ||
                    found->point.place.longitude != e.point.place.longitude)) {
        return RouteError{line, "route point " + std::to_string(number) + " " +
                                    text::quoted(identifier) +
                                    " matches two waypoints of the table at different places"};
      }
      if (!found) found = &e;
    }
    if (!found) {
      return RouteError{line, "route point " + std::to_string(number) + " " +
                                  text::quoted(identifier) + " is not in the waypoint table"};
    }
    // The line is that of the route point, not of the table entry that supplied the place.
    route.push_back({identifier, found->point.place, line});
  }
  return route;
}

Result xmlRoute(std::string_view content, std::optional<std::size_t> routeNumber) {
  const LineIndex lines(content);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(content.data(), content.size(), pugi::parse_default);
  if (!parsed) {
    std::string reason = parsed.description();
    if (!reason.empty()) {
      reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return RouteError{lines.lineOf(parsed.offset), "malformed XML: " + reason};
  }
  DepthCheck depth;
  document.traverse(depth);
  if (depth.tooDeep) {
    return RouteError{
        0, "XML nested deeper than " + std::to_string(kMaxXmlDepth) + " elements is not a route"};
  }
  const pugi::xml_node root = document.document_element();
  // GPX is tested before --route is refused, so with a route number any other root element, known
  // or not, gets that refusal.
  if (localName(root) == "gpx") return gpxRoute(root, routeNumber, lines);
  if (routeNumber) return RouteError{0, "--route is for GPX files"};
  if (localName(root) == "flight-plan") return flightPlanRoute(root, lines);
  return RouteError{0,
                    "an XML file, but neither GPX nor a Garmin flight plan (its root element is <" +
                        std::string(root.name()) + ">)"};
}

constexpr const char* kNotARoute =
    "not a route: neither GPX, a Garmin flight plan nor a CSV table of name,lat,lon";

Result tableRoute(std::string_view content, std::optional<std::size_t> routeNumber) {
  text::MemoryInput input(content);
  plan::CsvReader csv(input);
  std::optional<plan::CsvRecord> header = csv.next();
  // No record can mean a failed read as well as empty input, so the reader's own error is looked
  // for first.
  if (!header) {
    if (const auto& e = csv.error()) return RouteError{e->line, e->message};
    return RouteError{0, kNotARoute};
  }
  // One of lat or lon is enough to take the text for a table, so a header of name,lat is told it
  // has no column "lon" and not that it is no route. This also comes before the --route test, so
  // text that is no table gets the more basic message.
  bool looksLikeTable = false;
  for (const std::string& cell : header->cells) {
    const std::string column = plan::headerName(cell);
    looksLikeTable = looksLikeTable || column == "lat" || column == "lon";
  }
  if (!looksLikeTable) return RouteError{0, kNotARoute};
  if (routeNumber) return RouteError{0, "--route is for GPX files"};
  static constexpr std::string_view kColumns[] = {"name", "lat", "lon"};
  const plan::HeaderColumns columns = plan::findColumns(*header, kColumns);
  if (!columns.problem.empty()) return RouteError{header->line, columns.problem};
  const std::optional<std::size_t> nameAt = columns.at[0], latAt = columns.at[1],
                                   lonAt = columns.at[2];
  if (!latAt || !lonAt) {
    return RouteError{header->line, std::string("no column ") + (latAt ? "\"lon\"" : "\"lat\"")};
  }
  std::vector<Waypoint> route;
  std::size_t number = 0;
  while (std::optional<plan::CsvRecord> row = csv.next()) {
    ++number;
    // Equal counts make the header's column indexes valid for this row, which is why the cells
    // below are read without a bounds check.
    if (row->cells.size() != header->cells.size()) {
      return RouteError{row->line, std::to_string(row->cells.size()) +
                                       " cells, but the header names " +
                                       std::to_string(header->cells.size()) + " columns"};
    }
    const std::string name = nameAt ? std::string(trimmed(row->cells[*nameAt])) : std::string();
    const PointText given{pointLabel(number, name), name, row->cells[*latAt], row->cells[*lonAt],
                          row->line};
    auto point = checkedPoint(given);
    if (auto* problem = std::get_if<RouteError>(&point)) return *problem;
    route.push_back(std::get<Waypoint>(std::move(point)));
  }
  // The loop also ends when the reader fails; without this check a broken table would pass as a
  // shorter route.
  if (const auto& e = csv.error()) return RouteError{e->line, e->message};
  return route;
}

bool looksLikeXml(std::string_view content) {
  // UTF-16 and UTF-32 files begin with a byte order mark or a zero byte.
  if (content.size() >= 2 && (static_cast<unsigned char>(content[0]) >= 0xFE ||
                              content[0] == '\0' || content[1] == '\0')) {
    return true;
  }
  // A UTF-8 byte order mark begins with EF, below FE, so it gets past the test above. It is
  // dropped here because the < behind it would otherwise not be at the front.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  content = trimmed(content);
  return !content.empty() && content.front() == '<';
}

}  // namespace

std::variant<std::vector<Waypoint>, RouteError> readRoute(std::string_view content,
                                                          std::optional<std::size_t> routeNumber) {
  Result route =
      looksLikeXml(content) ? xmlRoute(content, routeNumber) : tableRoute(content, routeNumber);
  // An error passes through unchanged, since get_if then gives null. The readers return an empty
  // vector when they find no points, so the count is checked here once for all formats.
  if (const auto* points = std::get_if<std::vector<Waypoint>>(&route);
      points && points->size() < 2) {
    return RouteError{0, "the route has " + std::to_string(points->size()) +
                             (points->size() == 1 ? " point" : " points") + "; a leg needs two"};
  }
  return route;
}

}  // namespace vantorel::legs
