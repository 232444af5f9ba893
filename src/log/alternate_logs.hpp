// The alternates of a route, each solved as a log of its own from the
// destination after the route's rows, and the fuel block that counts the
// farthest of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "log/fuel_setup.hpp"
#include "log/nav_log.hpp"
#include "table/leg_table.hpp"

namespace vantorel::log {

// Collects the alternates' rows into `alternates`: one alternate starts
// at each row from the destination.
class AlternateLogs {
 public:
  AlternateLogs(const LogSettings& settings, std::vector<AlternateLog>& alternates)
      : settings_(settings), alternates_(alternates) {}

  // Solves `leg`, a row of an alternate's after the route's rows that end
  // at `destination`, the route leaving `fuelLeft` there.
  const LogRow& add(const table::PlannedLeg& leg, const std::string& destination,
                    std::optional<float> fuelLeft);

 private:
  LogSettings settings_;
  std::vector<AlternateLog>& alternates_;
  std::optional<NavLog> log_;  // the alternate being read
};

// The alternate farthest by fuel, where each has its fuel known.
std::optional<std::size_t> farthestAlternate(const std::vector<AlternateLog>& alternates);

// `total` with its fuel block, when `fuel` asks for one and the trip's
// fuel is known: the route's burning `cruiseRate` an hour, the farthest
// of `alternates` counted.
LogTotal withFuelBlock(LogTotal total, const FuelSetup& fuel, std::optional<float> cruiseRate,
                       const std::vector<AlternateLog>& alternates);

}  // namespace vantorel::log
