#include "legs/options.hpp"

#include <CLI/CLI.hpp>

#include "plan/csv.hpp"
#include "text/quote.hpp"

namespace vantorel::legs {

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  constexpr const char* kProgram = "vantorel-legs";
  CLI::App app{
      "Writes the leg table of a route for vantorel-navlog: the true course and distance of\n"
      "each leg on the WGS84 ellipsoid, with the columns the options give.  The route is\n"
      "FILE, or standard input when FILE is absent or -: a GPX file, a Garmin flight plan\n"
      "(.fpl), a simulator's plan (.pln, .fms, .lnmpln) or a CSV table of waypoints.\n"
      "See vantorel-legs(1).",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " VANTOREL_VERSION);
  Options options;
  std::size_t route = 0, track = 0;
  bool greatCircle = false;
  std::string unit = "nm";
  app.add_option("FILE", options.file, "the route (GPX, .fpl, .pln, .fms, .lnmpln or CSV)");
  const auto routeOption = app.add_option(std::string(options.choice.routeName), route,
                                          "which of a GPX file's routes, from 1")
                               ->type_name("N")
                               ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}));
  app.add_option(std::string(options.choice.trackName), track,
                 "a GPX file's track N (all its segments) as the route, from 1")
      ->type_name("N")
      ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}))
      ->excludes(routeOption);
  app.add_flag("--great-circle", greatCircle,
               "the geodesic and its course at the start, not the rhumb line");
  app.add_option("--units", unit, "distances in nm (the default), km or sm")
      ->check(CLI::IsMember({"nm", "km", "sm"}))
      ->type_name("UNIT");
  plan::addLegOptions(app, options.columns, " for every leg");
  app.get_option("--var")->description(
      "magnetic variation for every leg, e.g. 4E, 3.5W or -2; or wmm, each leg's own from the "
      "World Magnetic Model");
  std::string altitude;
  app.add_option("--altitude", altitude,
                 "the planned altitude in feet, for the magnetic model (default 0)")
      ->type_name("FT");
  app.add_option("--time", options.timeText,
                 "the UTC time of the flight, YYYY-MM-DDTHH:MMZ or YYYY-MM-DD (default today)")
      ->type_name("T");
  const auto winds =
      app.add_option("--winds", options.windsFile,
                     "each leg's wind and temperature from this GRIB forecast (GFS, ECMWF open "
                     "data), at its altitude and the flight's time")
          ->type_name("FILE");
  winds->excludes("--wind-from")->excludes("--wind-to");
  std::string cas;
  app.add_option("--cas", cas,
                 "each leg's TAS from this calibrated airspeed, with the forecast's temperature "
                 "(with --winds), e.g. 120kt, or 120 in the distances' unit per hour")
      ->type_name("N")
      ->needs(winds)
      ->excludes("--tas");
  if (auto exit = plan::parseCommandLine(app, argc, argv)) return *exit;

  if (plan::headerName(options.columns.variation) == "wmm") {
    options.worldMagneticModel = true;
    options.columns.variation.clear();
  }
  if (auto problem = plan::readNumberOption(altitude, "--altitude", plan::Limits::finite,
                                            options.altitudeFeet)) {
    return plan::usageError(app, *problem);
  }
  if (!options.timeText.empty()) {
    const plan::Parsed<Instant> time = parseInstant(options.timeText);
    if (!time.value) {
      return plan::usageError(app, "--time " + text::quoted(options.timeText) + " " + time.problem);
    }
    options.time = time.value;
  }
  if (!options.worldMagneticModel && options.windsFile.empty() &&
      (options.altitudeFeet || options.time)) {
    return plan::usageError(app, "--altitude and --time are for --winds and --var wmm");
  }
  options.unit = plan::distanceUnitOf(unit).value_or(plan::DistanceUnit::nm);
  std::optional<plan::Speed> casSpeed;
  if (auto problem = plan::readSpeedOption(cas, "--cas", casSpeed)) {
    return plan::usageError(app, *problem);
  }
  if (casSpeed) {
    // In knots, as the compressible-flow relations take it; without a unit,
    // in the distances' unit per hour, as --tas.
    options.casKnots = static_cast<double>(plan::convertSpeed(
        casSpeed->value,
        casSpeed->unit == plan::SpeedUnit::none ? plan::speedPer(options.unit) : casSpeed->unit,
        plan::DistanceUnit::nm));
  }

  if (auto checked = plan::readLegOptions(options.columns);
      const auto* problem = std::get_if<std::string>(&checked)) {
    return plan::usageError(app, *problem);
  }
  if (route != 0) options.choice.route = route;
  if (track != 0) options.choice.track = track;
  options.path = greatCircle ? nav::LegPath::greatCircle : nav::LegPath::rhumbLine;
  return options;
}

}  // namespace vantorel::legs
