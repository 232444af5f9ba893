/*
 * Turns the raw text collected for each point into checked waypoints, and holds the lookups used
 * to collect it. A reader fills a list of PointText entries, for XML with the element helpers and
 * a LineIndex for line numbers, then hands the list to checkedRoute, which runs checkedPoint on
 * each entry. The coordinates in PointText are views, so the document or buffer behind them must
 * live until checkedRoute returns. A missing element passes through the lookups as an empty node,
 * so a reader can follow a path first and test the result once.
 */
#include "route/route_reading.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/quote.hpp"
#include "values/coordinates.hpp"

namespace vantorel::route {

LineIndex::LineIndex(std::string_view content) {
  // Breaks are stored in ascending order, which the binary search in lineOf relies on.
  for (std::size_t i = content.find('\n'); i != std::string_view::npos;
       i = content.find('\n', i + 1)) {
    breaks_.push_back(i);
  }
}

std::size_t LineIndex::lineOf(std::ptrdiff_t offset) const {
  // pugixml gives a negative offset when it cannot tell where a node stood. 0 cannot be mistaken
  // for a real line, as those start at 1.
  if (offset < 0) return 0;
  const auto before =
      std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::size_t>(offset));
  return static_cast<std::size_t>(before - breaks_.begin()) + 1;
}

text::Result<Waypoint> checkedPoint(const PointText& given) {
  nav::GeoPoint place{};
  // A point known by its ident alone skips the coordinate checks and carries no altitudes; only
  // the cleared flag tells it from a real point at 0, 0.
  if (given.unplaced) {
    Waypoint point{given.name,   place,      given.line,   given.number, std::nullopt,
                   std::nullopt, given.type, given.region, given.airway, given.carried};
    point.placed = false;
    return point;
  }
  const std::string label = pointLabel(given.number, given.name);
  // Each entry refers to a field of place, so storing a value through the entry fills place
  // itself.
  const struct {
    const char* what;
    values::Axis axis;
    const std::optional<std::string_view>& text;
    double limit;
    double& value;
  } coordinates[] = {{"latitude", values::Axis::latitude, given.latitude, 90, place.latitude},
                     {"longitude", values::Axis::longitude, given.longitude, 180, place.longitude}};
  for (const auto& c : coordinates) {
    if (!c.text) return text::failureAt(given.line, label + " has no " + c.what);
    const std::optional<double> value =
        values::parseCoordinate(*c.text, c.axis, given.decimalComma);
    std::string said =
        std::string(c.what) + " " + text::quoted(text::trimmed(*c.text)) + " of " + label;
    if (!value) {
      return text::failureAt(given.line,
                             said.append(" is not a coordinate such as ")
                                 .append(c.axis == values::Axis::latitude ? "50.3667 or N50 22.0"
                                                                          : "-7.15 or W7 09.0"));
    }
    // The negated comparison also refuses a NaN, which a plain "greater than" would let through.
    // The limits themselves pass.
    if (!(std::fabs(*value) <= c.limit)) {
      const std::string limit = c.limit == 90 ? "90" : "180";
      return text::failureAt(given.line, said + " is outside -" + limit + " to " + limit);
    }
    // Adding 0.0 turns a negative zero into a plain zero and leaves other values as they are.
    c.value = *value + 0.0;
  }
  return Waypoint{given.name,          place,      given.line,   given.number, given.altitudeFeet,
                  given.elevationFeet, given.type, given.region, given.airway, given.carried};
}

// The whole trimmed name has to match: "waypoint" is a fix, but "user waypoint" and "28" are not
// in the table and come out empty.
std::optional<nav::PointKind> typeNamed(std::string_view name) {
  const std::string lower = text::lowerCase(text::trimmed(name));
  static constexpr std::pair<std::string_view, nav::PointKind> kNames[] = {
      {"airport", nav::PointKind::airport},
      {"1", nav::PointKind::airport},
      {"fix", nav::PointKind::fix},
      {"int", nav::PointKind::fix},
      {"intersection", nav::PointKind::fix},
      {"waypoint", nav::PointKind::fix},
      {"11", nav::PointKind::fix},
      {"vor", nav::PointKind::vor},
      {"3", nav::PointKind::vor},
      {"ndb", nav::PointKind::ndb},
      {"2", nav::PointKind::ndb},
      {"dme", nav::PointKind::dme}};
  for (const auto& [known, type] : kNames) {
    if (lower == known) return type;
  }
  return std::nullopt;
}

// Stops at the first bad point. An empty list gives an empty route, not an error.
Route checkedRoute(const std::vector<PointText>& points) {
  std::vector<Waypoint> route;
  for (const PointText& given : points) {
    auto point = checkedPoint(given);
    if (!point) return point.error();
    route.push_back(*std::move(point));
  }
  return RouteFile{route};
}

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

// Gives an empty node when nothing matches. An empty node has no children, so calls can be nested
// without a check between them.
pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_element && localName(c) == name) return c;
  }
  return {};
}

// A missing element and an empty one both give an empty string; childValue tells them apart.
std::string childText(const pugi::xml_node& node, std::string_view name) {
  return std::string(text::trimmed(child(node, name).text().get()));
}

// The view is untrimmed and points into the document, so it must not outlive it.
std::optional<std::string_view> childValue(const pugi::xml_node& node, std::string_view name) {
  const pugi::xml_node c = child(node, name);
  if (!c) return std::nullopt;
  return std::string_view(c.text().get());
}

// Unlike the element lookups, this compares the attribute's full name, any prefix included.
std::optional<std::string_view> attribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

std::optional<double> feet(std::string_view text) {
  text = text::trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Only one plus is taken off: "+1500" goes on as "1500", while "++1500" is refused here.
  if (text.empty() || text.front() == '+') return std::nullopt;
  const std::optional<double> number = text::finiteNumber(text);
  if (!number) return std::nullopt;
  return *number + 0.0;
}

}  // namespace vantorel::route
