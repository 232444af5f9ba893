#include "legs/options.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <string_view>
#include <vector>

#include "legs/option_texts.hpp"
#include "plan/csv.hpp"
#include "plan/values.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"

namespace vantorel::legs {
namespace {

// A phase's "TAS/VS/FUEL" ("75kt/700/10.5", the fuel flow optional), or
// why it is not one.
plan::Parsed<flight::PhaseOption> parsePhase(std::string_view given) {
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
  const plan::Parsed<plan::Speed> tas = plan::parseSpeed(parts[0]);
  if (!tas.value) return {std::nullopt, ": its TAS " + tas.problem};
  if (!(tas.value->value > 0)) return {std::nullopt, ": its TAS is not above 0"};
  const plan::Parsed<float> rate = plan::parseNumber(parts[1]);
  if (!rate.value) return {std::nullopt, ": its vertical speed " + rate.problem};
  if (!(*rate.value > 0)) return {std::nullopt, ": its vertical speed is not above 0"};
  flight::PhaseOption phase{*tas.value, *rate.value, std::nullopt};
  if (parts.size() == 3) {
    const plan::Parsed<float> fuel = plan::parseNumber(parts[2]);
    if (!fuel.value) return {std::nullopt, ": its fuel flow " + fuel.problem};
    if (!(*fuel.value > 0)) return {std::nullopt, ": its fuel flow is not above 0"};
    phase.fuelPerHour = fuel.value;
  }
  return {phase, {}};
}

// Two field elevations in feet, "DEP/ARR" ("302/801").
plan::Parsed<std::pair<float, float>> parseElevations(std::string_view given) {
  const std::size_t slash = given.find('/');
  constexpr const char* kNot = "is not DEP/ARR, such as 302/801";
  if (slash == std::string::npos) return {std::nullopt, kNot};
  const plan::Parsed<float> departure = plan::parseNumber(given.substr(0, slash));
  const plan::Parsed<float> arrival = plan::parseNumber(given.substr(slash + 1));
  if (!departure.value || !arrival.value) return {std::nullopt, kNot};
  return {std::pair{*departure.value, *arrival.value}, {}};
}

// A cruise altitude in feet and the changes of level after it:
// "4500,BRAVO:6500,ECHO:4500".
struct AltitudePlan {
  float cruise;
  std::vector<flight::LevelStep> steps;
};
plan::Parsed<AltitudePlan> parseAltitudePlan(std::string_view given) {
  const std::size_t comma = given.find(',');
  const plan::Parsed<float> cruise = plan::parseNumber(given.substr(0, comma));
  if (!cruise.value) return {std::nullopt, cruise.problem};
  if (!std::isfinite(*cruise.value)) return {std::nullopt, "is out of range"};
  AltitudePlan altitudes{*cruise.value, {}};
  std::string_view rest = comma == std::string_view::npos ? "" : given.substr(comma + 1);
  while (comma != std::string_view::npos) {
    const std::size_t end = rest.find(',');
    const std::string_view step = rest.substr(0, end);
    const std::size_t colon = step.rfind(':');
    const std::string_view name =
        colon == std::string_view::npos ? std::string_view() : text::trimmed(step.substr(0, colon));
    const plan::Parsed<float> feet = colon == std::string_view::npos
                                         ? plan::Parsed<float>{}
                                         : plan::parseNumber(step.substr(colon + 1));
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
  std::string routeText, altitude, cas, climb, descent, elevations, exportName;
};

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
  const auto text = [](std::string_view name) consteval->const plan::OptionText& {
    return plan::optionText(kOptionTexts, name);
  };
  plan::addHelpAndVersion(app, text("--help"), text("--version"), VANTOREL_VERSION);
  const auto fileOption = plan::addOption(app, text("FILE"), options.file);
  plan::addOption(app, text("--route-text"), given.routeText)->excludes(fileOption);
  plan::addOption(app, text("--navdata"), options.navdataFolder)->envname("VANTOREL_NAVDATA");
  const auto routeOption = plan::addOption(app, text("--route"), given.route)
                               ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}));
  plan::addOption(app, text("--track"), given.track)
      ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}))
      ->excludes(routeOption);
  plan::addOption(app, text("--great-circle"), given.greatCircle);
  plan::addOption(app, text("--units"), given.unit)
      ->transform(CLI::IsMember({"nm", "km", "sm"}, CLI::ignore_case));
  plan::addLegOptions(app, plan::legOptionDefinitions(kOptionTexts), options.columns);
  plan::addOption(app, text("--altitude"), given.altitude);
  plan::addOption(app, text("--time"), options.timeText);
  plan::addOption(app, text("--depart"), options.departText)->excludes("--time");
  const auto winds = plan::addOption(app, text("--winds"), options.windsFile);
  winds->excludes("--wind-from")->excludes("--wind-to");
  plan::addOption(app, text("--cas"), given.cas)->needs(winds)->excludes("--tas");
  plan::addOption(app, text("--aircraft"), options.aircraftFile);
  plan::addOption(app, text("--climb"), given.climb);
  plan::addOption(app, text("--descent"), given.descent);
  plan::addOption(app, text("--elevations"), given.elevations);
  const auto exportOption =
      plan::addOption(app, text("--export"), given.exportName)
          ->transform(CLI::IsMember({"gpx", "fpl", "pln", "fms", "lnmpln"}, CLI::ignore_case));
  for (const char* tableOption : {"--great-circle", "--units", "--tas", "--wind-from", "--wind-to",
                                  "--var", "--fuel-rate", "--time", "--depart", "--winds", "--cas",
                                  "--aircraft", "--climb", "--descent", "--elevations"}) {
    exportOption->excludes(tableOption);
  }
  plan::addOption(app, text("--output"), options.output);
}

// An option given for what the command line does not ask: why, or none.
std::optional<std::string> misplaced(const Options& options) {
  const bool profile = options.climb || options.descent || !options.aircraftFile.empty();
  if (!options.steps.empty() && !profile) {
    return "--altitude's changes of level are for --climb, --descent and --aircraft";
  }
  if (!options.worldMagneticModel && options.windsFile.empty() && options.time) {
    return "--time is for --winds and --var wmm";
  }
  if (!options.worldMagneticModel && options.windsFile.empty() && !profile &&
      !options.exportFormat && options.altitudeFeet) {
    return "--altitude is for --winds, --var wmm, --climb, --descent, --aircraft and --export";
  }
  if (options.elevations && !profile) {
    return "--elevations is for --climb, --descent and --aircraft";
  }
  return std::nullopt;
}

// Reads the given texts into `options`' values; or the first problem.
std::optional<std::string> readValues(const CLI::App& app, const GivenTexts& given,
                                      Options& options) {
  if (app.count("--export") != 0) options.exportFormat = route::planFormatNamed(given.exportName);
  if (app.count("--route-text") != 0) {
    if (given.route != 0 || given.track != 0) {
      return "--route and --track choose among a GPX file's routes, not --route-text's";
    }
    options.routeText = given.routeText;
  }
  plan::OptionReader read;
  options.climb = read.value(given.climb, "--climb", parsePhase);
  options.descent = read.value(given.descent, "--descent", parsePhase);
  options.elevations = read.value(given.elevations, "--elevations", parseElevations);
  if (plan::headerName(options.columns.variation) == "wmm") {
    options.worldMagneticModel = true;
    options.columns.variation.clear();
  }
  if (const auto altitudes = read.value(given.altitude, "--altitude", parseAltitudePlan)) {
    options.altitudeFeet = altitudes->cruise;
    options.steps = altitudes->steps;
  }
  options.time = read.value(options.timeText, "--time", plan::parseInstant);
  options.departure = read.value(options.departText, "--depart", plan::parseInstant);
  if (read.problem()) return read.problem();
  if (auto problem = misplaced(options)) return problem;
  options.unit = plan::distanceUnitOf(given.unit).value_or(plan::DistanceUnit::nm);
  const std::optional<plan::Speed> casSpeed = read.speed(given.cas, "--cas");
  if (read.problem()) return read.problem();
  if (casSpeed) {
    // In knots, as the compressible-flow relations take it; without a unit,
    // in the distances' unit per hour, as --tas.
    options.casKnots = static_cast<double>(plan::convertSpeed(
        casSpeed->value,
        casSpeed->unit == plan::SpeedUnit::none ? plan::speedPer(options.unit) : casSpeed->unit,
        plan::DistanceUnit::nm));
  }
  read.legOverrides(options.columns);
  if (read.problem()) return read.problem();
  if (given.route != 0) options.choice.route = given.route;
  if (given.track != 0) options.choice.track = given.track;
  options.path = given.greatCircle ? nav::LegPath::greatCircle : nav::LegPath::rhumbLine;
  return std::nullopt;
}

}  // namespace

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{kDescription, "vantorel-legs"};
  Options options;
  GivenTexts given;
  declareOptions(app, options, given);
  if (auto exit = plan::parseCommandLine(app, kOptionTexts, argc, argv)) return *exit;
  if (auto problem = readValues(app, given, options)) return plan::usageError(app, *problem);
  return options;
}

}  // namespace vantorel::legs
