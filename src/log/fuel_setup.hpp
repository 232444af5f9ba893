// What the fuel block and the log's rows start from: the fuel figures the
// pilot gave, else the aircraft file's; and the log's settings with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "log/fuel_block.hpp"
#include "log/nav_log.hpp"
#include "text/result.hpp"

namespace vantorel::log {

// The fuel figures given (each empty when not), in the fuel's one unit,
// and the aircraft file to take the others from (empty: none).
struct FuelRequest {
  std::string aircraftFile;
  std::optional<float> onBoard, taxi, contingencyPercent, reserveFuel;
  std::optional<std::int32_t> reserveMinutes;
};

struct FuelSetup {
  FuelSettings settings;
  bool block = false;               // a fuel block is asked for
  std::optional<float> cruiseRate;  // the aircraft's; else the first cruise row's
  std::string aircraft;             // its name, for the card
};

// The figures of `request`, each not given taken from the aircraft file
// (0 without one); a fuel block is asked for by any figure or the file.
// Or why the file cannot be read, or that the fuel on board is more than
// the aircraft's usable fuel (a usage error).
text::Result<FuelSetup> fuelSetup(const FuelRequest& request);

// `settings` with the rows' fuel: from what is left after taxi of the
// fuel on board (`onBoard`, when given), keeping the reserve.
LogSettings withFuel(LogSettings settings, std::optional<float> onBoard, const FuelSettings& fuel);

}  // namespace vantorel::log
