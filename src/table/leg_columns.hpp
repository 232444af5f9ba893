// The leg table's columns: their names, the units a name may state, the
// limits of their values, and the phases a row may be.  The reader, the
// vantorel-legs writer and the logs all name them from here.
//
//   name        the leg's name (optional)
//   alt         planned altitude, feet (optional, carried through)
//   oat         outside air temperature, degrees C (optional, carried through)
//   tc          true course, degrees, 0 to 360
//   dist        distance, any unit, 0 or more; dist_nm, dist_km or dist_sm
//               state the unit
//   tas         true air speed, above 0                  (or an override)
//   wind_from   where the wind blows from, degrees true } one of the two,
//   wind_to     where the air moves toward, degrees true }  or an override
//   wind_speed  the wind's speed, 0 or more              (or an override)
//   var         magnetic variation, east positive: 4E, 3.5W, -2 (optional)
//   dev         compass deviation, written as var (optional)
//   fuel_rate   fuel per hour, 0 or more (optional)
//   notes       free text (optional, carried through)
//   forecast    the forecast the winds came from (optional: the log's
//               header names the first row's)
//   clearance_ft  the least height of the planned path above the terrain
//               under its track, feet; below 0 it meets the terrain and the
//               leg cannot be flown (optional)
//   start_alt   the planned altitude where the row starts, feet: a climb's
//               or descent's other end (optional; alt is where it ends)
//   terrain_profile_ft  the highest terrain beside each equal piece of
//               the row, feet, separated by blanks, "-" where unknown
//               (optional, for the profile picture)
//   daylight    sunrise, sunset and civil twilight at the departure and the
//               destination (optional: the log's header gives the first
//               row's)
//   density_alt the pressure and density altitude at the departure and the
//               destination (optional: the log's header gives the first
//               row's)
//
// Other columns (a frequency, a minimum altitude) are carried through as
// text; a name within an edit or two of a known one is taken for a typo
// and refused.  A table that is not UTF-8 is read as Windows-1252, the
// code page spreadsheets save in.
//
// Speeds are in the distance's unit per hour; tas and wind_speed may state
// their own (tas_kt, wind_speed_kmh, ...) when dist states its unit, and
// are then converted to it.  The separator is a comma, a semicolon or a
// tab; in a table separated by semicolons or tabs a number may have a
// decimal comma.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/from_text.hpp"
#include "values/units.hpp"

namespace vantorel::table {

enum class Column {
  name,
  alt,
  oat,
  tc,
  dist,
  tas,
  windFrom,
  windTo,
  windSpeed,
  var,
  dev,
  fuelRate,
  notes,
  from,
  phase,
  startUtc,
  forecast,
  clearance,
  startAlt,
  terrainProfile,
  daylight,
  densityAlt
};
inline constexpr std::array<std::string_view, 22> kColumnNames = {
    "name",      "alt",        "oat",          "tc",         "dist",
    "tas",       "wind_from",  "wind_to",      "wind_speed", "var",
    "dev",       "fuel_rate",  "notes",        "from",       "phase",
    "start_utc", "forecast",   "clearance_ft", "start_alt",  "terrain_profile_ft",
    "daylight",  "density_alt"};
constexpr std::string_view columnName(Column c) {
  return kColumnNames[static_cast<std::size_t>(c)];
}
// A column's name with the unit it states: "dist_nm", "tas_kt".
inline std::string columnName(Column c, std::string_view unit) {
  return std::string(columnName(c)).append("_").append(unit);
}

// The airway a row is flown along, as vantorel-legs writes it ("Z74");
// empty where the leg is direct.
inline constexpr std::string_view kAirwayColumn = "airway";

// Columns vantorel-legs adds that the logs carry through as they are
// (a navaid's frequency, what lies beneath and around the route, the
// airway): carried without a note, being no one's typo.
inline constexpr std::array<std::string_view, 7> kRouteColumns = {
    "freq", "terrain_ft", "terrain_partial", "safe_ft", "mora_ft", "airspace", kAirwayColumn};

// One entry of the airspace column, as vantorel-legs writes it: "CLASS
// NAME (LOWER-UPPER, A-B nm)", with what is said of the airspace between
// the limits and the distances ("..., active TEXT, not placed, A-B nm)").
// Views into the cell: its class and name, its limits, where along the
// row ("A-B"), whether it is placed; `readable` false for text between
// "; " and " nm)" that is no such entry, and `onwards` the cell from the
// entry on.
struct AirspaceEntry {
  std::string_view label, limits, along, onwards;
  bool placed = true, readable = true;
};
// The entries of an airspace cell, "; " between them, and what follows
// the last " nm)" (empty when nothing does).
struct AirspaceEntries {
  std::vector<AirspaceEntry> entries;
  std::string_view rest;
};
AirspaceEntries airspaceEntries(std::string_view cell);

// Which part of the flight a row is, in the phase column.
enum class Phase { climb, cruise, descent };
inline constexpr std::array<std::string_view, 3> kPhaseNames = {"climb", "cruise", "descent"};
constexpr std::string_view phaseName(Phase phase) {
  return kPhaseNames[static_cast<std::size_t>(phase)];
}
// The phase cell of a row of an alternate's legs, whichever part of its
// flight the row is: the log keeps those rows apart from the route's.
inline constexpr std::string_view kAlternatePhase = "alternate";
// The phase a cell names; empty when it names none.
std::optional<Phase> phaseNamed(std::string_view cell);

// The name vantorel-legs gives a top of climb (Phase::climb) or of descent
// (any other) it cuts the legs at: "TOC" and "TOD" for the flight's own
// (`step` 0), "TOC2", "TOD3", ... for a change of level's.
std::string topName(Phase phase, std::size_t step = 0);
// Whether a checkpoint's name is such a top's, as the log's card sets in
// bold and its side view marks.
bool isTopName(std::string_view name);

// The limits a column's values keep.
values::Limits limitsOf(Column column);

// The column a header name gives (trimmed, in lower case), and the unit it
// states: "dist_nm" is dist in nautical miles.
struct NamedColumn {
  Column column;
  values::DistanceUnit distance = values::DistanceUnit::none;
  values::SpeedUnit speed = values::SpeedUnit::none;
};
std::optional<NamedColumn> columnNamed(std::string_view name);

// The known column a name was probably meant to be: within two edits, or
// one for the names of four letters or fewer, which two edits turn into too
// many ordinary words ("id" into "tc", "freq" into "from").
std::optional<std::string> meantColumn(const std::string& name);

}  // namespace vantorel::table
