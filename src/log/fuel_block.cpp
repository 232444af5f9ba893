/*
 * Works out the fuel a flight needs from its trip fuel, the settings and the cruise rate. The
 * order matters: the minimum sums the parts set before it, and the extra is measured against that
 * minimum. Sums start from the parts as already rounded to float.
 */
#include "log/fuel_block.hpp"

#include "nav/precision.hpp"
#include "nav/trip.hpp"

namespace vantorel::log {

FuelBlock fuelBlock(const FuelSettings& settings, float trip, std::optional<float> cruiseRate,
                    std::optional<float> alternate) {
  using nav::Working;
  FuelBlock block{};
  block.taxi = settings.taxi;
  block.trip = trip;
  block.contingency = nav::toFloat(Working{trip} * Working{settings.contingencyPercent} / 100);
  block.contingencyPercent = settings.contingencyPercent;
  block.reserveMinutes = settings.reserveMinutes;
  block.reserve = settings.reserveFuel;
  // Minutes replace the fixed reserve fuel even when there is no rate; 45 minutes at 12 an hour
  // gives 9.
  if (settings.reserveMinutes) {
    block.reserve =
        cruiseRate ? nav::toFloat(Working{*cruiseRate} * *settings.reserveMinutes / 60) : 0.0f;
  }
  block.alternate = alternate;
  block.minimum =
      nav::toFloat(Working{block.taxi} + Working{block.trip} + Working{block.contingency} +
                   Working{alternate.value_or(0)} + Working{block.reserve});
  if (settings.onBoard) {
    block.onBoard = settings.onBoard;
    // Negative when the fuel on board falls short of the minimum.
    block.extra = nav::toFloat(Working{*settings.onBoard} - Working{block.minimum});
    if (cruiseRate && *cruiseRate > 0) {
      block.enduranceMinutes = nav::roundedMinutes(
          (Working{*settings.onBoard} - Working{block.taxi}) / Working{*cruiseRate} * 60);
      if (settings.cruiseKnots) {
        Working hours =
            (Working{*settings.onBoard} - Working{block.taxi} - Working{block.reserve}) /
            Working{*cruiseRate};
        // Fuel below taxi plus reserve would give negative hours. With 60 on board, taxi 1,
        // reserve 9 and rate 12, hours are 50 / 12: 250 minutes, or 500 miles at 120 knots.
        if (hours < 0) hours = Working{0};
        block.minutesToReserve = nav::roundedMinutes(hours * 60);
        // Whole miles, rounded as the minutes are.
        block.rangeToReserveNm = nav::roundedMinutes(hours * Working{*settings.cruiseKnots});
      }
    }
  }
  return block;
}

}  // namespace vantorel::log
