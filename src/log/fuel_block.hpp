// The fuel a flight needs beyond its trip, as pilots plan it: taxi, trip,
// contingency, reserve, the minimum required, and what the fuel on board
// leaves over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantorel::log {

// What the options and the aircraft file give, fuel in one unit.
struct FuelSettings {
  float taxi = 0;
  float contingencyPercent = 0;  // of the trip fuel
  // The reserve: fuel, or this many minutes at the cruise fuel rate.
  float reserveFuel = 0;
  std::optional<std::int32_t> reserveMinutes;
  std::optional<float> onBoard;  // before taxi
  std::string unit;              // "gal" or "lb" when an aircraft file names it
  // The aircraft's cruise TAS, knots, where its file gives the usable fuel:
  // for the endurance and range to the reserve.
  std::optional<float> cruiseKnots;
};

struct FuelBlock {
  float taxi, trip, contingency, reserve, minimum;
  // The fuel to the farthest alternate by fuel, where the log has one,
  // and which of the log's alternates it is.
  std::optional<float> alternate;
  std::optional<std::size_t> farthestAlternate;
  float contingencyPercent;                    // as set
  std::optional<std::int32_t> reserveMinutes;  // as set
  std::optional<float> onBoard, extra;         // with fuel on board
  // Minutes of flight at the cruise fuel rate on what is left after taxi;
  // empty without fuel on board or a cruise fuel rate above 0.
  std::optional<std::int64_t> enduranceMinutes;
  // With the aircraft's cruise TAS as well: the minutes and nautical miles
  // (still air) at cruise on what is left after taxi less the reserve, 0
  // at least.
  std::optional<std::int64_t> minutesToReserve, rangeToReserveNm;
};

// The block for a trip burning `trip` (the sum of every row's fuel) with
// `cruiseRate` per hour (empty when no row gives one), with `alternate`
// the fuel to the farthest alternate where there is one; each figure at
// working precision, rounded to float: contingency = trip x percent /
// 100, reserve = minutes x rate / 60 when given as a time (0 without a
// rate), minimum = taxi + trip + contingency + alternate + reserve, extra
// = on board - minimum, endurance = (on board - taxi) / rate x 60, rounded to minutes;
// to the reserve, (on board - taxi - reserve) / rate x 60 minutes and that
// many hours x cruise TAS, rounded to whole minutes and miles.
FuelBlock fuelBlock(const FuelSettings& settings, float trip, std::optional<float> cruiseRate,
                    std::optional<float> alternate = std::nullopt);

}  // namespace vantorel::log
