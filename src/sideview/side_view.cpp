/*
 * Turns rows of a leg table into the lines, marks and bands of a side view. Each row begins where
 * the distance summed from the rows before it ends, so rows must be added in route order. The
 * builder also carries the last row's planned end altitude, which decides where the next climb or
 * descent starts and whether the planned line goes on or breaks. Text cells become numbers through
 * small parsers that give an empty result for what they cannot read, so one bad entry does not
 * stop the rest.
 */
#include "sideview/side_view.hpp"

#include <algorithm>

#include "log/shown_cells.hpp"
#include "nav/units.hpp"
#include "table/leg_columns.hpp"
#include "text/decimal.hpp"

namespace vantorel::sideview {
namespace {

// A limit as the airspace column writes it: "GND", "UNL", "FL95", "4500ft"
// or "1000ft AGL".
std::optional<BandLimit> limitOf(std::string_view text) {
  // Ground is zero feet above the ground, not above the sea, so the lower edge follows the
  // terrain.
  if (text == "GND") return BandLimit{0, true, false};
  if (text == "UNL") return BandLimit{0, false, true};
  if (text.starts_with("FL")) {
    const auto level = text::finiteNumber(text.substr(2));
    if (!level) return std::nullopt;
    // A flight level counts hundreds of feet: "FL95" gives 9500.
    return BandLimit{*level * 100, false, false};
  }
  const bool agl = text.ends_with("ft AGL");
  if (!agl && !text.ends_with("ft")) return std::nullopt;
  const auto feet = text::finiteNumber(text.substr(0, text.size() - (agl ? 6 : 2)));
  if (!feet) return std::nullopt;
  return BandLimit{*feet, agl, false};
}

}  // namespace

std::vector<AirspaceBand> airspaceBands(std::string_view cell, double start, double metresPerUnit) {
  std::vector<AirspaceBand> bands;
  // Entries give nautical miles, the route its own unit: in kilometres the factor is 1.852, so a
  // band entered 5 nm into a row starting at 10 begins at 19.26.
  const double unitsPerNm = nav::kMetresPerNauticalMile / metresPerUnit;
  for (const table::AirspaceEntry& entry : table::airspaceEntries(cell).entries) {
    if (!entry.readable) continue;
    const std::string_view limits = entry.limits, along = entry.along;
    const std::size_t limitDash = limits.find('-'), alongDash = along.find('-');
    if (limitDash == std::string_view::npos || alongDash == std::string_view::npos) continue;
    const auto lower = limitOf(limits.substr(0, limitDash));
    const auto upper = limitOf(limits.substr(limitDash + 1));
    const auto enter = text::finiteNumber(along.substr(0, alongDash));
    const auto leave = text::finiteNumber(along.substr(alongDash + 1));
    if (!lower || !upper || !enter || !leave) continue;
    bands.push_back({start + *enter * unitsPerNm, start + *leave * unitsPerNm, *lower, *upper,
                     std::string(entry.label) + " " + std::string(limits), entry.placed});
  }
  return bands;
}

SideViewBuilder::SideViewBuilder(const std::vector<std::string>& carriedNames,
                                 values::DistanceUnit unit)
    : safeAt_(log::carriedAt(carriedNames, "safe_ft")),
      airspaceAt_(log::carriedAt(carriedNames, "airspace")) {
  profile_.unit = unit;
}

namespace {

// A row's terrain_profile_ft: each piece's terrain, feet, empty where "-".
std::vector<std::optional<double>> terrainPieces(std::string_view cell) {
  std::vector<std::optional<double>> pieces;
  while (!cell.empty()) {
    const std::size_t blank = cell.find(' ');
    const std::string_view token = cell.substr(0, blank);
    // An unknown piece still takes its place, since the row is divided by the number of pieces:
    // "1200 - 900" gives three, the middle one empty.
    pieces.push_back(token == "-" ? std::nullopt : text::finiteNumber(token));
    cell.remove_prefix(blank == std::string_view::npos ? cell.size() : blank + 1);
  }
  return pieces;
}

// A row's airspace cell as bands from `from` to `to`, the same airspace on
// from the row before as one band.
void addAirspace(SideView& p, std::string_view cell, double from, double to) {
  // Without a unit the factor becomes 1, so nautical miles are taken as route units.
  const double metresPerUnit =
      p.unit == values::DistanceUnit::none ? nav::kMetresPerNauticalMile : values::metres(p.unit);
  for (AirspaceBand& band : airspaceBands(cell, from, metresPerUnit)) {
    band.to = std::min(band.to, to);
    // Only the last band is compared. The gap allowed grows with the distance, as 0.05 at 50
    // units, so small rounding differences between rows do not split a band.
    if (!p.airspace.empty() && p.airspace.back().label == band.label &&
        p.airspace.back().placed == band.placed &&
        band.from - p.airspace.back().to < 1e-3 * std::max(1.0, to)) {
      p.airspace.back().to = band.to;
    } else {
      p.airspace.push_back(std::move(band));
    }
  }
}

}  // namespace

void SideViewBuilder::add(const table::PlannedLeg& leg) {
  SideView& p = profile_;
  const double from = p.length, to = p.length + static_cast<double>(leg.distance);
  p.length = to;

  if (leg.altitude) {
    const double end = *leg.altitude;
    // Without a start altitude of its own, a climb or descent begins where the last row ended,
    // while cruise or a row without a phase is level at its end altitude. After 3000 ft, a climb
    // to 5500 slopes up from 3000; a cruise at 5500 is flat.
    const double start = leg.startAltitude ? static_cast<double>(*leg.startAltitude)
                         : leg.phase && *leg.phase != table::Phase::cruise && lastFeet_ ? *lastFeet_
                                                                                        : end;
    if (!lastFeet_ || first_) p.planned.emplace_back();
    if (first_) {
      // Later marks stand at row ends, so the route's first point needs one of its own.
      p.marks.push_back({from, start, leg.from, SideViewMark::Kind::checkpoint});
    } else if (lastFeet_ && *lastFeet_ != start && !p.marks.empty()) {
      // A known last altitude means the last row left its mark at this row's start, so that mark
      // is where the level jumps.
      p.marks.back().kind = SideViewMark::Kind::step;
    }
    p.planned.back().push_back({from, start});
    p.planned.back().push_back({to, end});
    p.marks.push_back(
        {to, end, leg.name,
         table::isTopName(leg.name) ? SideViewMark::Kind::top : SideViewMark::Kind::checkpoint});
    lastFeet_ = end;
  } else {
    // Forgetting the altitude makes the next row that has one open a new stretch, so no line is
    // drawn across the gap.
    lastFeet_.reset();
  }
  first_ = false;

  if (!leg.terrainProfile.empty()) {
    const std::vector<std::optional<double>> pieces = terrainPieces(leg.terrainProfile);
    const double n = static_cast<double>(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      // A row from 10 to 40 with three pieces gives 10 to 20, 20 to 30 and 30 to 40.
      p.terrain.push_back({from + (to - from) * static_cast<double>(k) / n,
                           from + (to - from) * static_cast<double>(k + 1) / n, pieces[k]});
    }
  }
  if (safeAt_ && *safeAt_ < leg.carried.size()) {
    if (const auto feet = text::finiteNumber(leg.carried[*safeAt_])) {
      p.safe.push_back({from, to, *feet});
    }
  }
  if (airspaceAt_ && *airspaceAt_ < leg.carried.size()) {
    addAirspace(p, leg.carried[*airspaceAt_], from, to);
  }
}

}  // namespace vantorel::sideview
