// What the route readers share: line numbers, a point's checks, and XML
// lookups that ignore namespace prefixes.
#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "route/route_file.hpp"

namespace vantorel::route {

using Route = text::Result<RouteFile>;

// Line numbers of byte offsets in a text.
class LineIndex {
 public:
  explicit LineIndex(std::string_view content);
  std::size_t lineOf(std::ptrdiff_t offset) const;

 private:
  std::vector<std::size_t> breaks_;
};

// What a file gives for one point, before it is checked.
struct PointText {
  std::size_t number;  // from 1
  std::string name;
  std::optional<std::string_view> latitude, longitude;
  std::size_t line;
  std::optional<double> altitudeFeet = {};
  bool decimalComma = false;
  std::optional<double> elevationFeet = {};
  std::optional<nav::PointKind> type = {};
  std::string region = {};
  std::string airway = {};
  std::vector<std::pair<std::string, std::string>> carried = {};
  bool unplaced = false;  // named by its ident alone, no coordinates given
};

// The type a plan names, in any case: "AIRPORT", "Intersection", "INT",
// "WAYPOINT", "fix", "VOR", "NDB", "DME", "USER WAYPOINT"; X-Plane's codes
// 1, 2, 3, 11 and 28.  A user's point for anything else.
std::optional<nav::PointKind> typeNamed(std::string_view name);

// The point, or why its coordinates are wrong.
text::Result<Waypoint> checkedPoint(const PointText& given);

// Checks each point in turn; the route, or the first problem.
Route checkedRoute(const std::vector<PointText>& points);

// XML names without their namespace prefix.
std::string_view localName(const pugi::xml_node& node);
std::vector<pugi::xml_node> children(const pugi::xml_node& node, std::string_view name);
pugi::xml_node child(const pugi::xml_node& node, std::string_view name);
std::string childText(const pugi::xml_node& node, std::string_view name);
std::optional<std::string_view> childValue(const pugi::xml_node& node, std::string_view name);
std::optional<std::string_view> attribute(const pugi::xml_node& node, const char* name);

// An altitude in feet: a number, a sign or a blank before it allowed.
std::optional<double> feet(std::string_view text);

}  // namespace vantorel::route
