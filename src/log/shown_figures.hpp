// The figures a printed log shows, rounded so that its columns add up when
// checked by hand, the way a pilot works them on paper.  Across a row, the
// course and the corrections are rounded to whole degrees and the headings
// derived from them: TH = TC + WCA, MH = TH - VAR (east positive), CH = MH
// - DEV, so one variation shows the same on every row; TH is then within
// 1 degree of its exact value, MH within 1.5 and CH within 2.  Down the
// columns, what accumulates is rounded and each step is shown as the
// difference of two rounded values: the DISTs add up to the distance
// flown, the ETEs to the running time, and the legs' fuel to the fuel used
// or, with fuel on board, to what is gone from it; each within one unit (a
// tenth, a minute) of its exact value.  The CSV and JSON keep the exact
// figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log/nav_log.hpp"

namespace vantorel::log {

// A bearing rounded to the whole degree as the log prints it, wrapped into
// 1..360 (north is 360); empty for a value that is not finite.
std::optional<int> shownBearing(float degrees);

// An angle in -180..180 (a correction, a variation) rounded to the whole
// degree as the log prints it; empty for a value that is not finite.
std::optional<int> shownAngle(float degrees);

// A shown bearing turned by a whole number of degrees, wrapped into 1..360.
int turned(int bearing, int degrees);

// A quantity in tenths, rounded as the log prints it to one decimal; empty
// for a value that is not finite or beyond 10^15.
std::optional<std::int64_t> shownTenths(float value);

// One row's shown figures; each empty where the row has no exact value.
struct ShownRow {
  std::optional<int> course, wca, heading, variation, magnetic, deviation, compass;
  std::optional<std::int64_t> distanceTenths;  // this leg's
  std::optional<std::int64_t> flownTenths;     // the distance flown so far
  std::optional<std::int64_t> eteMinutes;
  std::optional<std::int64_t> fuelTenths;  // this leg's
};

// The total fuel in tenths, the legs' shown fuel added up: what is gone
// from the shown fuel on board (at departure, after taxi), or the shown
// fuel used.
std::optional<std::int64_t> shownTotalFuel(const LogTotal& total, std::optional<float> fuelOnBoard);

// The fuel block as shown, in tenths: the trip as the legs' shown fuel
// adds up, the minimum required as the sum of the shown figures above it,
// the extra as the shown fuel on board less that minimum.
struct ShownFuel {
  std::optional<std::int64_t> taxi, trip, contingency, reserve, minimum, onBoard, extra;
  std::optional<std::int64_t> alternate = {};
};
// `alternateTenths`: the farthest alternate's fuel as its legs' shown fuel
// adds up.
ShownFuel shownFuel(const FuelBlock& block, std::optional<std::int64_t> tripTenths,
                    std::optional<std::int64_t> alternateTenths = std::nullopt);

// The farthest alternate's fuel in tenths, its legs' shown fuel added up,
// where the block has one.
std::optional<std::int64_t> shownAlternateFuel(const FuelBlock& block,
                                               const std::vector<AlternateLog>& alternates);

// The fuel block's lines as the printed logs show them, in order, each a
// name and its figure: taxi, contingency and reserve only when planned, a
// line without a figure left out.
struct FuelLine {
  std::string name, figure;
};
std::vector<FuelLine> shownFuelLines(const FuelBlock& block, std::optional<std::int64_t> tripTenths,
                                     std::optional<std::int64_t> alternateTenths = std::nullopt);

// The rows of one log, in order.
class ShownFigures {
 public:
  explicit ShownFigures(std::optional<float> fuelOnBoard);
  ShownRow next(const LogRow& row);

 private:
  std::optional<std::int64_t> onBoard_;       // tenths
  std::optional<std::int64_t> distance_ = 0;  // the last shown distance flown
  std::optional<std::int64_t> time_ = 0;      // the last shown running time
  std::optional<std::int64_t> fuel_;          // the last shown fuel left, or used
};

}  // namespace vantorel::log
