#include "legs/run.hpp"

#include <string>
#include <utility>
#include <vector>

#include "legs/forecast_rows.hpp"
#include "legs/model_variations.hpp"
#include "legs/phases.hpp"
#include "legs/route_legs.hpp"
#include "legs/table_writer.hpp"
#include "platform/program.hpp"
#include "route/plan_writer.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::legs {

int writeLegTable(const Options& options, text::InputSource& input, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::Diagnostics& diagnostics) {
  const std::string file(options.routeText ? kTypedRouteName : routeName);
  const auto writeFailure = [&](int error) {
    return platform::isStandardOutput(options.output) ? text::outputFailure(error)
                                                      : text::outputFailure(options.output, error);
  };
  const auto say = [&](const std::vector<std::string>& notes) {
    for (const std::string& note : notes) diagnostics.say(note);
  };
  auto route = readRoutePoints(options, input, file);
  if (!route) return diagnostics.fail(route.error());
  const RoutePoints& points = *route;
  say(points.notes);
  if (auto made = tooFewPoints(points, file); !made) return diagnostics.fail(made.error());
  if (options.exportFormat) {
    // The plan is made whole before a byte of it is written.
    const std::optional<double> cruise = options.altitudeFeet
                                             ? std::optional<double>(*options.altitudeFeet)
                                             : points.cruiseAltitudeFeet;
    const std::string plan = route::writePlan(points.points, cruise, *options.exportFormat);
    if (const int error = out.write(plan); error != 0) {
      return diagnostics.fail(writeFailure(error));
    }
    return 0;
  }
  auto phased = aircraftPhases(options);
  if (!phased) return diagnostics.fail(phased.error());
  const Phases& phases = *phased;
  const bool profile = phases.climb || phases.descent;
  auto measured = measureLegs(options, points, profile, file);
  if (!measured) {
    return diagnostics.fail(measured.error());
  }
  const Legs& legs = *measured;
  say(legs.notes);

  const PhaseSpeeds speeds = speedsOf(phases, options.unit);
  if (options.departure && !speeds.cruise && !options.casKnots) {
    return diagnostics.fail(
        "--depart needs the cruise's TAS to time the legs: give --tas, --cas or --aircraft",
        text::kUsageError);
  }
  WindSampler winds(options, phases.wind, speeds);
  std::vector<profile::RouteRow> rows = legs.rows;
  if (profile) {
    auto placed = placeClimbAndDescent(options, phases, legs, points, file, winds);
    say(winds.takeNotes());
    if (!placed) {
      return diagnostics.fail(placed.error());
    }
    profile::Profile& placedProfile = *placed;
    say(placedProfile.notes);
    rows = std::move(placedProfile.rows);
  }
  auto weather = winds.weatherOn(rows);
  say(winds.takeNotes());
  if (!weather) return diagnostics.fail(weather.error());
  const RowWeather& sampled = *weather;

  std::vector<std::string> tas(rows.size());
  std::vector<TableColumn> weatherColumns;
  if (!options.windsFile.empty()) {
    auto made = forecastColumns(options, rows, sampled.rows, tas);
    if (!made) return diagnostics.fail(made.error());
    weatherColumns = *std::move(made);
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found = modelVariations(options, sampled.validity, rows, points.points,
                                 magneticDirectories, file, sampled.starts);
    if (!found) return diagnostics.fail(found.error());
    ModelVariations& model = *found;
    say(model.notes);
    variations = std::move(model.cells);
  }
  const std::vector<TableColumn> columns = tableColumns(
      options, phases, rows, std::move(weatherColumns), tas, variations, sampled.starts);
  if (const int error = writeTable(options, rows, legs, profile, columns, out); error != 0) {
    return diagnostics.fail(writeFailure(error));
  }
  return 0;
}

}  // namespace vantorel::legs
