/*
 * Answers questions about the leg table's vocabulary: which column a header name gives, which one
 * a misspelt name was meant for, what limits its values keep, and how phases, tops and airspace
 * entries are written. The functions share no state; they work from constant name arrays whose
 * order must match their enums, because a position in the array is cast to the enum value.
 */
#include "table/leg_columns.hpp"

#include <algorithm>
#include <vector>

#include "text/characters.hpp"
#include "text/similar.hpp"

namespace vantorel::table {

values::Limits limitsOf(Column column) {
  switch (column) {
    case Column::tc:
    case Column::windFrom:
    case Column::windTo:
      return values::Limits::direction;
    case Column::dist:
    case Column::windSpeed:
    case Column::fuelRate:
      return values::Limits::notNegative;
    case Column::tas:
      return values::Limits::positive;
    case Column::var:
    case Column::dev:
      return values::Limits::variation;
    // Altitudes, temperature and clearance land here, so they may be below zero.
    default:
      return values::Limits::finite;
  }
}

std::optional<NamedColumn> columnNamed(std::string_view name) {
  const auto exact = std::find(kColumnNames.begin(), kColumnNames.end(), name);
  if (exact != kColumnNames.end()) {
    return NamedColumn{static_cast<Column>(exact - kColumnNames.begin())};
  }
  const auto unitAfter = [&](std::string_view stem) -> std::optional<std::string_view> {
    // Needs at least one character after the underscore: "tas_kt" leaves "kt", while "tas_" and
    // "tasx" are not taken.
    if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '_') {
      return std::nullopt;
    }
    return name.substr(stem.size() + 1);
  };
  if (const auto unit = unitAfter("dist")) {
    if (const auto u = values::distanceUnitOf(*unit)) return NamedColumn{Column::dist, *u};
  }
  if (const auto unit = unitAfter("tas")) {
    if (const auto u = values::speedUnitOf(*unit)) return NamedColumn{Column::tas, {}, *u};
  }
  if (const auto unit = unitAfter("wind_speed")) {
    if (const auto u = values::speedUnitOf(*unit)) return NamedColumn{Column::windSpeed, {}, *u};
  }
  return std::nullopt;
}

std::optional<std::string> meantColumn(const std::string& name) {
  std::vector<std::string> known(kColumnNames.begin(), kColumnNames.end());
  for (const values::DistanceUnit unit :
       {values::DistanceUnit::nm, values::DistanceUnit::km, values::DistanceUnit::sm}) {
    known.push_back(std::string("dist_").append(suffix(unit)));
  }
  for (const values::SpeedUnit unit :
       {values::SpeedUnit::kt, values::SpeedUnit::kmh, values::SpeedUnit::mph}) {
    known.push_back(std::string("tas_").append(suffix(unit)));
    known.push_back(std::string("wind_speed_").append(suffix(unit)));
  }
  const std::optional<std::string> meant = text::nearest(name, known);
  // The length tested is the known name's, not the given one's: "tass" is one edit from "tas" and
  // is kept.
  if (meant && meant->size() <= 4 && text::editDistance(name, *meant) > 1) return std::nullopt;
  return meant;
}

std::optional<Phase> phaseNamed(std::string_view cell) {
  for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
    if (cell == kPhaseNames[i]) return static_cast<Phase>(i);
  }
  return std::nullopt;
}

std::string topName(Phase phase, std::size_t step) {
  std::string name = phase == Phase::climb ? "TOC" : "TOD";
  if (step != 0) name += std::to_string(step);
  return name;
}

bool isTopName(std::string_view name) {
  if (!name.starts_with("TOC") && !name.starts_with("TOD")) return false;
  name.remove_prefix(3);
  // An empty rest passes as well, since `all_of` holds for no characters: "TOC" and "TOC2" are
  // tops, "TOCCOA" is not.
  return std::all_of(name.begin(), name.end(), [](char c) { return text::isDigit(c); });
}

AirspaceEntries airspaceEntries(std::string_view cell) {
  constexpr std::string_view kEnd = " nm)";
  AirspaceEntries found;
  while (!cell.empty()) {
    const std::size_t end = cell.find(kEnd);
    if (end == std::string_view::npos) break;
    AirspaceEntry& entry = found.entries.emplace_back();
    entry.onwards = cell;
    const std::string_view text = cell.substr(0, end);
    cell.remove_prefix(end + kEnd.size());
    if (cell.starts_with("; ")) cell.remove_prefix(2);
    // The limits come first in the brackets, the distances last.
    const std::size_t open = text.rfind(" (");
    const std::size_t comma = open == std::string_view::npos ? open : text.find(", ", open);
    if (comma == std::string_view::npos) {
      entry.readable = false;
      continue;
    }
    // In "D X (GND-2500, not placed, 3-8 nm)" the limits are "GND-2500" and the distances "3-8".
    // The span searched for the marker runs through the last comma and its blank, because the
    // marker ends with them; with nothing between limits and distances both commas are the same
    // one and the entry is placed.
    const std::size_t lastComma = text.rfind(", ");
    entry.label = text.substr(0, open);
    entry.limits = text.substr(open + 2, comma - open - 2);
    entry.along = text.substr(lastComma + 2);
    entry.placed =
        text.substr(comma, lastComma - comma + 2).find(", not placed, ") == std::string_view::npos;
  }
  found.rest = cell;
  return found;
}

}  // namespace vantorel::table
