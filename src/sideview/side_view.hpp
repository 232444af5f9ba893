// The flight from the side, as the leg table gives it: the planned
// altitude along the route with its checkpoints and tops of climb and
// descent, the highest terrain beside each piece of a row, the safe
// altitudes, and the airspace the planned path is in.  Distances along
// the route are in the table's unit, heights in feet.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/leg_table.hpp"
#include "values/units.hpp"

namespace vantorel::sideview {

struct SideViewPoint {
  double along, feet;
};

// A place on the planned line: a checkpoint, a top of climb or descent, or
// a change of level between rows the table gives no climb or descent for.
struct SideViewMark {
  enum class Kind { checkpoint, top, step };
  double along, feet;
  std::string name;
  Kind kind;
};

// Equal pieces of a row, each with its highest terrain beside it, where
// known.
struct TerrainPiece {
  double from, to;
  std::optional<double> feet;
};

struct SafeLevel {
  double from, to, feet;
};

// An airspace limit as the side view draws it: feet above the sea, or above
// the ground beneath; none is unlimited.
struct BandLimit {
  double feet = 0;
  bool aboveGround = false;
  bool unlimited = false;
};

// The stretch of the route where the planned path is in an airspace.
struct AirspaceBand {
  double from, to;
  BandLimit lower, upper;
  std::string label;   // "D NAME 3000ft-FL95"
  bool placed = true;  // false: the flight may or may not be in it, the ground unknown
};

struct SideView {
  double length = 0;
  values::DistanceUnit unit = values::DistanceUnit::none;
  std::vector<std::vector<SideViewPoint>> planned;  // each stretch with altitudes
  std::vector<SideViewMark> marks;
  std::vector<TerrainPiece> terrain;
  std::vector<SafeLevel> safe;
  std::vector<AirspaceBand> airspace;
  // Whether there is anything to draw: a planned altitude somewhere.
  bool drawable() const { return !planned.empty(); }
};

// Collects the side view a row at a time, as the log reads them; the
// table's carried columns (safe_ft, airspace) found by their names.
class SideViewBuilder {
 public:
  SideViewBuilder(const std::vector<std::string>& carriedNames, values::DistanceUnit unit);
  void add(const table::PlannedLeg& leg);
  const SideView& profile() const { return profile_; }

 private:
  SideView profile_;
  std::optional<std::size_t> safeAt_, airspaceAt_;
  std::optional<double> lastFeet_;  // the previous row's planned end
  bool first_ = true;
};

// The airspace a cell of the airspace column lists: "CLASS NAME
// (LOWER-UPPER, A-B nm)", with what is said of it between the limits and
// the distances ("..., active TEXT, not placed, A-B nm)"), joined by "; ",
// each placed along a row that starts at `start` in a unit of
// `metresPerUnit`; what cannot be read is passed over.
std::vector<AirspaceBand> airspaceBands(std::string_view cell, double start, double metresPerUnit);

}  // namespace vantorel::sideview
