/*
 * Writes a route as the text of one of five plan formats. writePlan() first gives a name to each
 * point in a copy of the route, then hands the copy to the writer of the chosen format, with one
 * altitude per point for the formats that hold levels. Four writers build a pugixml document and
 * turn it into a string through saved(); the .fms writer appends plain lines. The writers share
 * typeIndex(), which picks a type name from each one's own table, and the number helpers, which
 * set the precision that survives a reading back.
 */
#include "route/plan_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <set>

#include "nav/units.hpp"
#include "text/characters.hpp"

namespace vantorel::route {
namespace {

// A point's place in the tables of type names below: a user's point,
// then an airport, a fix, a VOR, an NDB and a DME.
std::size_t typeIndex(const Waypoint& point) {
  // The numbers returned here index the kTypes table of each writer, so those tables need six
  // entries in this same order. A new kind of point needs a new entry in each of them as well as a
  // case here.
  if (!point.type) return 0;
  switch (*point.type) {
    case nav::PointKind::airport:
      return 1;
    case nav::PointKind::fix:
      return 2;
    case nav::PointKind::vor:
      return 3;
    case nav::PointKind::ndb:
      return 4;
    case nav::PointKind::dme:
      return 5;
  }
  return 0;
}

// The shortest decimal that reads back as the same double.
std::string shortest(double value) {
  std::array<char, 32> buffer{};
  // to_chars adds no closing zero, so the string is bounded by `end`. It also ignores the locale,
  // which keeps the decimal point a point.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// `value` with `decimals` places.
std::string fixed(double value, int decimals) {
  std::array<char, 48> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string("0");
}

// A .pln's angle: N50° 22' 0.12", to a hundredth of a second.
std::string sexagesimal(double value, char positive, char negative) {
  // The angle is rounded once, as a whole count of hundredths of a second, so the seconds can
  // never show as 60.00. For 50° 22' 0.12" the count is 18132012: 50 degrees, 3022 whole minutes
  // of which 22 remain after the degrees, and 12 hundredths left over.
  const long long hundredths = std::llround(std::fabs(value) * 360000.0);
  const long long degrees = hundredths / 360000;
  const long long minutes = hundredths / 6000 % 60;
  const long long seconds = hundredths % 6000;
  std::array<char, 48> buffer{};
  // The two escaped bytes are the degree sign in UTF-8. The sign of the angle is carried by the
  // letter alone, as `value` was made positive above.
  const int n = std::snprintf(buffer.data(), buffer.size(), "%c%lld\xC2\xB0 %lld' %lld.%02lld\"",
                              value < 0 ? negative : positive, degrees, minutes, seconds / 100,
                              seconds % 100);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// A .pln's altitude: +004500.00.
std::string plnAltitude(double feet) {
  std::array<char, 32> buffer{};
  // The width of 9 counts the point and the decimals, so 4500 becomes 004500.00. The sign is
  // written apart from it, which keeps the zeros in step for negative heights.
  const int n = std::snprintf(buffer.data(), buffer.size(), "%c%09.2f", feet < 0 ? '-' : '+',
                              std::fabs(feet));
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string worldPosition(const Waypoint& point, double feet) {
  return sexagesimal(point.place.latitude, 'N', 'S') + "," +
         sexagesimal(point.place.longitude, 'E', 'W') + "," + plnAltitude(feet);
}

// Each point's planned altitude: the ends' field elevations where known,
// the levels planned between them.
std::vector<double> plannedAltitudes(const std::vector<Waypoint>& points,
                                     const std::vector<std::optional<double>>& levels) {
  std::vector<double> feet(points.size(), 0);
  for (std::size_t k = 0; k < points.size(); ++k) {
    // `levels` may be shorter than `points` or have gaps; such a point stays at 0. At the two ends
    // the field elevation, tested next, replaces a level given here.
    if (k < levels.size() && levels[k]) feet[k] = *levels[k];
    if ((k == 0 || k + 1 == points.size()) && points[k].elevationFeet) {
      feet[k] = *points[k].elevationFeet;
    }
  }
  return feet;
}

// One leg on an airway is enough for the .pln and .lnmpln writers to call the whole plan IFR.
bool anyAirway(const std::vector<Waypoint>& points) {
  for (const Waypoint& point : points) {
    if (!point.airway.empty()) return true;
  }
  return false;
}

std::string title(const std::vector<Waypoint>& points) {
  return points.empty() ? std::string() : points.front().name + " to " + points.back().name;
}

// pugixml's output, into a string.
class StringWriter final : public pugi::xml_writer {
 public:
  // pugixml may hand over the document in several pieces, so each one is appended.
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

std::string saved(const pugi::xml_document& document, unsigned flags = pugi::format_default) {
  StringWriter writer;
  // With the default flags pugixml adds a declaration of its own only where the document has none;
  // declare() has put one there already, so it is not doubled.
  document.save(writer, "  ", flags, pugi::encoding_utf8);
  return writer.text;
}

// The XML declaration, naming the encoding as the format's files do.
void declare(pugi::xml_document& document, const char* encoding) {
  // Nodes are written in the order they are appended, so this has to run before the root element
  // is added.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = encoding;
}

void textChild(pugi::xml_node parent, const char* name, const std::string& value) {
  // The value is copied into the document and its markup characters are escaped on saving, so
  // names can be passed as they are.
  parent.append_child(name).text().set(value.c_str());
}

std::string gpx(const std::vector<Waypoint>& points) {
  pugi::xml_document document;
  declare(document, "UTF-8");
  pugi::xml_node root = document.append_child("gpx");
  root.append_attribute("version") = "1.1";
  root.append_attribute("creator") = "vantorel-legs";
  root.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  pugi::xml_node route = root.append_child("rte");
  textChild(route, "name", title(points));
  for (const Waypoint& point : points) {
    pugi::xml_node rtept = route.append_child("rtept");
    // The attribute keeps its own copy, so the temporary string may end with the statement.
    rtept.append_attribute("lat") = shortest(point.place.latitude).c_str();
    rtept.append_attribute("lon") = shortest(point.place.longitude).c_str();
    // GPX gives elevations in metres, hence the factor. An unknown elevation is left out rather
    // than written as 0.
    if (point.elevationFeet)
      textChild(rtept, "ele", shortest(*point.elevationFeet * nav::kMetresPerFoot));
    textChild(rtept, "name", point.name);
    // A user point gets no <type> at all. The table's first entry is therefore not used here and
    // only keeps the other indexes in line with typeIndex().
    if (point.type.has_value()) {
      static constexpr std::array kTypes = {"user", "airport", "fix", "VOR", "NDB", "DME"};
      textChild(rtept, "type", kTypes[typeIndex(point)]);
    }
  }
  return saved(document);
}

// A Garmin identifier: capitals and digits.
bool fplIdent(std::string_view name) {
  // The empty name has to be refused here, as all_of is true for an empty range.
  if (name.empty() || name.size() > kFplIdentLength) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The identifier of user point `n`: USR001 to USR999, then U01000 on.
std::string userIdent(std::size_t n) {
  const std::string digits = std::to_string(n);
  // Both forms fill six characters: 7 gives USR007 and 1000 gives U01000.
  if (n < 1000) return std::string("USR").append(3 - digits.size(), '0').append(digits);
  // The test on the length comes before the subtraction because the sizes are unsigned: with more
  // than five digits, the difference would wrap to a huge count of zeros.
  return std::string("U").append(digits.size() < 5 ? 5 - digits.size() : 0, '0').append(digits);
}

std::string fpl(const std::vector<Waypoint>& points) {
  // A DME has no name of its own in this table and is written as a VOR.
  static constexpr std::array kTypes = {"USER WAYPOINT", "AIRPORT", "INT", "VOR", "NDB", "VOR"};
  const auto type = [](const Waypoint& p) { return kTypes[typeIndex(p)]; };
  // A user point's identifier, within the units' limits; its own name,
  // where that is not one, goes in the comment.
  std::vector<std::string> idents;
  std::set<std::string> taken;
  // The names that will be kept are gathered over the whole route before an identifier is made, so
  // that a made one can't clash with a name that comes later in the route.
  for (const Waypoint& point : points) {
    if (point.type.has_value() || fplIdent(point.name)) taken.insert(point.name);
  }
  for (const Waypoint& point : points) {
    if (point.type.has_value() || fplIdent(point.name)) {
      idents.push_back(point.name);
      continue;
    }
    std::string made;
    // The empty `made` forces a first pass; after that the loop ends when the insert succeeds,
    // which also reserves the identifier. With USR001 already the name of another point, user
    // point 1 tries USR001, fails and becomes USR002 if that is free.
    for (std::size_t n = point.number; made.empty() || !taken.insert(made).second; ++n) {
      made = userIdent(n);
    }
    // `idents` stays parallel to `points`: both loops below look it up by the same index.
    idents.push_back(made);
  }
  pugi::xml_document document;
  declare(document, "utf-8");
  pugi::xml_node root = document.append_child("flight-plan");
  root.append_attribute("xmlns") = "http://www8.garmin.com/xmlschemas/FlightPlan/v1";
  pugi::xml_node table = root.append_child("waypoint-table");
  std::set<std::string> listed;  // an identifier is listed once
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Waypoint& point = points[k];
    // A route that passes the same point twice has one table entry but two route points.
    if (!listed.insert(idents[k]).second) continue;
    pugi::xml_node waypoint = table.append_child("waypoint");
    textChild(waypoint, "identifier", idents[k]);
    textChild(waypoint, "type", type(point));
    textChild(waypoint, "country-code", point.region);
    textChild(waypoint, "lat", shortest(point.place.latitude));
    textChild(waypoint, "lon", shortest(point.place.longitude));
    // A comment is filled in only where the identifier was made up, so the point's own name is not
    // lost.
    textChild(waypoint, "comment", idents[k] == point.name ? std::string() : point.name);
  }
  pugi::xml_node route = root.append_child("route");
  textChild(route, "route-name", title(points));
  textChild(route, "flight-plan-index", "1");
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Waypoint& point = points[k];
    pugi::xml_node routePoint = route.append_child("route-point");
    // flightPlanRoute() looks a route point up by identifier, type and country, so the three are
    // taken from the same sources as in the table above.
    textChild(routePoint, "waypoint-identifier", idents[k]);
    textChild(routePoint, "waypoint-type", type(point));
    textChild(routePoint, "waypoint-country-code", point.region);
  }
  return saved(document);
}

std::string pln(const std::vector<Waypoint>& points, std::optional<double> cruiseFeet,
                const std::vector<double>& feet) {
  static constexpr std::array kTypes = {"User", "Airport", "Intersection", "VOR", "NDB", "VOR"};
  const bool airways = anyAirway(points);
  pugi::xml_document document;
  declare(document, "UTF-8");
  pugi::xml_node root = document.append_child("SimBase.Document");
  root.append_attribute("Type") = "AceXML";
  root.append_attribute("version") = "1,0";
  textChild(root, "Descr", "AceXML Document");
  pugi::xml_node plan = root.append_child("FlightPlan.FlightPlan");
  textChild(plan, "Title", title(points));
  textChild(plan, "FPType", airways ? "IFR" : "VFR");
  textChild(plan, "RouteType", airways ? "LowAlt" : "Direct");
  // The cruise altitude is rounded to a whole foot, and the element is absent where no altitude is
  // given.
  if (cruiseFeet) textChild(plan, "CruisingAlt", shortest(std::round(*cruiseFeet)));
  // front() and back() need at least one point. `feet` has one value per point, so the same test
  // covers both lists.
  if (!points.empty()) {
    textChild(plan, "DepartureID", points.front().name);
    textChild(plan, "DepartureLLA", worldPosition(points.front(), feet.front()));
    textChild(plan, "DestinationID", points.back().name);
    textChild(plan, "DestinationLLA", worldPosition(points.back(), feet.back()));
  }
  textChild(plan, "Descr", title(points) + " (vantorel-legs)");
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Waypoint& point = points[k];
    pugi::xml_node waypoint = plan.append_child("ATCWaypoint");
    waypoint.append_attribute("id") = point.name.c_str();
    textChild(waypoint, "ATCWaypointType", kTypes[typeIndex(point)]);
    textChild(waypoint, "WorldPosition", worldPosition(point, feet[k]));
    if (!point.airway.empty()) textChild(waypoint, "ATCAirway", point.airway);
    // Only a point with a type gets an ICAO block; a user point is known by its id and position
    // alone.
    if (point.type.has_value()) {
      pugi::xml_node icao = waypoint.append_child("ICAO");
      if (!point.region.empty()) textChild(icao, "ICAORegion", point.region);
      textChild(icao, "ICAOIdent", point.name);
    }
  }
  // As FSX writes it: a byte order mark and CR LF line ends.
  std::string text = saved(document, pugi::format_default | pugi::format_write_bom);
  std::string crlf;
  for (const char c : text) {
    // pugixml ends its lines with a bare LF, so a CR goes before each. Going byte by byte can't
    // split a character, as the bytes of a longer UTF-8 character are all 0x80 or above.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string fms(const std::vector<Waypoint>& points, const std::vector<double>& feet) {
  static constexpr std::array kTypes = {"28", "1", "11", "3", "2", "3"};
  const bool fromAirport = !points.empty() && points.front().type == nav::PointKind::airport;
  const bool toAirport = !points.empty() && points.back().type == nav::PointKind::airport;
  std::string text = "I\n1100 Version\n";
  text += fromAirport ? "ADEP " + points.front().name + "\n" : "DEP \n";
  text += toAirport ? "ADES " + points.back().name + "\n" : "DES \n";
  text += "NUMENR " + std::to_string(points.size()) + "\n";
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Waypoint& point = points[k];
    std::string via = point.airway.empty() ? "DRCT" : point.airway;
    // The ends carry a keyword for the kind of end in place of an airway. The last point is tested
    // second, so a route of one point would be marked as a destination.
    if (k == 0) via = fromAirport ? "ADEP" : "DEP";
    if (k + 1 == points.size()) via = toAirport ? "ADES" : "DES";
    // A line holds type, name, via, altitude, latitude and longitude, such as "11 ALPHA T99
    // 4500.000000 50.366700 7.100000". The fields are told apart by blanks alone, which is why
    // writePlan() takes the blanks out of the names first.
    text.append(kTypes[typeIndex(point)]).append(" ").append(point.name);
    text.append(" ").append(via).append(" ").append(fixed(feet[k], 6));
    text.append(" ").append(fixed(point.place.latitude, 6));
    text.append(" ").append(fixed(point.place.longitude, 6)).append("\n");
  }
  return text;
}

std::string lnmpln(const std::vector<Waypoint>& points, std::optional<double> cruiseFeet,
                   const std::vector<double>& feet) {
  static constexpr std::array kTypes = {"USER", "AIRPORT", "WAYPOINT", "VOR", "NDB", "VOR"};
  pugi::xml_document document;
  declare(document, "UTF-8");
  pugi::xml_node plan = document.append_child("LittleNavmap").append_child("Flightplan");
  pugi::xml_node header = plan.append_child("Header");
  textChild(header, "FlightplanType", anyAirway(points) ? "IFR" : "VFR");
  if (cruiseFeet) textChild(header, "CruisingAlt", shortest(std::round(*cruiseFeet)));
  textChild(header, "FileVersion", "1.2");
  textChild(header, "ProgramName", "vantorel-legs");
  pugi::xml_node waypoints = plan.append_child("Waypoints");
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Waypoint& point = points[k];
    pugi::xml_node waypoint = waypoints.append_child("Waypoint");
    textChild(waypoint, "Ident", point.name);
    // Region and airway are left out when they are empty, so a direct leg has no Airway element.
    if (!point.region.empty()) textChild(waypoint, "Region", point.region);
    if (!point.airway.empty()) textChild(waypoint, "Airway", point.airway);
    textChild(waypoint, "Type", kTypes[typeIndex(point)]);
    pugi::xml_node pos = waypoint.append_child("Pos");
    // Six decimals of a degree of latitude are a step of about 0.11 metres on the ground.
    pos.append_attribute("Lon") = fixed(point.place.longitude, 6).c_str();
    pos.append_attribute("Lat") = fixed(point.place.latitude, 6).c_str();
    pos.append_attribute("Alt") = fixed(feet[k], 2).c_str();
  }
  return saved(document);
}

}  // namespace

std::optional<PlanFormat> planFormatNamed(std::string_view name) {
  // Only the given name is lowered, so the names in the table have to be in lower case.
  const std::string lower = text::lowerCase(name);
  static constexpr std::array<std::pair<std::string_view, PlanFormat>, 5> kNames = {
      {{"gpx", PlanFormat::gpx},
       {"fpl", PlanFormat::fpl},
       {"pln", PlanFormat::pln},
       {"fms", PlanFormat::fms},
       {"lnmpln", PlanFormat::lnmpln}}};
  for (const auto& [known, format] : kNames) {
    if (lower == known) return format;
  }
  return std::nullopt;
}

bool holdsLevels(PlanFormat format) {
  // This has to agree with the switch in writePlan(): these are the formats whose writers are
  // given plannedAltitudes().
  return format == PlanFormat::pln || format == PlanFormat::fms || format == PlanFormat::lnmpln;
}

std::string writePlan(const std::vector<Waypoint>& points, std::optional<double> cruiseFeet,
                      const std::vector<std::optional<double>>& levels, PlanFormat format) {
  // Every point has a name, as the plans need one; .fms fields are
  // separated by blanks, so its names have none.
  std::vector<Waypoint> named = points;
  // The names are settled before a writer runs, so titles, idents and ends all show the same one.
  // An unnamed point 3 becomes WP3, which fplIdent() accepts, so the .fpl writer keeps it and
  // makes no USR identifier for it.
  for (Waypoint& point : named) {
    if (point.name.empty()) point.name = "WP" + std::to_string(point.number);
    if (format == PlanFormat::fms) {
      for (char& c : point.name) {
        if (c == ' ' || c == '\t') c = '_';
      }
    }
  }
  switch (format) {
    case PlanFormat::gpx:
      return gpx(named);
    case PlanFormat::fpl:
      return fpl(named);
    case PlanFormat::pln:
      return pln(named, cruiseFeet, plannedAltitudes(named, levels));
    case PlanFormat::fms:
      return fms(named, plannedAltitudes(named, levels));
    case PlanFormat::lnmpln:
      return lnmpln(named, cruiseFeet, plannedAltitudes(named, levels));
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, which lets
  // a compiler warn when a new format lacks its case.
  return {};
}

}  // namespace vantorel::route
