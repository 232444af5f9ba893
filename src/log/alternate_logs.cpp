/*
 * Solves each alternate as a separate log that starts at the destination, then finds the one whose
 * fuel counts. AlternateLogs::add takes the rows in order and keeps one running log, replaced when
 * the next alternate begins. Once all rows are in, withFuelBlock passes the farthest alternate's
 * fuel to the fuel block.
 */
#include "log/alternate_logs.hpp"

#include <memory>

namespace vantorel::log {

const LogRow& AlternateLogs::add(const table::PlannedLeg& leg, const std::string& destination,
                                 std::optional<float> fuelLeft) {
  // fuelLeft matters only on an alternate's first row; later rows continue the running log.
  if (alternates_.empty() || (!leg.from.empty() && leg.from == destination)) {
    LogSettings from = settings_;
    from.departure.reset();
    from.fuelOnBoard = fuelLeft;
    log_.emplace(from);
    alternates_.push_back({});
    alternates_.back().fuelOnBoard = fuelLeft;
  }
  AlternateLog& alternate = alternates_.back();
  alternate.name = leg.name;
  // Held by pointer so that a leg's address stays fixed while the vector grows.
  alternate.legs.push_back(std::make_unique<const table::PlannedLeg>(leg));
  alternate.rows.push_back(log_->add(*alternate.legs.back()));
  alternate.total = log_->total();
  return alternate.rows.back();
}

std::optional<std::size_t> farthestAlternate(const std::vector<AlternateLog>& alternates) {
  std::optional<std::size_t> farthest;
  for (std::size_t k = 0; k < alternates.size(); ++k) {
    const std::optional<float>& fuel = alternates[k].total.fuelUsed;
    // One unknown fuel leaves no farthest. On a tie the first wins: 6, 8.5, 8.5 gives index 1.
    if (!fuel) return std::nullopt;
    if (!farthest || *fuel > *alternates[*farthest].total.fuelUsed) farthest = k;
  }
  return farthest;
}

LogTotal withFuelBlock(LogTotal total, const FuelSetup& fuel, std::optional<float> cruiseRate,
                       const std::vector<AlternateLog>& alternates) {
  if (!fuel.block || !total.fuelUsed) return total;
  const std::optional<std::size_t> farthest = farthestAlternate(alternates);
  total.fuel = fuelBlock(fuel.settings, *total.fuelUsed, cruiseRate,
                         farthest ? alternates[*farthest].total.fuelUsed : std::nullopt);
  total.fuel->farthestAlternate = farthest;
  return total;
}

}  // namespace vantorel::log
