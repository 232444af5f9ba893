/*
 * Turns the command line options and a performance file, if any, into climb, cruise and descent
 * figures, and cuts the legs where climb and descent meet the cruise. aircraftPhases loads the
 * file and phasesOf merges it with the options, which win over it. The resulting Phases feeds
 * speedsOf, for timing, and placeClimbAndDescent, which settles the field elevations before
 * running the profile. Climb and descent speeds are held in knots but each PhaseFigures TAS is in
 * the table's unit per hour, so the two must not be mixed.
 */
#include "legs/phases.hpp"

#include <functional>
#include <utility>

#include "aircraft/performance.hpp"
#include "nav/leg_figures.hpp"
#include "plan/values.hpp"

namespace vantorel::legs {
namespace {

// Each phase as the options give it, else as the aircraft file does.
Phases phasesOf(const Options& options, const std::optional<aircraft::Performance>& performance) {
  const plan::SpeedUnit perHour = plan::speedPer(options.unit);
  // A speed in the table's unit and in knots.
  const auto inTable = [&](const plan::Speed& v) {
    return static_cast<double>(plan::convertSpeed(
        v.value, v.unit == plan::SpeedUnit::none ? perHour : v.unit, options.unit));
  };
  const auto inKnots = [&](const plan::Speed& v) {
    return static_cast<double>(plan::convertSpeed(
        v.value, v.unit == plan::SpeedUnit::none ? perHour : v.unit, plan::DistanceUnit::nm));
  };
  Phases phases;
  // An option replaces the phase whole, not figure by figure: --climb 90/700 with no fuel part
  // leaves the fuel unknown even when the file has one. With a file, climb and descent are both
  // set, so Phases::profile() is true; with neither option nor file, speeds stays empty.
  const auto set = [&](const std::optional<PhaseOption>& option, const aircraft::Phase* file,
                       std::optional<profile::VerticalSpeeds>& speeds, PhaseFigures& figures) {
    if (option) {
      speeds = profile::VerticalSpeeds{inKnots(option->tas), option->feetPerMinute};
      figures.tas = inTable(option->tas);
      if (option->fuelPerHour) figures.fuel = *option->fuelPerHour;
    } else if (file) {
      const plan::Speed tas{static_cast<float>(file->tasKnots), plan::SpeedUnit::kt};
      speeds = profile::VerticalSpeeds{file->tasKnots, file->feetPerMinute.value_or(0)};
      figures.tas = inTable(tas);
      figures.fuel = file->fuelPerHour;
    }
  };
  set(options.climb, performance ? &performance->climb : nullptr, phases.climb,
      phases.climbFigures);
  set(options.descent, performance ? &performance->descent : nullptr, phases.descent,
      phases.descentFigures);
  if (const auto tas = plan::parseSpeed(options.columns.tas).value) {
    phases.cruiseFigures.tas = inTable(*tas);
  } else if (performance) {
    phases.cruiseFigures.tas =
        inTable({static_cast<float>(performance->cruise.tasKnots), plan::SpeedUnit::kt});
  }
  if (const auto rate = plan::parseNumber(options.columns.fuelRate).value) {
    phases.cruiseFigures.fuel = *rate;
  } else if (performance) {
    phases.cruiseFigures.fuel = performance->cruise.fuelPerHour;
  }
  // The stored wind is a direction blown toward and a speed in knots, so a wind given as from is
  // turned round first. If both texts parse, windTo comes last and wins; if neither does, the wind
  // stays calm.
  for (const auto& [text, from] :
       {std::pair{&options.columns.windFrom, true}, std::pair{&options.columns.windTo, false}}) {
    if (const auto wind = plan::parseWind(*text).value) {
      phases.wind = {from ? nav::windTowardFrom(wind->direction) : wind->direction,
                     static_cast<float>(inKnots(wind->speed))};
    }
  }
  return phases;
}

}  // namespace

PhaseSpeeds speedsOf(const Phases& phases, plan::DistanceUnit unit) {
  PhaseSpeeds speeds;
  if (phases.climb) speeds.climb = phases.climb->tasKnots;
  if (phases.descent) speeds.descent = phases.descent->tasKnots;
  // The cruise TAS is in the table's unit, so unit must be the one phasesOf used. In a unit of
  // 1000 m, 185.2 per hour becomes 185.2 * 1000 / 1852 = 100 knots.
  if (phases.cruiseFigures.tas) {
    speeds.cruise =
        *phases.cruiseFigures.tas * plan::metres(unit) / plan::metres(plan::DistanceUnit::nm);
  }
  return speeds;
}

// The aircraft's climb, cruise and descent: the options', else the
// performance file's; or why the file cannot be used.
text::Result<Phases> aircraftPhases(const Options& options) {
  auto loaded = aircraft::loadGivenPerformance(options.aircraftFile);
  if (!loaded) return loaded.error();
  const auto& performance = *loaded;
  return phasesOf(options, performance);
}

// The legs cut at the top of climb and descent, each piece with its own
// wind, and the notes on them; or why they cannot be.
text::Result<profile::Profile> placeClimbAndDescent(const Options& options, const Phases& phases,
                                                    const Legs& legs, const RoutePoints& route,
                                                    const std::string& file, WindSampler& winds) {
  if (!legs.cruise) {
    return text::Failure{file +
                         " gives no cruise altitude for the climb and descent: give --altitude"};
  }
  // A field's elevation: the option's, else the ground's, else the plan's
  // altitude at the point.
  const auto field = [](const route::Waypoint& p) {
    return p.elevationFeet ? p.elevationFeet : p.altitudeFeet;
  };
  const std::vector<route::Waypoint>& points = route.points;
  const std::optional<double> departure =
      options.elevations ? std::optional<double>(options.elevations->first) : field(points.front());
  const std::optional<double> arrival =
      options.elevations ? std::optional<double>(options.elevations->second) : field(points.back());
  // Only a phase that is present needs its field: a climb alone passes without an arrival
  // elevation. When both are lacking, the message names the departure.
  if ((phases.climb && !departure) || (phases.descent && !arrival)) {
    return text::Failure{
        file + " gives no elevation for " +
        (phases.climb && !departure ? pointName(points.front()) : pointName(points.back())) +
        ": give --elevations DEP/ARR"};
  }
  // A missing elevation is replaced by the cruise altitude, which adds no new height. The sampler
  // gets these heights before climbAndDescent starts asking it for winds.
  std::vector<double> also{departure.value_or(*legs.cruise), arrival.value_or(*legs.cruise)};
  for (const profile::LevelChange& change : legs.changes) also.push_back(change.feet);
  winds.alsoAt(also);
  // The zeros stand in only for a field whose phase is absent, since the check above has turned
  // back the other cases.
  const profile::ProfileRequest request{*legs.cruise, departure.value_or(0), arrival.value_or(0),
                                        phases.climb, phases.descent,        options.path,
                                        file,         legs.changes};
  auto found = profile::climbAndDescent(legs.rows, request, std::ref(winds));
  if (found) {
    for (std::string& note : found->notes) note.insert(0, file + ": ");
  }
  return found;
}

}  // namespace vantorel::legs
