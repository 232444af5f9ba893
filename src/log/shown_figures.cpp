/*
 * Rounds the log's exact figures to whole degrees and integer tenths and works out the dependent
 * ones from these, so that integer sums match what is printed. A ShownFigures object keeps the
 * last running totals between rows, so it needs the rows of one log once each and in order. The
 * totals and the fuel block start from the same rounding. A figure that cannot be rounded travels
 * on as an empty optional, and shownFuelLines finally drops it.
 */
#include "log/shown_figures.hpp"

#include <cmath>

#include "log/shown_text.hpp"
#include "text/number_format.hpp"
#include "text/time_text.hpp"

namespace vantorel::log {

// Rounding to the nearest whole number, a tie to the even one, gives the
// digits the log prints with text::fixed (correctly rounded, ties to even)
// for anything a float holds: a float times 10 is exact in a double.
std::optional<int> shownBearing(float degrees) {
  // Rounding comes before wrapping: 359.6 becomes 360 and stays 360, while 0.3 becomes 0 and is
  // then turned into 360.
  const std::optional<int> whole = shownAngle(degrees);
  return whole ? std::optional(turned(*whole, 0)) : std::nullopt;
}

std::optional<int> shownAngle(float degrees) {
  // The bound keeps the cast within int, where a larger value would be undefined, and leaves
  // turned room to add without overflow.
  if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6f) return std::nullopt;
  return static_cast<int>(std::nearbyint(static_cast<double>(degrees)));
}

int turned(int bearing, int degrees) {
  // The remainder takes the sign of the dividend, so 360 is added before the second one: 5 turned
  // by -10 is -5, then 355.
  const int wrapped = ((bearing + degrees) % 360 + 360) % 360;
  return wrapped == 0 ? 360 : wrapped;
}

std::optional<std::int64_t> shownTenths(float value) {
  // 1e14 is 1e15 tenths, well inside 64 bits, so sums and differences of a few such figures cannot
  // overflow.
  if (!std::isfinite(value) || std::fabs(value) > 1e14f) return std::nullopt;
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value) * 10));
}

// fuel_ reads onBoard_, which must stay declared before it. Without fuel on board the count of
// fuel used starts at 0; with a figure that cannot be rounded fuel_ starts empty, and the first
// leg falls back to its own fuel.
ShownFigures::ShownFigures(std::optional<float> fuelOnBoard)
    : onBoard_(fuelOnBoard ? shownTenths(*fuelOnBoard) : std::nullopt),
      fuel_(fuelOnBoard ? onBoard_ : std::optional<std::int64_t>(0)) {}

// row.planned must not be null.
ShownRow ShownFigures::next(const LogRow& row) {
  const table::PlannedLeg& leg = *row.planned;
  ShownRow shown;
  // The corrections rounded, the headings derived from them.
  shown.course = shownBearing(leg.course);
  if (leg.variation) shown.variation = shownAngle(*leg.variation);
  if (leg.deviation) shown.deviation = shownAngle(*leg.deviation);
  if (row.wca) shown.wca = shownAngle(*row.wca);
  // Each heading needs the one before it, so a missing correction empties the rest of the chain.
  // Course 358.6 and WCA 3.2 show as 359 and 3, which turn to 2; a variation of 4 then gives 358.
  if (shown.course && shown.wca) shown.heading = turned(*shown.course, *shown.wca);
  if (shown.heading && shown.variation) shown.magnetic = turned(*shown.heading, -*shown.variation);
  if (shown.magnetic && shown.deviation) shown.compass = turned(*shown.magnetic, -*shown.deviation);

  // The leg's distance as the step in the shown distance flown.
  shown.flownTenths = shownTenths(row.distanceFlown);
  // Flown distances of 10.04 and 20.08 show as 100 and 201 tenths, so the second leg shows 10.1
  // although 10.04 alone would round to 10.0.
  shown.distanceTenths = distance_ && shown.flownTenths
                             ? std::optional(*shown.flownTenths - *distance_)
                             : shownTenths(leg.distance);
  // Stored even when empty: the next row then falls back to its own distance instead of showing a
  // step across two legs.
  distance_ = shown.flownTenths;

  // The ETE as the step in the shown running time, where both are known.
  shown.eteMinutes = time_ && row.time ? std::optional(*row.time - *time_) : row.ete;
  time_ = row.time;

  // The leg's fuel as the step in the shown fuel left (or used).
  const std::optional<float> running = onBoard_ ? row.fuelLeft : row.fuelUsed;
  const std::optional<std::int64_t> now = running ? shownTenths(*running) : std::nullopt;
  if (fuel_ && now) {
    // Fuel left falls and fuel used rises, so the operands swap to keep a burn positive.
    shown.fuelTenths = onBoard_ ? *fuel_ - *now : *now - *fuel_;
  } else if (row.fuel) {
    shown.fuelTenths = shownTenths(*row.fuel);
  }
  fuel_ = now;
  return shown;
}

std::optional<std::int64_t> shownTotalFuel(const LogTotal& total,
                                           std::optional<float> fuelOnBoard) {
  const auto onBoard = fuelOnBoard ? shownTenths(*fuelOnBoard) : std::nullopt;
  if (onBoard && total.fuelLeft) {
    const auto left = shownTenths(*total.fuelLeft);
    if (left) return *onBoard - *left;
    // With fuel left given, there is no fallback to fuel used, which would not be measured from
    // the fuel on board.
    return std::nullopt;
  }
  return total.fuelUsed ? shownTenths(*total.fuelUsed) : std::nullopt;
}

std::optional<std::int64_t> shownAlternateFuel(const FuelBlock& block,
                                               const std::vector<AlternateLog>& alternates) {
  // The index is checked against the list before it is used.
  if (!block.farthestAlternate || *block.farthestAlternate >= alternates.size()) {
    return std::nullopt;
  }
  const AlternateLog& farthest = alternates[*block.farthestAlternate];
  return shownTotalFuel(farthest.total, farthest.fuelOnBoard);
}

ShownFuel shownFuel(const FuelBlock& block, std::optional<std::int64_t> tripTenths,
                    std::optional<std::int64_t> alternateTenths) {
  // The initialisers follow the declaration order of ShownFuel; the two empty ones are the minimum
  // and the extra, filled in below.
  ShownFuel shown{shownTenths(block.taxi),
                  tripTenths ? tripTenths : shownTenths(block.trip),
                  shownTenths(block.contingency),
                  shownTenths(block.reserve),
                  std::nullopt,
                  block.onBoard ? shownTenths(*block.onBoard) : std::nullopt,
                  std::nullopt};
  if (block.alternate) {
    shown.alternate = alternateTenths ? alternateTenths : shownTenths(*block.alternate);
  }
  // A block without an alternate counts it as 0, but one whose alternate cannot be shown gets no
  // minimum, since the sum would be too low.
  const bool alternateShown = !block.alternate || shown.alternate;
  if (shown.taxi && shown.trip && shown.contingency && shown.reserve && alternateShown) {
    // In tenths, taxi 10, trip 126, contingency 6 and reserve 50 make 192; with 200 on board the
    // extra is 8, and it goes negative when the fuel falls short.
    shown.minimum = *shown.taxi + *shown.trip + *shown.contingency + shown.alternate.value_or(0) +
                    *shown.reserve;
    if (shown.onBoard) shown.extra = *shown.onBoard - *shown.minimum;
  }
  return shown;
}

std::vector<FuelLine> shownFuelLines(const FuelBlock& block, std::optional<std::int64_t> tripTenths,
                                     std::optional<std::int64_t> alternateTenths) {
  const ShownFuel s = shownFuel(block, tripTenths, alternateTenths);
  const auto tenths = [](const std::optional<std::int64_t>& v) {
    return v ? tenthsText(*v) : std::string();
  };
  const auto planned = [](const std::optional<std::int64_t>& v) {
    // An amount that rounds to zero, such as 0.04, is hidden too; the trip, through the other
    // helper, still prints 0.0.
    return v && *v != 0 ? tenthsText(*v) : std::string();
  };
  const std::vector<FuelLine> all{
      {"taxi", planned(s.taxi)},
      {"trip", tenths(s.trip)},
      {"contingency " + std::string(text::shortest(block.contingencyPercent).view()) + "%",
       planned(s.contingency)},
      {"alternate", tenths(s.alternate)},
      {block.reserveMinutes
           ? "reserve " + std::string(text::hoursAndMinutes(*block.reserveMinutes).view())
           : std::string("reserve"),
       planned(s.reserve)},
      {"minimum required", tenths(s.minimum)},
      {"on board", tenths(s.onBoard)},
      {"extra", tenths(s.extra)},
      {"endurance", block.enduranceMinutes
                        ? std::string(text::hoursAndMinutes(*block.enduranceMinutes).view())
                        : std::string()},
      {"endurance to reserve",
       block.minutesToReserve ? std::string(text::hoursAndMinutes(*block.minutesToReserve).view())
                              : std::string()},
      {"range to reserve", block.rangeToReserveNm
                               ? std::string(text::grouped(*block.rangeToReserveNm).view()) + " nm"
                               : std::string()}};
  std::vector<FuelLine> shown;
  for (const FuelLine& line : all) {
    // An empty figure is what marks a line to be left out, so the list above can name them all in
    // printing order.
    if (!line.figure.empty()) shown.push_back(line);
  }
  return shown;
}

}  // namespace vantorel::log
