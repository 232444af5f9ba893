/*
 * Solves each leg's wind triangle into a log row, while NavLog carries distance, time and fuel
 * from one leg to the next. Legs must be added in the order flown, as each row's running figures
 * include those before it. Once time_ or fuelUsed_ is emptied it stays empty, and total() leaves
 * out what depends on it.
 */
#include "navlog/nav_log.hpp"

#include <cmath>

#include "nav/route.hpp"
#include "nav/wind_triangle.hpp"

namespace vantorel::navlog {

std::int64_t minutesOf(const nav::Duration& d) {
  // |minutes| < 2^63, so neither the product nor the sum overflows.
  const std::int64_t magnitude = d.hours * 60 + d.minutes;
  return d.negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> NavLog::etaAfter(std::int64_t minutes) const {
  if (!settings_.departure) return std::nullopt;
  constexpr std::int64_t kDay = 24 * 60;
  // % keeps the sign, so a negative time needs the second step: -30 gives -30 + 1440 = 1410, or
  // 23:30 the day before.
  const std::int64_t intoDay = (minutes % kDay + kDay) % kDay;
  return static_cast<std::int32_t>((intoDay + *settings_.departure) % kDay);
}

LogRow NavLog::add(const plan::PlannedLeg& leg) {
  const nav::WindSolution solution =
      nav::solveWindTriangle(leg.course, leg.cruisingSpeed, leg.windToward, leg.windSpeed);
  const nav::WindComponents wind = nav::windComponents(leg.course, leg.windToward, leg.windSpeed);
  LogRow row{};
  row.leg = ++legs_;
  // The row only points at the leg, so the leg must outlive it.
  row.planned = &leg;
  row.heading = solution.heading;
  row.groundspeed = solution.groundspeed;
  row.wca = nav::correctionAngle(solution.heading, leg.course);
  if (leg.variation) row.magnetic = nav::magneticHeading(solution.heading, *leg.variation);
  row.headwind = wind.headwind;
  row.crosswind = wind.crosswind;
  row.flyable = std::isfinite(solution.heading) && std::isfinite(solution.groundspeed) &&
                solution.groundspeed > 0;

  float elapsedHours;
  if (leg.fuelRate) {
    const nav::FuelRequired fuel =
        nav::computeFuelRequired(solution.groundspeed, leg.distance, *leg.fuelRate);
    elapsedHours = fuel.elapsedHours;
    row.fuel = fuel.fuel;
  } else {
    elapsedHours = nav::hoursToCover(leg.distance, solution.groundspeed);
  }
  row.ete = nav::durationFromHours(elapsedHours);
  distance_ = distance_ + nav::Working{leg.distance};

  // Running figures: empty from the first leg that cannot be flown or
  // timed (or whose sum leaves 64 bits), and from the first without fuel.
  if (!row.flyable || !row.ete) time_.reset();
  if (time_) {
    std::int64_t sum;
    if (__builtin_add_overflow(*time_, minutesOf(*row.ete), &sum)) {
      time_.reset();
    } else {
      time_ = sum;
    }
  }
  row.time = time_;
  if (time_) row.eta = etaAfter(*time_);

  // A NaN or infinite fuel would spoil each later sum, so it ends the running figure too.
  if (!row.flyable || !row.fuel || !std::isfinite(*row.fuel)) fuelUsed_.reset();
  if (fuelUsed_) {
    fuelUsed_ = *fuelUsed_ + nav::Working{*row.fuel};
    row.fuelUsed = nav::toFloat(*fuelUsed_);
    if (settings_.fuelOnBoard) {
      row.fuelLeft = nav::toFloat(nav::Working{*settings_.fuelOnBoard} - *row.fuelUsed);
    }
  }
  // Written as a negated >= so that a NaN counts as below the reserve; without fuelLeft the result
  // is false.
  row.belowReserve = row.fuelLeft && !(*row.fuelLeft >= settings_.reserve);
  return row;
}

LogTotal NavLog::total() const {
  LogTotal total{};
  total.distance = nav::toFloat(distance_);
  total.time = time_;
  if (time_) total.eta = etaAfter(*time_);
  // fuelUsed_ starts at 0, so legs_ keeps an empty route from reporting fuel used.
  if (fuelUsed_ && legs_ > 0) {
    total.fuelUsed = nav::toFloat(*fuelUsed_);
    if (settings_.fuelOnBoard) {
      total.fuelLeft = nav::toFloat(nav::Working{*settings_.fuelOnBoard} - *total.fuelUsed);
    }
  }
  return total;
}

}  // namespace vantorel::navlog
