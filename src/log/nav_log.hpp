// The navigation log: each planned leg solved as the dialogue solves it,
// with the running distance, time, E.T.A. and fuel of the route so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/fuel_block.hpp"
#include "nav/precision.hpp"
#include "table/leg_table.hpp"

namespace vantorel::log {

struct LogSettings {
  std::optional<std::int32_t> departure;  // minutes after midnight
  std::optional<float> fuelOnBoard;       // at departure
  // What must remain after every leg: fuel, or the fuel burnt in this many
  // minutes at the fuel rate of the leg being checked.
  float reserveFuel = 0;
  std::optional<std::int32_t> reserveMinutes;
};

enum class LegStatus {
  ok,
  unflyable,     // no heading, or a groundspeed of 0 or less
  belowReserve,  // fuel left below the reserve
  outOfFuel,     // fuel left below 0
  intoTerrain,   // its planned path meets the terrain (the table's clearance_ft below 0)
};
// "ok", "unflyable", "below_reserve", "out_of_fuel", "into_terrain".
std::string_view statusName(LegStatus status);

struct LogRow {
  std::size_t leg;  // from 1
  const table::PlannedLeg* planned;
  LegStatus status;
  // The solution; all empty when the leg cannot be flown.
  std::optional<float> wca;          // heading - course, in (-180, 180]
  std::optional<float> heading;      // the dialogue's heading
  std::optional<float> magnetic;     // heading - variation, in [0, 360)
  std::optional<float> compass;      // magnetic - deviation, in [0, 360)
  std::optional<float> groundspeed;  // the dialogue's groundspeed
  float headwind;                    // positive against the aircraft
  float crosswind;                   // positive from the right
  float distanceFlown;               // the distances so far, this leg's included
  std::optional<std::int64_t> ete;   // minutes en route, rounded
  std::optional<std::int64_t> time;  // minutes since departure, rounded from the exact sum
  std::optional<std::int32_t> eta;   // minute of the day
  std::optional<float> fuel;         // the dialogue's fuel required
  std::optional<float> fuelUsed;     // running
  std::optional<float> fuelLeft;     // fuel on board - fuel used
  float reserve;                     // the fuel that must remain, when fuelLeft is given
};

struct LogTotal {
  float distance;
  std::optional<FuelBlock> fuel;  // the fuel a flight needs, when asked for
  std::optional<std::int64_t> time;
  std::optional<std::int32_t> eta;
  std::optional<float> fuelUsed;
  std::optional<float> fuelLeft;
};

// An alternate's legs, solved as a log of their own from the destination:
// no departure time, and the fuel on board what the route leaves there.
// Each row's `planned` is one of `legs`, each held in its own place.
struct AlternateLog {
  std::string name;  // where it ends: its last leg's
  std::vector<std::unique_ptr<const table::PlannedLeg>> legs;
  std::vector<LogRow> rows;
  LogTotal total;
  std::optional<float> fuelOnBoard;  // at the destination, where known
};

class NavLog {
 public:
  explicit NavLog(const LogSettings& settings) : settings_(settings) {}

  // Solves the next leg of the route.
  LogRow add(const table::PlannedLeg& leg);
  LogTotal total() const;

 private:
  // The row's running time and ETA, after a leg of `elapsedHours`.
  void addTime(LogRow& row, float elapsedHours);
  // The row's fuel used and left, its reserve, and whether it keeps them.
  void addFuel(LogRow& row, const table::PlannedLeg& leg);
  std::optional<std::int32_t> etaAfter(const std::optional<std::int64_t>& minutes) const;

  LogSettings settings_;
  std::size_t legs_ = 0;
  nav::Working distance_ = 0;
  std::optional<nav::Working> hours_ = nav::Working{0};  // empty once it cannot be known
  std::optional<nav::Working> fuelUsed_ = nav::Working{0};
};

}  // namespace vantorel::log
