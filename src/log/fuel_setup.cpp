/*
 * Merges the fuel figures given on request with those of an aircraft file, and hands the result to
 * the log's settings. fuelSetup loads the file first, then settles each figure by presence: a
 * given one wins, then the file's, then 0. withFuel is the later step, turning the merged figures
 * into what the rows count down from.
 */
#include "log/fuel_setup.hpp"

#include "aircraft/performance.hpp"
#include "nav/precision.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"

namespace vantorel::log {

text::Result<FuelSetup> fuelSetup(const FuelRequest& request) {
  // A failed load ends here with its own error; a load that succeeds may still hold no
  // performance, which the tests below allow for.
  auto loaded = aircraft::loadGivenPerformance(request.aircraftFile);
  if (!loaded) return loaded.error();
  const auto& performance = *loaded;
  // Empty without a performance, so that each caller's value_or supplies the 0.
  const auto fromFile = [&](double aircraft::Performance::*figure) {
    return performance ? std::optional<float>(static_cast<float>((*performance).*figure))
                       : std::nullopt;
  };
  FuelSetup fuel;
  FuelSettings& given = fuel.settings;
  given.taxi =
      request.taxi ? *request.taxi : fromFile(&aircraft::Performance::taxiFuel).value_or(0.0f);
  given.contingencyPercent =
      request.contingencyPercent
          ? *request.contingencyPercent
          : fromFile(&aircraft::Performance::contingencyPercent).value_or(0.0f);
  // Either reserve given sets the file's aside entirely: with minutes alone, reserveFuel becomes 0
  // and not the file's figure.
  if (request.reserveFuel || request.reserveMinutes) {
    given.reserveFuel = request.reserveFuel.value_or(0.0f);
    given.reserveMinutes = request.reserveMinutes;
  } else {
    given.reserveFuel = fromFile(&aircraft::Performance::reserveFuel).value_or(0.0f);
  }
  given.onBoard = request.onBoard;
  // Tests presence, not value, so a taxi fuel given as 0 still asks for the block.
  fuel.block = performance || request.onBoard || request.taxi || request.contingencyPercent ||
               request.reserveFuel || request.reserveMinutes;
  // A usable fuel of 0 or less sets no limit, and cruiseKnots is then left as it was too.
  if (performance && performance->usableFuel > 0) {
    const std::string unit(aircraft::symbol(performance->fuelUnit));
    // Exactly the usable fuel is accepted.
    if (request.onBoard && *request.onBoard > performance->usableFuel) {
      return text::usageFailure("--fuel " + std::string(text::shortest(*request.onBoard).view()) +
                                " is more than the aircraft's usable fuel, " +
                                std::string(text::shortest(performance->usableFuel).view()) + " " +
                                unit + " (UsableFuelLbsGal of " + request.aircraftFile + ")");
    }
    given.cruiseKnots = static_cast<float>(performance->cruise.tasKnots);
  }
  if (performance) {
    given.unit = std::string(aircraft::symbol(performance->fuelUnit));
    fuel.cruiseRate = static_cast<float>(performance->cruise.fuelPerHour);
    fuel.aircraft = performance->name;
  }
  return fuel;
}

LogSettings withFuel(LogSettings settings, std::optional<float> onBoard, const FuelSettings& fuel) {
  if (onBoard) {
    // With 40 on board and 1.5 for taxi, the rows count down from 38.5.
    settings.fuelOnBoard = nav::toFloat(nav::Working{*onBoard} - nav::Working{fuel.taxi});
    // Minutes outweigh an amount of fuel when both are set.
    settings.reserveFuel = fuel.reserveMinutes ? 0.0f : fuel.reserveFuel;
    settings.reserveMinutes = fuel.reserveMinutes;
  }
  return settings;
}

}  // namespace vantorel::log
