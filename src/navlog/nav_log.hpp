// The navigation log: each planned leg solved as the dialogue solves it,
// with the running time, E.T.A. and fuel of the route so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "nav/precision.hpp"
#include "nav/trip.hpp"
#include "plan/leg_table.hpp"

namespace vantorel::navlog {

struct LogSettings {
  std::optional<std::int32_t> departure;  // minutes after midnight
  std::optional<float> fuelOnBoard;       // at departure
  float reserve = 0;                      // fuel that must remain
};

struct LogRow {
  std::size_t leg;  // from 1
  const plan::PlannedLeg* planned;
  float wca;                         // heading - course, in (-180, 180]
  float heading;                     // the dialogue's heading
  std::optional<float> magnetic;     // heading - variation, in [0, 360)
  float groundspeed;                 // the dialogue's groundspeed
  float headwind;                    // positive against the aircraft
  float crosswind;                   // positive from the right
  std::optional<nav::Duration> ete;  // the dialogue's time taken
  std::optional<std::int64_t> time;  // running whole minutes
  std::optional<std::int32_t> eta;   // minute of the day
  std::optional<float> fuel;         // the dialogue's fuel required
  std::optional<float> fuelUsed;     // running
  std::optional<float> fuelLeft;     // fuel on board - fuel used
  bool flyable;                      // a heading and a positive groundspeed
  bool belowReserve;                 // fuel left below the reserve
};

struct LogTotal {
  float distance;
  std::optional<std::int64_t> time;
  std::optional<std::int32_t> eta;
  std::optional<float> fuelUsed;
  std::optional<float> fuelLeft;
};

// Whole minutes of a duration, signed.
std::int64_t minutesOf(const nav::Duration& d);

class NavLog {
 public:
  explicit NavLog(const LogSettings& settings) : settings_(settings) {}

  // Solves the next leg of the route.
  LogRow add(const plan::PlannedLeg& leg);
  LogTotal total() const;

 private:
  std::optional<std::int32_t> etaAfter(std::int64_t minutes) const;

  LogSettings settings_;
  std::size_t legs_ = 0;
  nav::Working distance_ = 0;
  std::optional<std::int64_t> time_ = 0;  // empty once it cannot be known
  std::optional<nav::Working> fuelUsed_ = nav::Working{0};
};

}  // namespace vantorel::navlog
