/*
 * Answers questions about units from one table, in which each row ties a distance unit to the
 * speed of one such unit an hour. The lookups by unit go through rowOf, and those by suffix
 * compare text with the table in any case. A unit without a row, as none is, yields 0, empty text
 * or none instead of an error. convertSpeed builds on the same whole-millimetre lengths.
 */
#include "values/units.hpp"

#include <array>

#include "nav/precision.hpp"
#include "text/characters.hpp"

namespace vantorel::values {
namespace {

// Only the first argument is folded to lower case, so the second must already be lower case, as
// the table's suffixes are.
bool sameLetters(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (text::lowerCase(a[i]) != lowerCase[i]) return false;
  }
  return true;
}

// Each unit of length with the speed of one such unit an hour, their
// suffixes in column names and option values, and the length in whole
// millimetres, exact.
struct UnitRow {
  DistanceUnit distance;
  std::string_view distanceSuffix;
  SpeedUnit speed;
  std::string_view speedSuffix;
  std::int64_t millimetres;
};
// Rows are found by value, so their order does not matter, but a new unit needs a row here or it
// behaves like none.
constexpr std::array<UnitRow, 3> kUnits{{
    {DistanceUnit::nm, "nm", SpeedUnit::kt, "kt", 1852000},
    {DistanceUnit::km, "km", SpeedUnit::kmh, "kmh", 1000000},
    {DistanceUnit::sm, "sm", SpeedUnit::mph, "mph", 1609344},
}};

// The pointer is into the constant table, so it stays valid; null means the unit has no row, and
// callers must test for it.
const UnitRow* rowOf(DistanceUnit unit) noexcept {
  for (const UnitRow& row : kUnits) {
    if (row.distance == unit) return &row;
  }
  return nullptr;
}

const UnitRow* rowOf(SpeedUnit unit) noexcept {
  for (const UnitRow& row : kUnits) {
    if (row.speed == unit) return &row;
  }
  return nullptr;
}

}  // namespace

std::int64_t millimetres(DistanceUnit unit) noexcept {
  const UnitRow* row = rowOf(unit);
  // The 0 must not be used as a divisor; convertSpeed returns early for none for that reason.
  return row != nullptr ? row->millimetres : 0;
}

std::int64_t millimetres(SpeedUnit unit) noexcept {
  const UnitRow* row = rowOf(unit);
  return row != nullptr ? row->millimetres : 0;
}

double metres(DistanceUnit unit) noexcept { return static_cast<double>(millimetres(unit)) / 1000; }

std::string_view suffix(DistanceUnit unit) noexcept {
  const UnitRow* row = rowOf(unit);
  return row != nullptr ? row->distanceSuffix : std::string_view();
}

std::string_view suffix(SpeedUnit unit) noexcept {
  const UnitRow* row = rowOf(unit);
  return row != nullptr ? row->speedSuffix : std::string_view();
}

std::optional<DistanceUnit> distanceUnitOf(std::string_view text) noexcept {
  for (const UnitRow& row : kUnits) {
    // The whole text must match: "KM" is km, but "kmh" is not. Empty text matches no row, so it
    // gives no unit rather than DistanceUnit::none.
    if (sameLetters(text, row.distanceSuffix)) return row.distance;
  }
  return std::nullopt;
}

std::optional<SpeedUnit> speedUnitOf(std::string_view text) noexcept {
  for (const UnitRow& row : kUnits) {
    if (sameLetters(text, row.speedSuffix)) return row.speed;
  }
  return std::nullopt;
}

SpeedUnit speedPer(DistanceUnit unit) noexcept {
  const UnitRow* row = rowOf(unit);
  return row != nullptr ? row->speed : SpeedUnit::none;
}

std::string_view symbol(SpeedUnit unit) noexcept {
  // Only kmh is written differently in a log than as a suffix.
  return unit == SpeedUnit::kmh ? std::string_view("km/h") : suffix(unit);
}

float convertSpeed(float v, SpeedUnit unit, DistanceUnit distance) noexcept {
  if (unit == SpeedUnit::none || distance == DistanceUnit::none) return v;
  // Both lengths are whole millimetres below 2^21, so the product is exact
  // and the quotient the one rounding.
  const nav::Working travelled = nav::Working{v} * static_cast<nav::Working>(millimetres(unit));
  // For 926 in kmh and a distance in nm: 926 x 1000000 / 1852000 = 500.
  return nav::toFloat(travelled / static_cast<nav::Working>(millimetres(distance)));
}

}  // namespace vantorel::values
