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
  if (const auto* failure = std::get_if<text::Failure>(&route)) return diagnostics.fail(*failure);
  const RoutePoints& points = std::get<RoutePoints>(route);
  say(points.notes);
  if (const auto failure = tooFewPoints(points, file)) return diagnostics.fail(*failure);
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
  if (const auto* failure = std::get_if<text::Failure>(&phased)) return diagnostics.fail(*failure);
  const Phases& phases = std::get<Phases>(phased);
  const bool profile = phases.climb || phases.descent;
  auto measured = measureLegs(options, points, profile, file);
  if (const auto* failure = std::get_if<text::Failure>(&measured)) {
    return diagnostics.fail(*failure);
  }
  const Legs& legs = std::get<Legs>(measured);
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
    if (const auto* failure = std::get_if<text::Failure>(&placed)) {
      return diagnostics.fail(*failure);
    }
    profile::Profile& placedProfile = std::get<profile::Profile>(placed);
    say(placedProfile.notes);
    rows = std::move(placedProfile.rows);
  }
  auto weather = winds.weatherOn(rows);
  say(winds.takeNotes());
  if (const auto* failure = std::get_if<text::Failure>(&weather)) return diagnostics.fail(*failure);
  const RowWeather& sampled = std::get<RowWeather>(weather);

  std::vector<std::string> tas(rows.size());
  std::vector<TableColumn> weatherColumns;
  if (!options.windsFile.empty()) {
    auto made = forecastColumns(options, rows, sampled.rows, tas);
    if (const auto* failure = std::get_if<text::Failure>(&made)) return diagnostics.fail(*failure);
    weatherColumns = std::get<std::vector<TableColumn>>(std::move(made));
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found = modelVariations(options, sampled.validity, rows, points.points,
                                 magneticDirectories, file, sampled.starts);
    if (const auto* failure = std::get_if<text::Failure>(&found)) return diagnostics.fail(*failure);
    ModelVariations& model = std::get<ModelVariations>(found);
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
