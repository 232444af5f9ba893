/*
 * Adds up the fuel a flight needs from its plan and trip fuel and, when the fuel on board is
 * known, works out the margin and the endurance.
 */
#include "navlog/fuel_block.hpp"

#include "nav/precision.hpp"
#include "navlog/nav_log.hpp"

namespace vantorel::navlog {

FuelBlock fuelBlock(const FuelPlan& plan, float trip, std::optional<float> cruiseRate) {
  using nav::Working;
  FuelBlock block{};
  block.taxi = plan.taxi;
  block.trip = trip;
  block.contingency = nav::toFloat(Working{trip} * Working{plan.contingencyPercent} / 100);
  block.contingencyPercent = plan.contingencyPercent;
  block.reserveMinutes = plan.reserveMinutes;
  block.reserve = plan.reserveFuel;
  // Minutes take precedence over reserveFuel: 45 minutes at a rate of 8 make 6, and without a rate
  // the reserve is 0.
  if (plan.reserveMinutes) {
    block.reserve =
        cruiseRate ? nav::toFloat(Working{*cruiseRate} * *plan.reserveMinutes / 60) : 0.0f;
  }
  block.minimum = nav::toFloat(Working{block.taxi} + Working{block.trip} +
                               Working{block.contingency} + Working{block.reserve});
  if (plan.onBoard) {
    block.onBoard = plan.onBoard;
    // Negative when less than the minimum is on board.
    block.extra = nav::toFloat(Working{*plan.onBoard} - Working{block.minimum});
    // Also keeps the division from a zero rate.
    if (cruiseRate && *cruiseRate > 0) {
      block.enduranceMinutes = roundedMinutes((Working{*plan.onBoard} - Working{block.taxi}) /
                                              Working{*cruiseRate} * 60);
    }
  }
  return block;
}

}  // namespace vantorel::navlog
