/*
 * Solves a route leg by leg and keeps its running sums. Each add solves the wind triangle, then
 * the time, then the fuel, and the row's status comes last; the legs must be added in flying
 * order, since distance, hours and fuel used carry over from one call to the next. Hours and fuel
 * used are optional: once a leg makes one unknowable it is emptied and stays so for the later rows
 * and for total.
 */
#include "log/nav_log.hpp"

#include <cmath>

#include "nav/leg_figures.hpp"
#include "nav/trip.hpp"
#include "nav/wind_triangle.hpp"

namespace vantorel::log {

std::string_view statusName(LegStatus status) {
  switch (status) {
    case LegStatus::unflyable:
      return "unflyable";
    case LegStatus::belowReserve:
      return "below_reserve";
    case LegStatus::outOfFuel:
      return "out_of_fuel";
    case LegStatus::intoTerrain:
      return "into_terrain";
    case LegStatus::ok:
      break;
  }
  return "ok";
}

std::optional<std::int32_t> NavLog::etaAfter(const std::optional<std::int64_t>& minutes) const {
  if (!settings_.departure || !minutes) return std::nullopt;
  constexpr std::int64_t kDay = 24 * 60;
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again: -30 becomes 1410. Reducing before adding the departure also keeps the sum small:
  // leaving at 1400 and flying 100 minutes gives 1500, which is minute 60 of the next day.
  const std::int64_t intoDay = (*minutes % kDay + kDay) % kDay;
  return static_cast<std::int32_t>((intoDay + *settings_.departure) % kDay);
}

LogRow NavLog::add(const table::PlannedLeg& leg) {
  const nav::WindSolution solution =
      nav::solveWindTriangle(leg.course, leg.cruisingSpeed, leg.windToward, leg.windSpeed);
  const nav::WindComponents wind = nav::windComponents(leg.course, leg.windToward, leg.windSpeed);
  LogRow row{};
  row.leg = ++legs_;
  // The row keeps a pointer to the caller's leg, so the leg must outlive the row.
  row.planned = &leg;
  row.headwind = wind.headwind + 0.0f;  // + 0 turns a calm's -0 into 0
  row.crosswind = wind.crosswind + 0.0f;
  distance_ = distance_ + nav::Working{leg.distance};
  row.distanceFlown = nav::toFloat(distance_);

  // A NaN groundspeed fails the comparison too, and so counts as unflyable.
  const bool flyable = !std::isnan(solution.heading) && solution.groundspeed > 0;
  if (!flyable) {
    // Nothing after this leg can be known: the running figures stay empty.
    row.status = LegStatus::unflyable;
    hours_.reset();
    fuelUsed_.reset();
    return row;
  }
  row.heading = solution.heading;
  row.groundspeed = solution.groundspeed;
  row.wca = nav::correctionAngle(solution.heading, leg.course);
  if (leg.variation) {
    row.magnetic = nav::magneticHeading(solution.heading, *leg.variation);
    // Compass is worked from magnetic, so a deviation without a variation gives no compass
    // heading.
    if (leg.deviation) row.compass = nav::magneticHeading(*row.magnetic, *leg.deviation);
  }

  float elapsedHours;
  if (leg.fuelRate) {
    const nav::FuelRequired fuel =
        nav::computeFuelRequired(solution.groundspeed, leg.distance, *leg.fuelRate);
    elapsedHours = fuel.elapsedHours;
    row.fuel = fuel.fuel;
  } else {
    elapsedHours = nav::hoursToCover(leg.distance, solution.groundspeed);
  }
  row.ete = nav::roundedMinutes(60 * nav::Working{elapsedHours});
  addTime(row, elapsedHours);
  addFuel(row, leg);
  // A path into the terrain outweighs the fuel: it is not flown at all.
  if (leg.clearance && *leg.clearance < 0) row.status = LegStatus::intoTerrain;
  return row;
}

void NavLog::addTime(LogRow& row, float elapsedHours) {
  // The running time comes from the sum of the legs' hours, not of their
  // rounded minutes, so that rounding errors do not pile up.
  if (hours_) hours_ = *hours_ + nav::Working{elapsedHours};
  // Left empty when the hours are already unknown, and the ETA with it.
  if (hours_) row.time = nav::roundedMinutes(60 * *hours_);
  // A sum that cannot be given in minutes is dropped for good, so that no later leg builds on it.
  if (!row.time) hours_.reset();
  row.eta = etaAfter(row.time);
}

void NavLog::addFuel(LogRow& row, const table::PlannedLeg& leg) {
  // A leg without a finite fuel figure ends the running sum; the rows after it show neither fuel
  // used nor fuel left.
  if (!row.fuel || !std::isfinite(*row.fuel)) fuelUsed_.reset();
  if (fuelUsed_) {
    fuelUsed_ = *fuelUsed_ + nav::Working{*row.fuel};
    row.fuelUsed = nav::toFloat(*fuelUsed_);
    if (settings_.fuelOnBoard) {
      // Taken from the rounded figure in the row, so that used and left agree with each other.
      row.fuelLeft = nav::toFloat(nav::Working{*settings_.fuelOnBoard} - *row.fuelUsed);
    }
  }
  row.reserve = settings_.reserveFuel;
  if (settings_.reserveMinutes && leg.fuelRate) {
    // At 9 an hour, 45 minutes make a reserve of 6.75. A leg without a fuel rate keeps the fixed
    // amount.
    row.reserve = nav::toFloat(nav::Working{*leg.fuelRate} * *settings_.reserveMinutes / 60);
  }
  // Below 0 is tested before the reserve, since such a leg would mostly fall short of the reserve
  // as well. Unknown fuel left raises no warning.
  row.status = !row.fuelLeft                 ? LegStatus::ok
               : *row.fuelLeft < 0           ? LegStatus::outOfFuel
               : *row.fuelLeft < row.reserve ? LegStatus::belowReserve
                                             : LegStatus::ok;
}

LogTotal NavLog::total() const {
  LogTotal total{};
  total.distance = nav::toFloat(distance_);
  if (hours_) total.time = nav::roundedMinutes(60 * *hours_);
  total.eta = etaAfter(total.time);
  // The sum starts at 0, so without the count of legs an empty route would claim a known fuel use
  // of 0.
  if (fuelUsed_ && legs_ > 0) {
    total.fuelUsed = nav::toFloat(*fuelUsed_);
    if (settings_.fuelOnBoard) {
      total.fuelLeft = nav::toFloat(nav::Working{*settings_.fuelOnBoard} - *total.fuelUsed);
    }
  }
  return total;
}

}  // namespace vantorel::log
