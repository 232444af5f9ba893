/*
 * Names the distance and speed units, recognises them in text and converts speeds between them.
 * Each unit is defined by a whole number of millimetres, and a speed unit by the distance it
 * covers in an hour, so both kinds share one set of figures. The unit none stands for an unstated
 * unit: it has length 0 and an empty suffix, and the lookups never return it.
 */
#include "plan/units.hpp"

#include "nav/precision.hpp"

namespace vantorel::plan {
namespace {

// Only the first text is lowered, so the second must already be in lower case; ASCII letters alone
// are affected.
bool sameLetters(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

}  // namespace

std::int64_t millimetres(DistanceUnit unit) noexcept {
  switch (unit) {
    case DistanceUnit::nm:
      return 1852000;
    case DistanceUnit::km:
      return 1000000;
    case DistanceUnit::sm:
      return 1609344;
    case DistanceUnit::none:
      break;
  }
  // Zero is no usable length: a caller that divides by it has to rule out none first, as
  // convertSpeed() does.
  return 0;
}

double metres(DistanceUnit unit) noexcept { return static_cast<double>(millimetres(unit)) / 1000; }

std::int64_t millimetres(SpeedUnit unit) noexcept {
  switch (unit) {
    case SpeedUnit::kt:
      return millimetres(DistanceUnit::nm);
    case SpeedUnit::kmh:
      return millimetres(DistanceUnit::km);
    case SpeedUnit::mph:
      return millimetres(DistanceUnit::sm);
    case SpeedUnit::none:
      break;
  }
  return 0;
}

std::string_view suffix(DistanceUnit unit) noexcept {
  switch (unit) {
    case DistanceUnit::nm:
      return "nm";
    case DistanceUnit::km:
      return "km";
    case DistanceUnit::sm:
      return "sm";
    case DistanceUnit::none:
      break;
  }
  return {};
}

std::string_view suffix(SpeedUnit unit) noexcept {
  switch (unit) {
    case SpeedUnit::kt:
      return "kt";
    case SpeedUnit::kmh:
      return "kmh";
    case SpeedUnit::mph:
      return "mph";
    case SpeedUnit::none:
      break;
  }
  return {};
}

std::optional<DistanceUnit> distanceUnitOf(std::string_view text) noexcept {
  // none is left out of the list because its suffix is empty and would match an empty text.
  for (const DistanceUnit u : {DistanceUnit::nm, DistanceUnit::km, DistanceUnit::sm}) {
    if (sameLetters(text, suffix(u))) return u;
  }
  return std::nullopt;
}

std::optional<SpeedUnit> speedUnitOf(std::string_view text) noexcept {
  for (const SpeedUnit u : {SpeedUnit::kt, SpeedUnit::kmh, SpeedUnit::mph}) {
    if (sameLetters(text, suffix(u))) return u;
  }
  return std::nullopt;
}

// The speed unit that covers one of the distance unit in an hour, so that distance divided by
// speed comes out in hours.
SpeedUnit speedPer(DistanceUnit unit) noexcept {
  switch (unit) {
    case DistanceUnit::nm:
      return SpeedUnit::kt;
    case DistanceUnit::km:
      return SpeedUnit::kmh;
    case DistanceUnit::sm:
      return SpeedUnit::mph;
    case DistanceUnit::none:
      break;
  }
  return SpeedUnit::none;
}

std::string_view symbol(SpeedUnit unit) noexcept {
  // Only km/h differs from its suffix, and speedUnitOf() does not accept that spelling.
  return unit == SpeedUnit::kmh ? std::string_view("km/h") : suffix(unit);
}

float convertSpeed(float v, SpeedUnit unit, DistanceUnit distance) noexcept {
  // Without both units there is no ratio, so the number passes unchanged; this also keeps the
  // division below from dividing by zero.
  if (unit == SpeedUnit::none || distance == DistanceUnit::none) return v;
  // Both lengths are whole millimetres below 2^21, so the product is exact
  // and the quotient the one rounding.
  const nav::Working travelled = nav::Working{v} * static_cast<nav::Working>(millimetres(unit));
  // 100 kt with distances in km is 100 * 1852000 / 1000000, or 185.2.
  return nav::toFloat(travelled / static_cast<nav::Working>(millimetres(distance)));
}

}  // namespace vantorel::plan
