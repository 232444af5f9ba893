#include "legs/run.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/airspace_rows.hpp"
#include "flight/alternates.hpp"
#include "flight/daylight_notes.hpp"
#include "flight/field_air.hpp"
#include "flight/level_rules.hpp"
#include "flight/model_variations.hpp"
#include "flight/mora_rows.hpp"
#include "flight/phases.hpp"
#include "flight/profiled_rows.hpp"
#include "flight/route_legs.hpp"
#include "flight/row_weather.hpp"
#include "flight/table_writer.hpp"
#include "flight/terrain_rows.hpp"
#include "platform/executable.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "platform/program.hpp"
#include "route/icao_route.hpp"
#include "route/plan_writer.hpp"
#include "table/leg_columns.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::legs {
namespace {

// What each stage asks of the options.
flight::RouteRequest routeRequest(const Options& o) {
  return {o.routeText, o.navdataFolder, o.choice, o.path, o.allowLongLegs};
}
flight::LegRequest legRequest(const Options& o) {
  return {o.path, o.altitudeFeet, o.steps, !o.windsFile.empty()};
}
flight::PhaseRequest phaseRequest(const Options& o) {
  return {o.aircraftFile, o.climb, o.descent, o.columns, o.unit};
}
flight::WeatherRequest weatherRequest(const Options& o) {
  return {o.windsFile, o.time, o.departure, o.casKnots, o.path, o.unit, o.gfs, o.nowMinute};
}
flight::VariationRequest variationRequest(const Options& o) {
  return {o.time, o.departure, o.timeText, o.departText, o.path};
}
flight::TerrainRequest terrainRequest(const Options& o) {
  // Installed beside the programs as the card's program is.
  return {o.terrainFolder, o.corridorNm, o.path,
          platform::executableDirectory() + "/../libexec/vantorel/vantorel-legs-terrain"};
}
flight::FieldAirRequest fieldAirRequest(const Options& o) {
  return {o.elevations, o.oat, o.qnh, o.qnhGiven, !o.windsFile.empty()};
}
flight::AlternateRequest alternateRequest(const Options& o) {
  return {o.alternates, o.alternateAltitudeFeet, o.navdataFolder,
          o.path,       o.allowLongLegs,         !o.windsFile.empty()};
}
flight::TableRequest tableRequest(const Options& o) {
  return {o.columns, o.worldMagneticModel, o.casKnots, o.unit};
}

// Why the output could not be written, naming it.
std::string writeFailure(const Options& options, int error) {
  return platform::isStandardOutput(options.output) ? text::outputFailure(error)
                                                    : text::outputFailure(options.output, error);
}

// The route written as a plan for another planner: made whole before a
// byte of it is written.
int exportPlan(const Options& options, const flight::RoutePoints& points, const std::string& file,
               text::OutputSink& out, text::Diagnostics& diagnostics) {
  const std::optional<double> cruise = flight::statedCruise(options.altitudeFeet, points);
  auto levels = flight::plannedLevels(cruise, options.steps, points.points, file);
  if (!levels) return diagnostics.fail(levels.error());
  if (!options.steps.empty() && !route::holdsLevels(*options.exportFormat)) {
    diagnostics.say(
        "--export: the format holds no planned altitudes; the changes of level are "
        "left out");
  }
  const std::string plan = route::writePlan(points.points, cruise, *levels, *options.exportFormat);
  if (const int error = out.write(plan); error != 0) {
    return diagnostics.fail(writeFailure(options, error));
  }
  return 0;
}

// The cruise's TAS for the filed speed group, knots: with --cas, the TAS
// it gives the first cruise row in that row's temperature, as the table's
// tas column gives it; else the cruise's own.  Or why there is none.
text::Result<std::optional<double>> filedTas(const Options& options, const flight::FlownRows& flown,
                                             const flight::WeatherSource& source) {
  if (!options.casKnots) return source.speeds.cruise;
  const std::vector<profile::RouteRow>& rows = flown.rows;
  const std::vector<weather::LegWeather>& weather = flown.weather.rows;
  for (std::size_t i = 0; i < rows.size() && i < weather.size(); ++i) {
    if (rows[i].phase != table::Phase::cruise) continue;
    if (!weather[i].kelvin) break;
    return std::optional<double>(flight::tasOfCas(*options.casKnots, rows[i], *weather[i].kelvin));
  }
  return text::Failure{options.windsFile +
                       ": --cas needs the forecast's temperatures, and the file holds none"};
}

// The route as filed, items 13, 15 and 16, from the whole flight: its
// cruise TAS and levels, its departure and its time in its winds.
int exportFiled(const Options& options, const flight::RoutePoints& points, const flight::Legs& legs,
                const flight::FlownRows& flown, const flight::WeatherSource& source,
                const std::vector<flight::Alternate>& alternates, text::OutputSink& out,
                text::Diagnostics& diagnostics) {
  const std::optional<double> cruise = flight::statedCruise(options.altitudeFeet, points);
  auto found = filedTas(options, flown, source);
  if (!found) return diagnostics.fail(found.error());
  const std::optional<double> tas = *found;
  if (!cruise || !tas) {
    return diagnostics.fail(
        "--export icao needs the cruise's TAS (--tas, --cas or --aircraft) and altitude "
        "(--altitude, or the plan's)",
        text::kUsageError);
  }
  route::FiledPlan plan{*tas, *cruise, options.flightLevel, options.transitionFeet, {}, {}, {}};
  // Each change of level at the waypoint its leg starts from.
  for (const profile::LevelChange& change : legs.changes) {
    plan.steps.push_back({change.leg, change.feet});
  }
  if (options.departure) plan.departureMinute = static_cast<int>(options.departure->minute);
  for (const flight::Alternate& alternate : alternates) {
    plan.alternates.push_back(alternate.route.points.back());
  }
  // Timed from the departure, or from 0 without one.
  const std::vector<double> starts =
      flown.weather.starts.empty()
          ? flight::startsFrom(
                source, flown.rows, flown.weather.winds,
                flown.weather.rows.size() == flown.rows.size() ? &flown.weather.rows : nullptr, 0)
          : flown.weather.starts;
  plan.elapsedMinutes = std::lround(starts.back() - starts.front());
  if (const int error = out.write(route::filedItems(points.points, plan)); error != 0) {
    return diagnostics.fail(writeFailure(options, error));
  }
  return 0;
}

// The options with a filed route's speed and levels where they give
// none: its TAS for --tas, its changes of level for --altitude's (its
// cruise altitude counts as the route file's own).
Options withFiledRoute(Options options, const flight::RoutePoints& points) {
  if (options.columns.tas.empty() && !options.casKnots) options.columns.tas = points.tas;
  if (!options.altitudeFeet && options.steps.empty()) options.steps = points.steps;
  return options;
}

// The columns the log's header takes from the route's ends: daylight at
// the departure and the arrival, and the fields' density altitudes; and
// their notes.
struct EndColumns {
  std::vector<flight::TableColumn> columns;
  std::vector<std::string> notes;
};
EndColumns endColumns(const Options& options, const flight::FieldAir& air,
                      const flight::WeatherSource& source, const flight::FlownRows& flown) {
  const std::vector<profile::RouteRow>& rows = flown.rows;
  const std::vector<double>& starts = flown.weather.starts;
  EndColumns made;
  std::vector<flight::TableColumn>& columns = made.columns;
  const auto say = [&](const std::vector<std::string>& notes) {
    made.notes.insert(made.notes.end(), notes.begin(), notes.end());
  };
  if (options.departure && starts.size() == rows.size() + 1) {
    const flight::Daylight daylight =
        flight::daylightAt({rows.front().from, rows.front().start, starts.front()},
                           {rows.back().to, rows.back().end, starts.back()});
    say(daylight.notes);
    columns.push_back({std::string(table::columnName(table::Column::daylight)), daylight.cell});
  }
  const flight::DensityAltitudes density = flight::densityAltitudes(air, source, rows, starts);
  say(density.notes);
  if (!density.cell.empty()) {
    columns.push_back({std::string(table::columnName(table::Column::densityAlt)), density.cell});
  }
  return made;
}

}  // namespace

int writeLegTable(const Options& given, text::InputSource& input, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::Diagnostics& diagnostics) {
  const std::string file(given.routeText ? flight::kTypedRouteName : routeName);
  const auto say = [&](const std::vector<std::string>& notes) {
    for (const std::string& note : notes) diagnostics.say(note);
  };
  auto route = flight::readRoutePoints(routeRequest(given), input, file);
  if (!route) return diagnostics.fail(route.error());
  const flight::RoutePoints& points = *route;
  say(points.notes);
  const Options options = withFiledRoute(given, points);
  if (auto made = flight::tooFewPoints(points, file); !made) return diagnostics.fail(made.error());
  if (options.exportFormat) return exportPlan(options, points, file, out, diagnostics);

  auto phased = flight::aircraftPhases(phaseRequest(options));
  if (!phased) return diagnostics.fail(phased.error());
  const flight::Phases& phases = *phased;
  auto measured = flight::measureLegs(legRequest(options), points, phases.profile(), file);
  if (!measured) return diagnostics.fail(measured.error());
  const flight::Legs& legs = *measured;
  say(legs.notes);
  const flight::PhaseSpeeds speeds = flight::speedsOf(phases, options.unit);
  if (options.departure && !speeds.cruise && !options.casKnots) {
    return diagnostics.fail(
        "--depart needs the cruise's TAS to time the legs: give --tas, --cas or --aircraft",
        text::kUsageError);
  }
  std::optional<flight::ProfileSetup> profiled;
  if (phases.profile()) {
    auto setup = flight::profileSetup(options.elevations, options.path, phases, legs, points, file);
    if (!setup) return diagnostics.fail(setup.error());
    profiled = *std::move(setup);
  }

  // The forecast is read once, for all the flight can need of it; a
  // terminal sees the progress of a download.
  flight::WeatherSource source{weatherRequest(options), phases.wind, speeds};
  platform::FdOutput terminal(2);
  if (platform::isTerminal(2)) source.request.gfs.progress = &terminal;
  auto air = flight::fieldAir(fieldAirRequest(options), points, file);
  if (!air) return diagnostics.fail(air.error());
  auto alternated = flight::readAlternates(
      alternateRequest(options), points, flight::fieldElevations(options.elevations, points).second,
      legs.cruise, phases);
  if (!alternated) return diagnostics.fail(alternated.error());
  const std::vector<flight::Alternate>& alternates = *alternated;
  std::vector<double> alsoFeet = profiled ? profiled->alsoFeet : std::vector<double>();
  alsoFeet.insert(alsoFeet.end(), air->alsoFeet.begin(), air->alsoFeet.end());
  for (const flight::Alternate& alternate : alternates) {
    say(alternate.route.notes);
    say(alternate.legs.notes);
    if (alternate.profile) {
      alsoFeet.insert(alsoFeet.end(), alternate.profile->alsoFeet.begin(),
                      alternate.profile->alsoFeet.end());
    }
  }
  std::vector<profile::RouteRow> forecastLegs = legs.rows;
  const std::vector<profile::RouteRow> alternateLegs = flight::alternateLegs(alternates);
  forecastLegs.insert(forecastLegs.end(), alternateLegs.begin(), alternateLegs.end());
  auto forecast = flight::readForecastFor(source, forecastLegs, std::move(alsoFeet));
  if (!forecast) return diagnostics.fail(forecast.error());
  say(forecast->notes);
  source.forecast = std::move(forecast->part);
  const std::string forecastName = std::move(forecast->name);
  auto legWeather = flight::weatherOn(source, legs.rows);
  if (!legWeather) return diagnostics.fail(legWeather.error());
  say(legWeather->notes);
  flight::FlownRows flown{legs.rows, *std::move(legWeather)};
  if (profiled) {
    auto placed = flight::placeProfile(legs.rows, *profiled, source, std::move(flown.weather));
    if (!placed) return diagnostics.fail(placed.error());
    say(placed->notes);
    flown = {std::move(placed->rows), std::move(placed->weather)};
  }
  if (options.exportIcao) {
    return exportFiled(options, points, legs, flown, source, alternates, out, diagnostics);
  }
  // The header's columns, from the route's own ends.
  EndColumns ends = endColumns(options, *air, source, flown);

  // The alternates, each flown from the arrival.
  if (!flown.weather.starts.empty()) source.startMinute = flown.weather.starts.back();
  std::vector<flight::FlownRows> flownAlternates;
  for (const flight::Alternate& alternate : alternates) {
    auto flew = flight::flyAlternate(alternate, source);
    if (!flew) return diagnostics.fail(flew.error());
    say(flew->notes);
    flownAlternates.push_back(std::move(flew->flown));
  }
  const flight::WholeFlight whole = flight::withAlternates(std::move(flown), legs, points,
                                                           alternates, std::move(flownAlternates));
  const std::vector<profile::RouteRow>& rows = whole.flown.rows;
  const flight::RowWeather& weather = whole.flown.weather;

  flight::ForecastColumns forecastCells{{}, std::vector<std::string>(rows.size())};
  if (!options.windsFile.empty()) {
    auto made = flight::forecastColumns(source.request, rows, weather.rows);
    if (!made) return diagnostics.fail(made.error());
    forecastCells = *std::move(made);
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found = flight::modelVariations(variationRequest(options), whole.flown, whole.points,
                                         magneticDirectories, file);
    if (!found) return diagnostics.fail(found.error());
    say(found->notes);
    variations = std::move(found->cells);
  }
  std::vector<flight::TableColumn> columns =
      flight::tableColumns(tableRequest(options), phases, rows, std::move(forecastCells.columns),
                           std::move(forecastCells.tas), variations, weather.starts);
  const std::vector<flight::PlannedFeet> planned =
      flight::plannedFeet(rows, whole.legs.altitudes, phases.profile());
  std::optional<std::vector<std::vector<flight::GroundFeet>>> ground;
  if (!options.terrainFolder.empty()) {
    auto found = flight::terrainColumns(terrainRequest(options), rows, planned);
    if (!found) return diagnostics.fail(found.error());
    say(found->notes);
    for (flight::TableColumn& column : found->columns) columns.push_back(std::move(column));
    ground = std::move(found->ground);
  }
  if (!options.airspaceFile.empty()) {
    auto found = flight::airspaceColumns({options.airspaceFile, options.path}, rows, planned,
                                         ground ? &*ground : nullptr);
    if (!found) return diagnostics.fail(found.error());
    say(found->notes);
    columns.push_back(std::move(found->column));
  }
  if (options.rules) {
    say(flight::levelNotes({*options.rules, options.columns.variation, variations}, rows,
                           whole.legs.altitudes, phases.profile()));
  }
  auto mora = flight::moraColumn(options.navdataFolder, rows, options.path);
  if (!mora) return diagnostics.fail(mora.error());
  say(mora->notes);
  if (mora->column) columns.push_back(*std::move(mora->column));
  flight::CarriedColumns carried = flight::carriedColumns(rows, whole.points, file);
  say(carried.notes);
  for (flight::TableColumn& column : carried.columns) columns.push_back(std::move(column));
  say(ends.notes);
  for (flight::TableColumn& column : ends.columns) columns.push_back(std::move(column));
  // Which forecast the winds came from, for the log's header.
  if (!forecastName.empty()) {
    columns.push_back({std::string(table::columnName(table::Column::forecast)), forecastName});
  }
  if (const int error = flight::writeTable(options.unit, rows, whole.legs, phases.profile(),
                                           columns, whole.routeRows, out);
      error != 0) {
    return diagnostics.fail(writeFailure(options, error));
  }
  return 0;
}

}  // namespace vantorel::legs
