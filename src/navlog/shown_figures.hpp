// The figures a printed log shows, rounded so that its columns add up when
// checked by hand: what accumulates is rounded, and each step is shown as
// the difference of two rounded values.  TC + WCA = TH, TH - VAR = MH
// (east positive) and MH - DEV = CH on every row; the ETEs add up to the
// running time, and the legs' fuel to the fuel used or, with fuel on
// board, to what is gone from it.  Each shown figure is within one unit
// (a degree, a minute, a tenth) of its exact value; the CSV and JSON keep
// the exact ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "navlog/nav_log.hpp"

namespace vantorel::navlog {

// A bearing rounded to the whole degree as the log prints it, wrapped into
// 1..360 (north is 360); empty for a value that is not finite.
std::optional<int> shownBearing(float degrees);

// The turn from one shown bearing to another, -179..180 degrees.
int shownTurn(int from, int to);

// A quantity in tenths, rounded as the log prints it to one decimal; empty
// for a value that is not finite or beyond 10^15.
std::optional<std::int64_t> shownTenths(float value);

// One row's shown figures; each empty where the row has no exact value.
struct ShownRow {
  std::optional<int> course, wca, heading, variation, magnetic, deviation, compass;
  std::optional<std::int64_t> eteMinutes;
  std::optional<std::int64_t> fuelTenths;  // this leg's
};

// The fuel block as shown, in tenths: the trip as the legs' shown fuel
// adds up, the minimum required as the sum of the shown figures above it,
// the extra as the shown fuel on board less that minimum.
struct ShownFuel {
  std::optional<std::int64_t> taxi, trip, contingency, reserve, minimum, onBoard, extra;
};
ShownFuel shownFuel(const FuelBlock& block, std::optional<std::int64_t> tripTenths);

// The fuel block's lines as the printed logs show them, in order, each a
// name and its figure: taxi, contingency and reserve only when planned, a
// line without a figure left out.
struct FuelLine {
  std::string name, figure;
};
std::vector<FuelLine> shownFuelLines(const FuelBlock& block,
                                     std::optional<std::int64_t> tripTenths);

// The rows of one log, in order.
class ShownFigures {
 public:
  explicit ShownFigures(std::optional<float> fuelOnBoard);
  ShownRow next(const LogRow& row);
  // The total fuel: the legs' shown fuel added up.
  std::optional<std::int64_t> totalFuelTenths(const LogTotal& total) const;

 private:
  std::optional<std::int64_t> onBoard_;   // tenths
  std::optional<std::int64_t> time_ = 0;  // the last shown running time
  std::optional<std::int64_t> fuel_;      // the last shown fuel left, or used
};

}  // namespace vantorel::navlog
