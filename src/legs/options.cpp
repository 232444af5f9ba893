#include "legs/options.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <string_view>
#include <vector>

#include "legs/option_texts.hpp"
#include "table/csv.hpp"
#include "table/values.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"

namespace vantorel::legs {
namespace {

// A phase's "TAS/VS/FUEL" ("75kt/700/10.5", the fuel flow optional), or
// why it is not one.
table::Parsed<flight::PhaseOption> parsePhase(std::string_view given) {
  std::vector<std::string_view> parts;
  std::string_view rest = given;
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
    parts.push_back(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
  }
  parts.push_back(rest);
  if (parts.size() < 2 || parts.size() > 3) {
    return {std::nullopt, "is not TAS/VS/FUEL, such as 75kt/700/10.5"};
  }
  const table::Parsed<table::Speed> tas = table::parseSpeed(parts[0]);
  if (!tas.value) return {std::nullopt, ": its TAS " + tas.problem};
  if (!(tas.value->value > 0)) return {std::nullopt, ": its TAS is not above 0"};
  const table::Parsed<float> rate = table::parseNumber(parts[1]);
  if (!rate.value) return {std::nullopt, ": its vertical speed " + rate.problem};
  if (!(*rate.value > 0)) return {std::nullopt, ": its vertical speed is not above 0"};
  flight::PhaseOption phase{*tas.value, *rate.value, std::nullopt};
  if (parts.size() == 3) {
    const table::Parsed<float> fuel = table::parseNumber(parts[2]);
    if (!fuel.value) return {std::nullopt, ": its fuel flow " + fuel.problem};
    if (!(*fuel.value > 0)) return {std::nullopt, ": its fuel flow is not above 0"};
    phase.fuelPerHour = fuel.value;
  }
  return {phase, {}};
}

// Two field elevations in feet, "DEP/ARR" ("302/801").
table::Parsed<std::pair<float, float>> parseElevations(std::string_view given) {
  const std::size_t slash = given.find('/');
  constexpr const char* kNot = "is not DEP/ARR, such as 302/801";
  if (slash == std::string::npos) return {std::nullopt, kNot};
  const table::Parsed<float> departure = table::parseNumber(given.substr(0, slash));
  const table::Parsed<float> arrival = table::parseNumber(given.substr(slash + 1));
  if (!departure.value || !arrival.value) return {std::nullopt, kNot};
  return {std::pair{*departure.value, *arrival.value}, {}};
}

// One value for both ends or two, "DEP/ARR", each read by `one`.
template <typename T, typename Read>
table::Parsed<std::pair<T, T>> parseEnds(std::string_view given, Read one) {
  const std::size_t slash = given.find('/');
  if (slash == std::string_view::npos) {
    table::Parsed<T> both = one(given);
    if (!both.value) return {std::nullopt, std::move(both.problem)};
    return {std::pair{*both.value, *both.value}, {}};
  }
  // Which of the two is wrong: "--oat "31/x": "x" is not ...".
  const auto part = [&](std::string_view text) {
    table::Parsed<T> read = one(text);
    if (!read.value) read.problem = ": " + text::quoted(text) + " " + read.problem;
    return read;
  };
  const table::Parsed<T> departure = part(given.substr(0, slash));
  if (!departure.value) return {std::nullopt, departure.problem};
  const table::Parsed<T> arrival = part(given.substr(slash + 1));
  if (!arrival.value) return {std::nullopt, arrival.problem};
  return {std::pair{*departure.value, *arrival.value}, {}};
}

// A field's temperature in degrees C, "30" or "-2.5".
table::Parsed<float> parseCelsius(std::string_view given) {
  const table::Parsed<float> celsius = table::parseNumber(given);
  if (!celsius.value || !(*celsius.value >= -90 && *celsius.value <= 60)) {
    return {std::nullopt, "is not a temperature of -90 to 60 C"};
  }
  return celsius;
}

// An altimeter setting: hectopascals, "1013.25", or inches of mercury,
// "29.92inHg" (the unit in any case).
table::Parsed<flight::Qnh> parseQnh(std::string_view given) {
  constexpr std::string_view kInches = "INHG";
  std::string_view number = text::trimmed(given);
  const bool inches = number.size() > kInches.size() && text::upperCase(number).ends_with(kInches);
  if (inches) number = text::trimmed(number.substr(0, number.size() - kInches.size()));
  const table::Parsed<float> value = table::parseNumber(number);
  const bool fits = value.value && (inches ? *value.value >= 25 && *value.value <= 33
                                           : *value.value >= 850 && *value.value <= 1100);
  if (!fits) {
    return {std::nullopt,
            "is not an altimeter setting of 850 to 1100 hPa or 25 to 33 inHg (29.92inHg)"};
  }
  // 1 inHg is 33.8639 hPa (25.4 mm of mercury at 0 C, standard gravity).
  constexpr double kHectopascalsPerInch = 33.8638866667;
  const double shown = static_cast<double>(*value.value);
  return {
      flight::Qnh{inches ? shown * kHectopascalsPerInch : shown,
                  std::string(text::shortest(*value.value).view()) + (inches ? " inHg" : " hPa")},
      {}};
}

table::Parsed<std::pair<float, float>> parseTemperatures(std::string_view given) {
  return parseEnds<float>(given, parseCelsius);
}
table::Parsed<std::pair<flight::Qnh, flight::Qnh>> parseSettings(std::string_view given) {
  return parseEnds<flight::Qnh>(given, parseQnh);
}

// A cruise altitude in feet and the changes of level after it:
// "4500,BRAVO:6500,ECHO:4500".
struct AltitudePlan {
  float cruise;
  std::vector<flight::LevelStep> steps;
  bool flightLevel = false;  // the cruise given as a flight level, FL095
};
table::Parsed<AltitudePlan> parseAltitudePlan(std::string_view given) {
  const std::size_t comma = given.find(',');
  std::string_view first = text::trimmed(given.substr(0, comma));
  const bool level =
      first.size() > 2 && text::upperCase(first[0]) == 'F' && text::upperCase(first[1]) == 'L';
  if (level) first.remove_prefix(2);
  table::Parsed<float> cruise = table::parseNumber(first);
  if (!cruise.value) return {std::nullopt, cruise.problem};
  if (!std::isfinite(*cruise.value)) return {std::nullopt, "is out of range"};
  if (level) *cruise.value *= 100;
  AltitudePlan altitudes{*cruise.value, {}, level};
  std::string_view rest = comma == std::string_view::npos ? "" : given.substr(comma + 1);
  while (comma != std::string_view::npos) {
    const std::size_t end = rest.find(',');
    const std::string_view step = rest.substr(0, end);
    const std::size_t colon = step.rfind(':');
    const std::string_view name =
        colon == std::string_view::npos ? std::string_view() : text::trimmed(step.substr(0, colon));
    const table::Parsed<float> feet = colon == std::string_view::npos
                                          ? table::Parsed<float>{}
                                          : table::parseNumber(step.substr(colon + 1));
    if (name.empty() || !feet.value || !std::isfinite(*feet.value)) {
      return {std::nullopt, ": " + text::quoted(step) +
                                " is not a change of level such as BRAVO:6500 (WAYPOINT:FEET)"};
    }
    altitudes.steps.push_back({std::string(name), *feet.value});
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {altitudes, {}};
}

}  // namespace

namespace {

// What the command line gives as text, before it is read as values.
struct GivenTexts {
  std::size_t route = 0, track = 0;
  bool greatCircle = false;
  std::string unit = "nm";
  std::string routeText, altitude, cas, climb, descent, elevations, oat, qnh, exportName, corridor,
      rules, transition, alternateAltitude;
};

// The options of the leg table, which a plan written out has no use for.
constexpr const char* kTableOptions[] = {
    "--great-circle", "--units",   "--tas",        "--wind-from", "--wind-to",  "--var",
    "--fuel-rate",    "--time",    "--depart",     "--winds",     "--cas",      "--aircraft",
    "--climb",        "--descent", "--elevations", "--terrain",   "--corridor", "--airspace",
    "--rules",        "--oat",     "--qnh"};

// The program's description on its help screen.
constexpr const char* kDescription =
    "Writes the leg table of a route for vantorel-navlog: the true course and distance of "
    "each leg on the WGS84 ellipsoid, with the columns the options give. The route is a "
    "GPX file, a Garmin flight plan (.fpl), a simulator's plan (.pln, .fms, .lnmpln) or a "
    "CSV table of waypoints, or typed with --route-text; --export writes it as a plan. See "
    "vantorel-legs(1).";

// Tells `app` every option, where each one's text goes, and which exclude
// which.
void declareOptions(CLI::App& app, Options& options, GivenTexts& given) {
  const auto text = [](std::string_view name) consteval->const cli::OptionText& {
    return cli::optionText(kOptionTexts, name);
  };
  cli::addHelpAndVersion(app, text("--help"), text("--version"), VANTOREL_VERSION);
  const auto fileOption = cli::addOption(app, text("FILE"), options.file);
  cli::addOption(app, text("--route-text"), given.routeText)->excludes(fileOption);
  cli::addOption(app, text("--navdata"), options.navdataFolder)->envname("VANTOREL_NAVDATA");
  cli::addOption(app, text("--allow-long-legs"), options.allowLongLegs);
  const auto routeOption = cli::addOption(app, text("--route"), given.route)
                               ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}));
  cli::addOption(app, text("--track"), given.track)
      ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}))
      ->excludes(routeOption);
  cli::addOption(app, text("--great-circle"), given.greatCircle);
  cli::addOption(app, text("--units"), given.unit)
      ->transform(CLI::IsMember({"nm", "km", "sm"}, CLI::ignore_case));
  cli::addLegOptions(app, cli::legOptionDefinitions(kOptionTexts), options.columns);
  cli::addOption(app, text("--altitude"), given.altitude);
  cli::addOption(app, text("--time"), options.timeText);
  cli::addOption(app, text("--depart"), options.departText)->excludes("--time");
  const auto winds = cli::addOption(app, text("--winds"), options.windsFile);
  winds->excludes("--wind-from")->excludes("--wind-to");
  cli::addOption(app, text("--offline"), options.gfs.offline)->needs(winds);
  cli::addOption(app, text("--cas"), given.cas)->needs(winds)->excludes("--tas");
  cli::addOption(app, text("--aircraft"), options.aircraftFile);
  cli::addOption(app, text("--climb"), given.climb);
  cli::addOption(app, text("--descent"), given.descent);
  cli::addOption(app, text("--elevations"), given.elevations);
  cli::addOption(app, text("--oat"), given.oat);
  cli::addOption(app, text("--qnh"), given.qnh);
  cli::addOption(app, text("--alternate"), options.alternates);
  cli::addOption(app, text("--alternate-altitude"), given.alternateAltitude);
  const auto terrainOption = cli::addOption(app, text("--terrain"), options.terrainFolder);
  cli::addOption(app, text("--corridor"), given.corridor)->needs(terrainOption);
  cli::addOption(app, text("--airspace"), options.airspaceFile);
  cli::addOption(app, text("--rules"), given.rules)
      ->transform(CLI::IsMember({"vfr", "ifr"}, CLI::ignore_case));
  cli::addOption(app, text("--export"), given.exportName)
      ->transform(CLI::IsMember({"gpx", "fpl", "pln", "fms", "lnmpln", "icao"}, CLI::ignore_case));
  cli::addOption(app, text("--transition"), given.transition);
  cli::addOption(app, text("--output"), options.output);
}

// An option given for what the command line does not ask: why, or none.
std::optional<std::string> misplaced(const Options& options) {
  const bool profile = options.climb || options.descent || !options.aircraftFile.empty();
  if (!options.steps.empty() && !profile && !options.exportFormat && !options.exportIcao) {
    return "--altitude's changes of level are for --climb, --descent, --aircraft and --export";
  }
  if (!options.worldMagneticModel && options.windsFile.empty() && options.time) {
    return "--time is for --winds and --var wmm";
  }
  if (!options.worldMagneticModel && options.windsFile.empty() && !profile &&
      !options.exportFormat && !options.exportIcao && options.terrainFolder.empty() &&
      options.airspaceFile.empty() && !options.rules && options.altitudeFeet) {
    return "--altitude is for --winds, --var wmm, --climb, --descent, --aircraft, --terrain, "
           "--airspace, --rules and --export";
  }
  const bool fieldAir = options.oat || !options.windsFile.empty();
  if (options.elevations && !profile && !fieldAir) {
    return "--elevations is for --climb, --descent, --aircraft, --oat and --winds";
  }
  if (options.qnhGiven && !fieldAir) return "--qnh is for --oat and --winds";
  return std::nullopt;
}

// --export and what goes with it, --rules and --route-text; or the
// first problem.
std::optional<std::string> readExport(const CLI::App& app, const GivenTexts& given,
                                      Options& options) {
  if (app.count("--export") != 0) {
    options.exportFormat = route::planFormatNamed(given.exportName);
    options.exportIcao = !options.exportFormat;
  }
  if (options.exportFormat) {
    for (const char* tableOption : kTableOptions) {
      if (app.count(tableOption) != 0) return std::string(tableOption) + " excludes --export";
    }
  }
  if (!given.transition.empty()) {
    const auto feet = text::finiteNumber(given.transition);
    if (!options.exportIcao) return "--transition is for --export icao";
    if (!feet || *feet < 0 || *feet > 60000) {
      return "--transition: " + text::quoted(given.transition) +
             " is not an altitude of 0 to 60,000 ft";
    }
    options.transitionFeet = *feet;
  }
  if (!given.rules.empty()) {
    options.rules = given.rules == "vfr" ? nav::FlightRules::vfr : nav::FlightRules::ifr;
  }
  if (app.count("--route-text") != 0) {
    if (given.route != 0 || given.track != 0) {
      return "--route and --track choose among a GPX file's routes, not --route-text's";
    }
    options.routeText = given.routeText;
  }
  return std::nullopt;
}

// The aircraft's phases, the fields' air, the variation, the altitudes and
// the times, their problems kept in `read`; or, at once, a problem of
// --alternate-altitude's.
std::optional<std::string> readFlight(const GivenTexts& given, Options& options,
                                      cli::OptionReader& read) {
  options.climb = read.value(given.climb, "--climb", parsePhase);
  options.descent = read.value(given.descent, "--descent", parsePhase);
  options.elevations = read.value(given.elevations, "--elevations", parseElevations);
  options.oat = read.value(given.oat, "--oat", parseTemperatures);
  if (const auto qnh = read.value(given.qnh, "--qnh", parseSettings)) {
    options.qnh = *qnh;
    options.qnhGiven = true;
  }
  if (table::headerName(options.columns.variation) == "wmm") {
    options.worldMagneticModel = true;
    options.columns.variation.clear();
  }
  if (const auto altitudes =
          read.value(given.alternateAltitude, "--alternate-altitude", parseAltitudePlan)) {
    if (!altitudes->steps.empty()) {
      return "--alternate-altitude " + text::quoted(given.alternateAltitude) +
             " is one altitude, such as 4500 or FL065";
    }
    if (options.alternates.empty()) return "--alternate-altitude is for --alternate";
    options.alternateAltitudeFeet = altitudes->cruise;
  }
  if (const auto altitudes = read.value(given.altitude, "--altitude", parseAltitudePlan)) {
    options.altitudeFeet = altitudes->cruise;
    options.steps = altitudes->steps;
    options.flightLevel = altitudes->flightLevel;
  }
  options.time = read.value(options.timeText, "--time", table::parseInstant);
  options.departure = read.value(options.departText, "--depart", table::parseInstant);
  return std::nullopt;
}

// --winds gfs's settings; or --offline without it.
std::optional<std::string> readForecastSource(Options& options) {
  if (options.windsFile == flight::kGfsWinds) {
    options.gfs.baseUrl = flight::gfsBaseUrl();
    options.gfs.cacheFolder = flight::gfsCacheFolder();
    options.gfs.userAgent = std::string("vantorel-legs/") + VANTOREL_VERSION;
    options.nowMinute = table::nowMinute();
    // Without --time or --depart, the forecast for now.
    if (!options.time && !options.departure) {
      options.time = table::instantAt(options.nowMinute);
    }
  } else if (options.gfs.offline) {
    return "--offline is for --winds gfs";
  }
  return std::nullopt;
}

// --corridor's half width; or why it is not one.
std::optional<std::string> readCorridor(const GivenTexts& given, Options& options) {
  if (given.corridor.empty()) return std::nullopt;
  const auto nm = text::finiteNumber(given.corridor);
  if (!nm || *nm < 0.1 || *nm > 50) {
    return "--corridor: " + text::quoted(given.corridor) + " is not a half width of 0.1 to 50 nm";
  }
  options.corridorNm = *nm;
  return std::nullopt;
}

// The distances' unit, --cas and the legs' own values, and the route's
// choice and path; or the first problem.
std::optional<std::string> readLegValues(const GivenTexts& given, Options& options,
                                         cli::OptionReader& read) {
  options.unit = table::distanceUnitOf(given.unit).value_or(table::DistanceUnit::nm);
  const std::optional<table::Speed> casSpeed = read.speed(given.cas, "--cas");
  if (read.problem()) return read.problem();
  if (casSpeed) {
    // In knots, as the compressible-flow relations take it; without a unit,
    // in the distances' unit per hour, as --tas.
    options.casKnots = static_cast<double>(table::convertSpeed(
        casSpeed->value,
        casSpeed->unit == table::SpeedUnit::none ? table::speedPer(options.unit) : casSpeed->unit,
        table::DistanceUnit::nm));
  }
  read.legOverrides(options.columns);
  if (read.problem()) return read.problem();
  if (given.route != 0) options.choice.route = given.route;
  if (given.track != 0) options.choice.track = given.track;
  options.path = given.greatCircle ? nav::LegPath::greatCircle : nav::LegPath::rhumbLine;
  return std::nullopt;
}

// Reads the given texts into `options`' values; or the first problem.
std::optional<std::string> readValues(const CLI::App& app, const GivenTexts& given,
                                      Options& options) {
  if (auto problem = readExport(app, given, options)) return problem;
  cli::OptionReader read;
  if (auto problem = readFlight(given, options, read)) return problem;
  if (auto problem = readForecastSource(options)) return problem;
  if (read.problem()) return read.problem();
  if (auto problem = readCorridor(given, options)) return problem;
  if (auto problem = misplaced(options)) return problem;
  return readLegValues(given, options, read);
}

}  // namespace

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{kDescription, "vantorel-legs"};
  Options options;
  GivenTexts given;
  declareOptions(app, options, given);
  if (auto exit = cli::parseCommandLine(app, kOptionTexts, argc, argv)) return *exit;
  if (auto problem = readValues(app, given, options)) return cli::usageError(app, *problem);
  return options;
}

}  // namespace vantorel::legs
