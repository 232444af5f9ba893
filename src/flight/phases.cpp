/*
 * Merges the climb, cruise and descent options with the aircraft's performance file.
 * aircraftPhases loads the file and phasesOf lays the options over it. Climb and descent speeds
 * are kept twice, in knots for placing the profile and in the table's unit per hour for the
 * figures. speedsOf turns the cruise figure back into knots, so it must be given the same unit as
 * the request.
 */
#include "flight/phases.hpp"

#include <utility>

#include "aircraft/performance.hpp"
#include "nav/leg_figures.hpp"
#include "nav/units.hpp"
#include "values/from_text.hpp"

namespace vantorel::flight {
namespace {

// Each phase as the request gives it, else as the aircraft file does.
Phases phasesOf(const PhaseRequest& request,
                const std::optional<aircraft::Performance>& performance) {
  // A speed written without a unit counts as the table's distance unit per hour, in both
  // conversions below.
  const values::SpeedUnit perHour = values::speedPer(request.unit);
  // A speed in the table's unit and in knots.
  const auto inTable = [&](const values::Speed& v) {
    return static_cast<double>(values::convertSpeed(
        v.value, v.unit == values::SpeedUnit::none ? perHour : v.unit, request.unit));
  };
  const auto inKnots = [&](const values::Speed& v) {
    return static_cast<double>(values::convertSpeed(
        v.value, v.unit == values::SpeedUnit::none ? perHour : v.unit, values::DistanceUnit::nm));
  };
  Phases phases;
  const auto set = [&](const std::optional<PhaseOption>& option, const aircraft::Phase* file,
                       std::optional<profile::VerticalSpeeds>& speeds, PhaseFigures& figures) {
    // An option replaces the file's phase as a whole. If it gives no fuel flow, the phase's fuel
    // stays unknown; the file's is not borrowed, as it belongs to another speed and climb rate.
    if (option) {
      speeds = profile::VerticalSpeeds{inKnots(option->tas), option->feetPerMinute};
      figures.tas = inTable(option->tas);
      if (option->fuelPerHour) figures.fuel = *option->fuelPerHour;
    } else if (file) {
      const values::Speed tas{static_cast<float>(file->tasKnots), values::SpeedUnit::kt};
      // A file phase without a vertical speed is passed on as 0 ft/min, not refused here.
      speeds = profile::VerticalSpeeds{file->tasKnots, file->feetPerMinute.value_or(0)};
      figures.tas = inTable(tas);
      figures.fuel = file->fuelPerHour;
    }
  };
  set(request.climb, performance ? &performance->climb : nullptr, phases.climb,
      phases.climbFigures);
  set(request.descent, performance ? &performance->descent : nullptr, phases.descent,
      phases.descentFigures);
  // Unlike climb and descent, the cruise falls back to the file separately for speed and fuel, so
  // an option can replace one and leave the other.
  if (const auto tas = text::valueIf(values::parseSpeed(request.columns.tas))) {
    phases.cruiseFigures.tas = inTable(*tas);
  } else if (performance) {
    phases.cruiseFigures.tas =
        inTable({static_cast<float>(performance->cruise.tasKnots), values::SpeedUnit::kt});
  }
  if (const auto rate = text::valueIf(values::parseNumber(request.columns.fuelRate))) {
    phases.cruiseFigures.fuel = *rate;
  } else if (performance) {
    phases.cruiseFigures.fuel = performance->cruise.fuelPerHour;
  }
  for (const auto& [text, from] :
       {std::pair{&request.columns.windFrom, true}, std::pair{&request.columns.windTo, false}}) {
    if (const auto wind = text::valueIf(values::parseWind(*text))) {
      // The wind is stored as the direction it blows toward, so a "from" wind is turned round
      // first. The "to" column is read second and wins if both parse; if neither does, the wind
      // stays calm.
      phases.wind = {from ? nav::windTowardFrom(wind->direction) : wind->direction,
                     static_cast<float>(inKnots(wind->speed))};
    }
  }
  return phases;
}

}  // namespace

PhaseSpeeds speedsOf(const Phases& phases, values::DistanceUnit unit) {
  PhaseSpeeds speeds;
  if (phases.climb) speeds.climb = phases.climb->tasKnots;
  if (phases.descent) speeds.descent = phases.descent->tasKnots;
  if (phases.cruiseFigures.tas) {
    // Climb and descent are already in knots. A cruise of 185.2 in kilometres per hour becomes
    // 185.2 * 1000 / 1852 = 100 kt.
    speeds.cruise = *phases.cruiseFigures.tas * values::metres(unit) / nav::kMetresPerNauticalMile;
  }
  return speeds;
}

text::Result<Phases> aircraftPhases(const PhaseRequest& request) {
  auto loaded = aircraft::loadGivenPerformance(request.aircraftFile);
  if (!loaded) return loaded.error();
  const auto& performance = *loaded;
  return phasesOf(request, performance);
}

}  // namespace vantorel::flight
