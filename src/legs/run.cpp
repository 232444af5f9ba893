#include "legs/run.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flight/airspace_rows.hpp"
#include "flight/alternates.hpp"
#include "flight/cache_folder.hpp"
#include "flight/daylight_notes.hpp"
#include "flight/fetched_navdata.hpp"
#include "flight/field_air.hpp"
#include "flight/field_heights.hpp"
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
#include "text/writer.hpp"

namespace vantorel::legs {
namespace {

// What each stage asks of the options.
flight::RouteRequest routeRequest(const Options& o) {
  return {o.routeText, o.navdataFolders, o.choice, o.path, o.allowLongLegs};
}
// A program of vantorel-legs' own that it runs: installed beside the
// programs, as the card's program is.
std::string helper(const char* name) {
  return platform::executableDirectory() + "/../libexec/vantorel/" + name;
}

flight::LegRequest legRequest(const Options& o) {
  return {o.path, o.altitudeFeet, o.steps, !o.windsFile.empty()};
}
flight::PhaseRequest phaseRequest(const Options& o) {
  return {o.aircraftFile, o.climb, o.descent, o.columns, o.unit};
}
flight::WeatherRequest weatherRequest(const Options& o) {
  flight::GfsSource gfs = o.gfs;
  gfs.fetcher = helper("vantorel-legs-fetch");
  return {o.windsFile, o.time,      o.departure,
          o.casKnots,  o.path,      o.unit,
          gfs,         o.nowMinute, helper("vantorel-legs-forecast")};
}
flight::VariationRequest variationRequest(const Options& o) {
  return {o.time, o.departure, o.timeText, o.departText, o.path};
}
flight::TerrainRequest terrainRequest(const Options& o) {
  const std::string cache = flight::cacheFolder("tiles");
  return {o.terrainFolder, o.corridorNm, o.path, helper("vantorel-legs-terrain"),
          cache.empty() ? "" : cache + "/raster-extents"};
}
flight::FieldAirRequest fieldAirRequest(const Options& o) {
  return {o.elevations, o.oat, o.qnh, o.qnhGiven, !o.windsFile.empty()};
}
flight::AlternateRequest alternateRequest(const Options& o) {
  return {o.alternates, o.alternateAltitudeFeet, o.navdataFolders,
          o.path,       o.allowLongLegs,         !o.windsFile.empty()};
}
flight::TableRequest tableRequest(const Options& o) {
  return {o.columns, o.worldMagneticModel, o.casKnots, o.unit};
}

// Why the output could not be written, naming it.
std::string writeFailure(const Options& options, int error) {
  // Standard output has no path worth naming, so its message carries the error alone.
  return platform::isStandardOutput(options.output) ? text::outputFailure(error)
                                                    : text::outputFailure(options.output, error);
}

// Writes `bytes` to the output, or says why it cannot be.
text::Result<void> put(const Options& options, text::OutputSink& out, std::string_view bytes) {
  if (const int error = out.write(bytes); error != 0) {
    return text::Failure{writeFailure(options, error)};
  }
  return {};
}

// The route written as a plan for another planner: made whole before a
// byte of it is written.
text::Result<void> exportPlan(const Options& options, const flight::RoutePoints& points,
                              const std::string& file, text::OutputSink& out,
                              text::Diagnostics& diagnostics) {
  const std::optional<double> cruise = flight::statedCruise(options.altitudeFeet, points);
  auto levels = flight::plannedLevels(cruise, options.steps, points.points, file);
  if (!levels) return levels.error();
  if (!options.steps.empty() && !route::holdsLevels(*options.exportFormat)) {
    diagnostics.say(
        "--export: the format holds no planned altitudes; the changes of level are "
        "left out");
  }
  return put(options, out, route::writePlan(points.points, cruise, *levels, *options.exportFormat));
}

// The cruise's TAS for the filed speed group, knots: with --cas, the TAS
// it gives the first cruise row in that row's temperature, as the table's
// tas column gives it; else the cruise's own.  Or why there is none.
text::Result<std::optional<double>> filedTas(const Options& options, const flight::FlownRows& flown,
                                             const flight::WeatherSource& source) {
  if (!options.casKnots) return source.speeds.cruise;
  for (const rows::RouteRow& row : flown.rows) {
    if (row.phase != table::Phase::cruise) continue;
    if (!row.air || !row.air->kelvin) break;
    return std::optional<double>(flight::tasOfCas(*options.casKnots, row, *row.air->kelvin));
  }
  return text::Failure{options.windsFile +
                       ": --cas needs the forecast's temperatures, and the file holds none"};
}

// The route as filed, items 13, 15 and 16, from the whole flight: its
// cruise TAS and levels, its departure and its time in its winds.
text::Result<void> exportFiled(const Options& options, const flight::RoutePoints& points,
                               const flight::Legs& legs, const flight::FlownRows& flown,
                               const flight::WeatherSource& source,
                               const std::vector<flight::Alternate>& alternates,
                               text::OutputSink& out) {
  const std::optional<double> cruise = flight::statedCruise(options.altitudeFeet, points);
  auto found = filedTas(options, flown, source);
  if (!found) return found.error();
  const std::optional<double> tas = *found;
  if (!cruise || !tas) {
    return text::usageFailure(
        "--export icao needs the cruise's TAS (--tas, --cas or --aircraft) and altitude "
        "(--altitude, or the plan's)");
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
  plan.elapsedMinutes = std::lround(flight::minutesFlown(source, flown.rows));
  return put(options, out, route::filedItems(points.points, plan));
}

// The options with a filed route's speed and levels where they give
// none: its TAS for --tas, its changes of level for --altitude's (its
// cruise altitude counts as the route file's own).
Options withFiledRoute(Options options, const flight::RoutePoints& points) {
  // A given CAS keeps the route's TAS out as well, so the route never overrides a speed from the
  // command line.
  if (options.columns.tas.empty() && !options.casKnots) options.columns.tas = points.tas;
  // Either a given altitude or given steps keeps out the route's steps, so the two sources of
  // levels are not mixed.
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
  const std::vector<rows::RouteRow>& rows = flown.rows;
  EndColumns made;
  std::vector<flight::TableColumn>& columns = made.columns;
  const auto say = [&](const std::vector<std::string>& notes) {
    made.notes.insert(made.notes.end(), notes.begin(), notes.end());
  };
  if (options.departure && rows.front().startMinute) {
    const flight::Daylight daylight =
        flight::daylightAt({rows.front().from, rows.front().start, *rows.front().startMinute},
                           {rows.back().to, rows.back().end, *rows.back().endMinute});
    say(daylight.notes);
    columns.push_back({std::string(table::columnName(table::Column::daylight)), daylight.cell});
  }
  const flight::DensityAltitudes density = flight::densityAltitudes(air, source, rows);
  say(density.notes);
  if (!density.cell.empty()) {
    columns.push_back({std::string(table::columnName(table::Column::densityAlt)), density.cell});
  }
  return made;
}

// Says each of a stage's notes on standard error.
void say(text::Diagnostics& diagnostics, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) diagnostics.say(note);
}

// The alternates' routes from the destination and their legs.
text::Result<std::vector<flight::Alternate>> alternatesOf(const Options& options,
                                                          const flight::RoutePoints& points,
                                                          const flight::Legs& legs,
                                                          const flight::Phases& phases,
                                                          text::Diagnostics& diagnostics) {
  auto alternates = flight::readAlternates(
      alternateRequest(options), points, flight::fieldElevations(options.elevations, points).second,
      legs.cruise, phases);
  if (!alternates) return alternates.error();
  for (const flight::Alternate& alternate : *alternates) {
    say(diagnostics, alternate.route.notes);
    say(diagnostics, alternate.legs.notes);
  }
  return alternates;
}

// The altitudes beside the legs' own that the flight can need of the
// forecast: the climb's and descent's ends, the fields', the alternates'.
std::vector<double> alsoFeetOf(const std::optional<flight::ProfileSetup>& profiled,
                               const flight::FieldAir& air,
                               const std::vector<flight::Alternate>& alternates) {
  std::vector<double> feet = profiled ? profiled->alsoFeet : std::vector<double>();
  feet.insert(feet.end(), air.alsoFeet.begin(), air.alsoFeet.end());
  for (const flight::Alternate& alternate : alternates) {
    if (alternate.profile) {
      feet.insert(feet.end(), alternate.profile->alsoFeet.begin(),
                  alternate.profile->alsoFeet.end());
    }
  }
  return feet;
}

// The forecast read once, for the route's legs and the alternates' at
// every altitude the flight can need, in place in `still`'s: the source
// the rows are flown in from then on; and the forecast's name, for the
// log's header.  Or why it cannot be read.
struct ReadWeather {
  flight::WeatherSource source;
  std::string forecastName;
};
text::Result<ReadWeather> readForecast(flight::WeatherSource still, const flight::Legs& legs,
                                       const std::vector<flight::Alternate>& alternates,
                                       std::vector<double> alsoFeet,
                                       text::Diagnostics& diagnostics) {
  std::vector<rows::RouteRow> forecastLegs = legs.rows;
  const std::vector<rows::RouteRow> alternateLegs = flight::alternateLegs(alternates);
  forecastLegs.insert(forecastLegs.end(), alternateLegs.begin(), alternateLegs.end());
  auto forecast = flight::readForecastFor(still, forecastLegs, std::move(alsoFeet));
  if (!forecast) return forecast.error();
  say(diagnostics, forecast->notes);
  still.forecast = std::move(forecast->part);
  return ReadWeather{std::move(still), std::move(forecast->name)};
}

// Legs flown, and their notes said.
text::Result<flight::FlownRows> fly(const std::vector<rows::RouteRow>& legs,
                                    const std::optional<flight::ProfileSetup>& profile,
                                    const flight::WeatherSource& source,
                                    std::optional<double> startMinute,
                                    text::Diagnostics& diagnostics) {
  auto flown = flight::flyLegs(legs, profile, source, startMinute);
  if (flown) say(diagnostics, flown->notes);
  return flown;
}

// The whole flight: the route's rows, then each alternate's, flown from
// the arrival.
text::Result<flight::WholeFlight> flyWhole(flight::FlownRows route, flight::Legs legs,
                                           flight::RoutePoints points,
                                           const std::vector<flight::Alternate>& alternates,
                                           const flight::WeatherSource& source,
                                           text::Diagnostics& diagnostics) {
  const std::optional<double> arrival = route.rows.back().endMinute;
  std::vector<flight::FlownRows> flownAlternates;
  for (const flight::Alternate& alternate : alternates) {
    auto flew = fly(alternate.legs.rows, alternate.profile, source, arrival, diagnostics);
    if (!flew) return flew.error();
    flownAlternates.push_back(*std::move(flew));
  }
  return flight::withAlternates(std::move(route), std::move(legs), std::move(points), alternates,
                                std::move(flownAlternates));
}

// The columns of what lies beneath: terrain and clearance, and airspace
// (its limits above the ground bounded by each row's MORA, `moraFeet`,
// where the data gives one); added to `columns`.
text::Result<void> groundColumns(const Options& options, const flight::WholeFlight& whole,
                                 const std::vector<flight::PlannedFeet>& planned,
                                 std::vector<std::optional<double>> moraFeet,
                                 std::vector<flight::TableColumn>& columns,
                                 text::Diagnostics& diagnostics) {
  const std::vector<rows::RouteRow>& rows = whole.flown.rows;
  std::optional<std::vector<std::vector<flight::GroundFeet>>> ground;
  if (!options.terrainFolder.empty()) {
    auto found = flight::terrainColumns(terrainRequest(options), rows, planned, whole.partStarts);
    if (!found) return found.error();
    say(diagnostics, found->notes);
    for (flight::TableColumn& column : found->columns) columns.push_back(std::move(column));
    ground = std::move(found->ground);
  }
  if (!options.airspaces.empty()) {
    auto found = flight::airspaceColumns({options.airspaces, options.path, std::move(moraFeet)},
                                         rows, planned, ground ? &*ground : nullptr);
    if (!found) return found.error();
    say(diagnostics, found->notes);
    columns.push_back(std::move(found->column));
  }
  return {};
}

// What the flight's columns are made from: the options, the aircraft's
// phases, the forecast read and its name, the World Magnetic Model's
// folders and the route's name.
struct ColumnsRequest {
  const Options& options;
  const flight::Phases& phases;
  const flight::WeatherSource& source;
  const std::string& forecastName;
  const std::vector<std::string>& magneticDirectories;
  const std::string& file;
};

// What the flight's options ask of the table beside the legs' own: the
// forecast's and the variations' columns, what lies beneath, the data's
// MORA, the route file's own columns, the ends' daylight and density
// altitude, and the forecast's name; with the level rule's notes.
text::Result<std::vector<flight::TableColumn>> flightColumns(const ColumnsRequest& request,
                                                             const flight::WholeFlight& whole,
                                                             EndColumns ends,
                                                             text::Diagnostics& diagnostics) {
  const Options& options = request.options;
  const flight::Phases& phases = request.phases;
  const std::string& file = request.file;
  const std::vector<rows::RouteRow>& rows = whole.flown.rows;
  flight::ForecastColumns forecastCells{{}, std::vector<std::string>(rows.size())};
  if (!options.windsFile.empty()) {
    auto made = flight::forecastColumns(request.source.request, rows);
    if (!made) return made.error();
    forecastCells = *std::move(made);
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found = flight::modelVariations(variationRequest(options), whole.flown, whole.points,
                                         request.magneticDirectories, file);
    if (!found) return found.error();
    say(diagnostics, found->notes);
    variations = std::move(found->cells);
  }
  std::vector<flight::TableColumn> columns =
      flight::tableColumns(tableRequest(options), phases, rows, std::move(forecastCells.columns),
                           std::move(forecastCells.tas), variations);
  const std::vector<flight::PlannedFeet> planned =
      flight::plannedFeet(rows, whole.legs.altitudes, phases.climbsOrDescends());
  // The data's MORA bounds the ground under airspace limits above it.
  auto mora = flight::moraColumn(options.navdataFolders, rows, options.path);
  if (!mora) return mora.error();
  if (auto found = groundColumns(options, whole, planned, mora->feet, columns, diagnostics);
      !found) {
    return found.error();
  }
  if (options.rules) {
    say(diagnostics, flight::levelNotes({*options.rules, options.columns.variation, variations},
                                        rows, whole.legs.altitudes, phases.climbsOrDescends()));
  }
  say(diagnostics, mora->notes);
  if (mora->column) columns.push_back(*std::move(mora->column));
  flight::CarriedColumns carried = flight::carriedColumns(rows, whole.points, file);
  say(diagnostics, carried.notes);
  // The airways the legs follow, unless the route file has a column of
  // that name of its own, which it carries.
  const bool carriesAirway =
      std::any_of(carried.columns.begin(), carried.columns.end(),
                  [](const flight::TableColumn& c) { return c.name == table::kAirwayColumn; });
  std::optional<flight::TableColumn> airway = flight::airwayColumn(rows, whole.points);
  for (flight::TableColumn& column : carried.columns) columns.push_back(std::move(column));
  if (airway && !carriesAirway) columns.push_back(*std::move(airway));
  say(diagnostics, ends.notes);
  for (flight::TableColumn& column : ends.columns) columns.push_back(std::move(column));
  // Which forecast the winds came from, for the log's header.
  if (!request.forecastName.empty()) {
    columns.push_back(
        {std::string(table::columnName(table::Column::forecast)), request.forecastName});
  }
  return columns;
}

// The aircraft's speeds, or why --depart cannot time the legs without them.
text::Result<flight::PhaseSpeeds> speedsFor(const Options& options, const flight::Phases& phases) {
  const flight::PhaseSpeeds speeds = flight::speedsOf(phases, options.unit);
  if (options.departure && !speeds.cruise && !options.casKnots) {
    return text::usageFailure(
        "--depart needs the cruise's TAS to time the legs: give --tas, --cas or --aircraft");
  }
  return speeds;
}

// The fields' heights the climbs and descents start and end at (as
// --elevations gives them, or none to take the route's), and the
// alternates placed on them.
struct OnFields {
  std::optional<std::pair<float, float>> elevations;
  std::vector<flight::Alternate> alternates;
};
text::Result<OnFields> fieldsOnTerrain(const Options& options, const flight::Phases& phases,
                                       const flight::Legs& legs, const flight::RoutePoints& points,
                                       std::vector<flight::Alternate> alternates,
                                       text::Diagnostics& diagnostics) {
  if (options.terrainFolder.empty() || !phases.climbsOrDescends()) {
    return OnFields{options.elevations, std::move(alternates)};
  }
  auto heights =
      flight::fieldHeights(terrainRequest(options), legs, points, options.elevations, alternates);
  if (!heights) return heights.error();
  say(diagnostics, heights->notes);
  auto placed = flight::fromFieldHeights(std::move(alternates), *heights, phases, options.path);
  if (!placed) return placed.error();
  const auto both = flight::heightsOfEnds(*heights);
  return OnFields{both ? both : options.elevations, *std::move(placed)};
}

// The climb and descent's setup where the aircraft's phases call for one,
// from and to the fields' `elevations` (else the route's).
text::Result<std::optional<flight::ProfileSetup>> profileFor(
    std::optional<std::pair<float, float>> elevations, const Options& options,
    const flight::Phases& phases, const flight::Legs& legs, const flight::RoutePoints& points,
    const std::string& file) {
  if (!phases.climbsOrDescends()) return std::optional<flight::ProfileSetup>();
  auto setup = flight::profileSetup(elevations, options.path, phases, legs, points, file);
  if (!setup) return setup.error();
  return std::optional<flight::ProfileSetup>(*std::move(setup));
}

}  // namespace

// The options with --navdata ourairports's files fetched (or taken from
// the cache) and their folder in the word's place.
text::Result<Options> withNavdataFetched(const Options& given, text::Diagnostics& diagnostics) {
  Options options = given;
  for (std::string& folder : options.navdataFolders) {
    if (folder != flight::kOurAirportsWord) continue;
    flight::OurAirportsSource source = given.ourAirports;
    source.progress = platform::isTerminal(2);
    source.fetcher = helper("vantorel-legs-fetch");
    auto fetched = flight::fetchOurAirports(source);
    if (!fetched) return fetched.error();
    say(diagnostics, fetched->notes);
    folder = fetched->folder;
  }
  return options;
}

text::Result<void> writeLegTable(const Options& asked, text::InputSource& input,
                                 std::string_view routeName,
                                 const std::vector<std::string>& magneticDirectories,
                                 text::OutputSink& out, text::Diagnostics& diagnostics) {
  auto fetched = withNavdataFetched(asked, diagnostics);
  if (!fetched) return fetched.error();
  const Options& given = *fetched;
  const std::string file(given.routeText ? flight::kTypedRouteName : routeName);
  auto route = flight::readRoutePoints(routeRequest(given), input, file);
  if (!route) return route.error();
  flight::RoutePoints& points = *route;
  say(diagnostics, points.notes);
  const Options options = withFiledRoute(given, points);
  if (auto made = flight::tooFewPoints(points, file); !made) return made.error();
  if (options.exportFormat) return exportPlan(options, points, file, out, diagnostics);

  // Everything the flight can need of the forecast, known before it is read.
  auto phased = flight::aircraftPhases(phaseRequest(options));
  if (!phased) return phased.error();
  const flight::Phases& phases = *phased;
  auto measured = flight::measureLegs(legRequest(options), points, phases.climbsOrDescends(), file);
  if (!measured) return measured.error();
  flight::Legs& legs = *measured;
  say(diagnostics, legs.notes);
  auto speeds = speedsFor(options, phases);
  if (!speeds) return speeds.error();
  auto air = flight::fieldAir(fieldAirRequest(options), points, file);
  if (!air) return air.error();
  auto alternated = alternatesOf(options, points, legs, phases, diagnostics);
  if (!alternated) return alternated.error();
  // With --terrain, the climbs and descents start and end no lower than
  // the terrain beside the fields.
  auto onFields =
      fieldsOnTerrain(options, phases, legs, points, *std::move(alternated), diagnostics);
  if (!onFields) return onFields.error();
  const std::vector<flight::Alternate>& alternates = onFields->alternates;
  auto profiled = profileFor(onFields->elevations, options, phases, legs, points, file);
  if (!profiled) return profiled.error();

  // The forecast is read once; a terminal sees the progress of a download.
  flight::WeatherSource still{weatherRequest(options), phases.wind, *speeds};
  still.request.gfs.progress = platform::isTerminal(2);
  auto read = readForecast(std::move(still), legs, alternates,
                           alsoFeetOf(*profiled, *air, alternates), diagnostics);
  if (!read) return read.error();
  const flight::WeatherSource& source = read->source;

  auto flown = fly(legs.rows, *profiled, source, flight::departureMinute(source), diagnostics);
  if (!flown) return flown.error();
  if (options.exportIcao) {
    return exportFiled(options, points, legs, *flown, source, alternates, out);
  }
  // The header's columns, from the route's own ends.
  EndColumns ends = endColumns(options, *air, source, *flown);
  // The legs and points go on into the whole flight, not copied.
  auto whole = flyWhole(*std::move(flown), std::move(legs), std::move(points), alternates, source,
                        diagnostics);
  if (!whole) return whole.error();
  auto columns =
      flightColumns({options, phases, source, read->forecastName, magneticDirectories, file},
                    *whole, std::move(ends), diagnostics);
  if (!columns) return columns.error();
  text::Writer writer(out);
  flight::writeTable(options.unit, whole->flown.rows, whole->legs, phases.climbsOrDescends(),
                     *columns, whole->routeRows, writer);
  writer.flush();
  if (writer.error() != 0) return text::Failure{writeFailure(options, writer.error())};
  return {};
}

}  // namespace vantorel::legs
