// Flight simulators' plans: Microsoft's .pln (FSX, Prepar3D, MSFS), Little
// Navmap's .lnmpln and X-Plane's .fms; and a clear refusal of the INI
// plans that older planners wrote.
#include "route/simulator_plans.hpp"

#include <algorithm>
#include <string>

#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace vantorel::route {
namespace {

// The altitude in a point's text, or why it is not one.
text::Result<std::optional<double>> altitude(std::optional<std::string_view> text,
                                             const PointText& point) {
  // A missing or blank altitude is a success holding an empty optional, so callers must tell three
  // outcomes apart: a failure, no altitude, and a number.
  if (!text || text::trimmed(*text).empty()) return std::optional<double>();
  const std::optional<double> value = feet(*text);
  if (!value) {
    return text::failureAt(point.line, "altitude " + text::quoted(text::trimmed(*text)) + " of " +
                                           pointLabel(point.number, point.name) +
                                           " is not a number");
  }
  return value;
}

// Collects the text of each ATCWaypoint in document order and leaves the coordinate checks to
// checkedRoute at the end, so a malformed position or altitude in a late point is reported before
// a bad coordinate in an early one.
Route microsoftPlan(const pugi::xml_node& root, const LineIndex& lines) {
  const pugi::xml_node plan = child(root, "FlightPlan.FlightPlan");
  if (!plan) return text::failureAt(0, "a .pln file without its FlightPlan.FlightPlan element");
  std::vector<PointText> given;
  std::vector<std::string> positions;  // kept alive for the views into them
  const std::vector<pugi::xml_node> waypoints = children(plan, "ATCWaypoint");
  // The reservation is needed for correctness: at most one string is added per waypoint, so the
  // vector never reallocates. Growth would move the strings, and a short string keeps its
  // characters inside the object, which would leave the earlier points' views dangling.
  positions.reserve(waypoints.size());
  for (const pugi::xml_node& w : waypoints) {
    // Each waypoint is either added or ends the reading with an error, so the size of the list
    // plus one is the point's place in the plan.
    PointText point{given.size() + 1, childText(child(w, "ICAO"), "ICAOIdent"), std::nullopt,
                    std::nullopt, lines.lineOf(w.offset_debug())};
    // The ICAO ident comes first; the element's id attribute serves only when that is missing or
    // blank.
    if (point.name.empty())
      point.name = std::string(text::trimmed(attribute(w, "id").value_or("")));
    point.type = typeNamed(childText(w, "ATCWaypointType"));
    point.region = childText(child(w, "ICAO"), "ICAORegion");
    point.airway = childText(w, "ATCAirway");
    const std::optional<std::string_view> position = childValue(w, "WorldPosition");
    if (!position) {
      // The newest simulator leaves the place to its database: the point
      // is named by its ident, to be placed from the navigation data.
      if (point.name.empty()) {
        return text::failureAt(point.line, pointLabel(point.number, point.name) +
                                               " has neither a position (WorldPosition) nor an "
                                               "ident");
      }
      // With this flag checkedPoint asks for no coordinates; without it the point would fail for
      // having no latitude.
      point.unplaced = true;
      given.push_back(point);
      continue;
    }
    // latitude,longitude,altitude
    positions.emplace_back(*position);
    const std::string_view text = positions.back();
    // For "50.3,-7.1,+500" the commas are at 4 and 9: the latitude is the first 4 characters, the
    // longitude the 9 - 4 - 1 = 4 from position 5, and the altitude the rest from 10. If there is
    // no first comma, the second search starts again from 0 and finds none either, and the check
    // below refuses the text.
    const std::size_t first = text.find(','), second = text.find(',', first + 1);
    if (first == std::string_view::npos) {
      return text::failureAt(point.line, "position " + text::quoted(text::trimmed(text)) + " of " +
                                             pointLabel(point.number, point.name) +
                                             " is not latitude,longitude,altitude");
    }
    point.latitude = text.substr(0, first);
    point.longitude = text.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    // The altitude may be left out: with a single comma the point simply has none. From here to
    // the end of the loop body the local result hides the function feet.
    auto feet = altitude(second == std::string_view::npos
                             ? std::nullopt
                             : std::optional<std::string_view>(text.substr(second + 1)),
                         point);
    if (!feet) return feet.error();
    point.altitudeFeet = *feet;
    given.push_back(point);
  }
  return checkedRoute(given);
}

// Unlike in a .pln, a waypoint without a position is an error here, even when it has an ident. The
// coordinate views point straight into the XML document, so no copies have to be kept.
Route littleNavmapPlan(const pugi::xml_node& root, const LineIndex& lines) {
  std::vector<PointText> given;
  for (const pugi::xml_node& w :
       children(child(child(root, "Flightplan"), "Waypoints"), "Waypoint")) {
    PointText point{given.size() + 1, childText(w, "Ident"), std::nullopt, std::nullopt,
                    lines.lineOf(w.offset_debug())};
    if (point.name.empty()) point.name = childText(w, "Name");
    point.type = typeNamed(childText(w, "Type"));
    point.region = childText(w, "Region");
    point.airway = childText(w, "Airway");
    const pugi::xml_node position = child(w, "Pos");
    if (!position) {
      return text::failureAt(point.line,
                             pointLabel(point.number, point.name) + " has no position (Pos)");
    }
    // A missing Lat or Lon stays empty here and is reported by checkedPoint, which names the
    // coordinate that is lacking.
    point.latitude = attribute(position, "Lat");
    point.longitude = attribute(position, "Lon");
    auto feet = altitude(attribute(position, "Alt"), point);
    if (!feet) return feet.error();
    point.altitudeFeet = *feet;
    given.push_back(point);
  }
  return checkedRoute(given);
}

// Splits at runs of spaces and tabs; a blank line gives an empty list. The words are views into
// the line's own text.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  for (;;) {
    line = text::trimmed(line);
    if (line.empty()) return found;
    std::size_t n = 0;
    while (n < line.size() && line[n] != ' ' && line[n] != '\t') ++n;
    found.push_back(line.substr(0, n));
    line.remove_prefix(n);
  }
}

// An empty string does not count as digits, nor does a number with a sign or a decimal point.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isSimulatorPlan(const pugi::xml_node& root) {
  return localName(root) == "SimBase.Document" || localName(root) == "LittleNavmap";
}

// Expects a root that isSimulatorPlan accepts: whatever is not LittleNavmap is read as a .pln.
Route simulatorPlan(const pugi::xml_node& root, const LineIndex& lines) {
  const bool littleNavmap = localName(root) == "LittleNavmap";
  Route route = littleNavmap ? littleNavmapPlan(root, lines) : microsoftPlan(root, lines);
  // The plan's cruising altitude: <CruisingAlt> in the .pln's
  // FlightPlan.FlightPlan, in the .lnmpln's Flightplan/Header.
  const pugi::xml_node holder = littleNavmap ? child(child(root, "Flightplan"), "Header")
                                             : child(root, "FlightPlan.FlightPlan");
  // Null when the route failed, so that the route's own error is returned and a bad cruising
  // altitude cannot replace it.
  RouteFile* file = route ? &*route : nullptr;
  const std::optional<std::string_view> text = childValue(holder, "CruisingAlt");
  if (file && text && !text::trimmed(*text).empty()) {
    const std::optional<double> cruise = feet(*text);
    // Both bounds are accepted. A value outside them fails the whole plan, even though its points
    // were read; a missing or blank element just leaves the altitude unset.
    if (!cruise || *cruise < -2000 || *cruise > 100000) {
      return text::failureAt(lines.lineOf(child(holder, "CruisingAlt").offset_debug()),
                             "cruising altitude " + text::quoted(text::trimmed(*text)) +
                                 " is not an altitude in feet");
    }
    file->cruiseAltitudeFeet = cruise;
  }
  return route;
}

// An empty optional means the content is not in this format, while an engaged one holding an error
// means that it is, but has a bad row. Callers have to keep the two apart.
std::optional<Route> xPlanePlan(std::string_view content) {
  content = text::withoutByteOrderMark(content);
  std::vector<std::string_view> lines;
  // A last line without a newline is kept, as the end is then the content's size. Text that ends
  // in a newline yields one more, empty line, which the row loop skips.
  for (std::size_t start = 0; start <= content.size();) {
    const std::size_t end = std::min(content.find('\n', start), content.size());
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  // "I" or "A", then "3 version" or "1100 Version": the header's count of
  // rows is not trusted, the rows are read to the last.
  if (lines.size() < 2 || (text::trimmed(lines[0]) != "I" && text::trimmed(lines[0]) != "A"))
    return {};
  const std::vector<std::string_view> version = words(lines[1]);
  if (version.size() != 2 || text::lowerCase(version[1]) != "version" ||
      (version[0] != "3" && version[0] != "1100")) {
    return {};
  }
  const bool v3 = version[0] == "3";
  // Version 1100 has one more field, after the ident. Altitude, latitude and longitude are the
  // last three in both, so they are indexed from the end: fields - 3 is 2 in version 3 and 3 in
  // version 1100.
  const std::size_t fields = v3 ? 5 : 6;
  std::vector<PointText> given;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> row = words(lines[i]);
    if (row.empty()) continue;
    if (!allDigits(row[0])) {
      if (v3) break;  // version 3 has no header keywords; text after the rows is not read
      continue;       // CYCLE, ADEP, DEP, DEPRWY, SID, ..., NUMENR
    }
    if (v3 && row.size() == 1 && i <= 3) continue;  // the version's "1" and the count
    if (row.size() != fields) {
      return Route(text::failureAt(
          i + 1, std::string("not a row of an X-Plane plan (type ident ") + (v3 ? "" : "via ") +
                     "altitude latitude longitude): " + text::quoted(text::trimmed(lines[i]))));
    }
    // The coordinates are views into the content, not into the row's list of words, so they stay
    // valid after this iteration.
    PointText point{given.size() + 1, std::string(row[1]), row[fields - 2], row[fields - 1], i + 1};
    point.type = typeNamed(row[0]);
    // 1100's second field: the airway that leads there, or how it is flown.
    if (!v3 && row[2] != "DRCT" && row[2] != "ADEP" && row[2] != "ADES" && row[2] != "DEP" &&
        row[2] != "DES") {
      // For an 1100 row with "UL9" in this field the airway becomes UL9; with "DRCT" it stays
      // empty, which stands for a direct leg. The comparison is case-sensitive.
      point.airway = std::string(row[2]);
    }
    auto feet = altitude(row[fields - 3], point);
    if (!feet) return Route(feet.error());
    point.altitudeFeet = *feet;
    given.push_back(point);
  }
  // A plan with a valid header but no rows gives an empty route, not an empty optional.
  return checkedRoute(given);
}

text::Result<void> iniPlan(std::string_view content) {
  // Twelve characters are just enough for the longer marker, "[flightplan]". Blanks before the
  // marker and its case make no difference.
  const std::string start =
      text::lowerCase(text::trimmed(text::withoutByteOrderMark(content)).substr(0, 12));
  const char* kind = start.starts_with("[flightplan]") ? "[flightplan]"
                     : start.starts_with("[fscfp]")    ? "[FSCFP]"
                                                       : nullptr;
  // Success here says only that neither marker was found, not that the content is a readable plan.
  if (kind == nullptr) return {};
  return text::failureAt(0,
                         std::string("an INI flight plan (") + kind +
                             "), which vantorel-legs does not read: save the plan as XML (.pln), "
                             "GPX or X-Plane's .fms");
}

}  // namespace vantorel::route
