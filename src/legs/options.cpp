/*
 * Turns the command line into Options, or into a CommandExit that ends the program. declareOptions
 * first tells CLI11 where each option's text goes; readValues then turns the texts gathered in
 * GivenTexts into values, with the small parsers at the top. Its steps run in a fixed order,
 * because misplaced judges what readExport and readFlight have set, and readLegValues relies on
 * readFlight having taken the word wmm out of the columns. Problems travel back as text::Result
 * messages, and parseOptions makes a usage error of the one it receives.
 */
#include "legs/options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "flight/cache_folder.hpp"
#include "flight/fetched_navdata.hpp"
#include "legs/option_texts.hpp"
#include "table/csv.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "values/from_text.hpp"

namespace vantorel::legs {
namespace {

// A phase's "TAS/VS/FUEL" ("75kt/700/10.5", the fuel flow optional), or
// why it is not one.
text::Result<flight::PhaseOption> parsePhase(std::string_view given) {
  // The parts are views into `given`. Empty ones are kept, so "75kt/" counts as two parts and gets
  // past the count below, to be judged as a vertical speed.
  std::vector<std::string_view> parts;
  std::string_view rest = given;
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
    parts.push_back(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
  }
  parts.push_back(rest);
  if (parts.size() < 2 || parts.size() > 3) {
    // The messages are worded to follow the option and its quoted text: one about the whole text
    // goes straight on with "is not", one about a part starts with a colon.
    return text::Failure{"is not TAS/VS/FUEL, such as 75kt/700/10.5"};
  }
  const text::Result<values::Speed> tas = values::parseSpeed(parts[0]);
  if (!tas) return text::Failure{": its TAS " + tas.error().message};
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too; the vertical speed and fuel flow are tested the same way.
  if (!(tas->value > 0)) return text::Failure{": its TAS is not above 0"};
  const text::Result<float> rate = values::parseNumber(parts[1]);
  if (!rate) return text::Failure{": its vertical speed " + rate.error().message};
  if (!(*rate > 0)) return text::Failure{": its vertical speed is not above 0"};
  flight::PhaseOption phase{*tas, *rate, std::nullopt};
  if (parts.size() == 3) {
    const text::Result<float> fuel = values::parseNumber(parts[2]);
    if (!fuel) return text::Failure{": its fuel flow " + fuel.error().message};
    if (!(*fuel > 0)) return text::Failure{": its fuel flow is not above 0"};
    phase.fuelPerHour = *fuel;
  }
  return phase;
}

// Two field elevations in feet, "DEP/ARR" ("302/801").
text::Result<std::pair<float, float>> parseElevations(std::string_view given) {
  const std::size_t slash = given.find('/');
  constexpr const char* kNot = "is not DEP/ARR, such as 302/801";
  if (slash == std::string::npos) return text::Failure{kNot};
  const text::Result<float> departure = values::parseNumber(given.substr(0, slash));
  const text::Result<float> arrival = values::parseNumber(given.substr(slash + 1));
  // Both elevations must be given, unlike the pairs parseEnds reads, where one value serves for
  // both ends.
  if (!departure || !arrival) return text::Failure{kNot};
  return std::pair{*departure, *arrival};
}

// One value for both ends or two, "DEP/ARR", each read by `one`.
template <typename T, typename Read>
text::Result<std::pair<T, T>> parseEnds(std::string_view given, Read one) {
  // T is what `one` reads, a float or a Qnh here. "30" gives {30, 30} and "31/28" gives {31, 28}.
  const std::size_t slash = given.find('/');
  if (slash == std::string_view::npos) {
    text::Result<T> both = one(given);
    // With a single value the option's quoted text is already the faulty one, so the message goes
    // on without quoting it again.
    if (!both) return text::Failure{std::move(both.error().message)};
    return std::pair{*both, *both};
  }
  // Which of the two is wrong: "--oat "31/x": "x" is not ...".
  const auto part = [&](std::string_view text) {
    text::Result<T> read = one(text);
    if (!read)
      return text::Result<T>(text::Failure{": " + text::quoted(text) + " " + read.error().message});
    return read;
  };
  const text::Result<T> departure = part(given.substr(0, slash));
  // The departure is checked before the arrival is read, so when both are wrong the departure is
  // the one named.
  if (!departure) return text::Failure{departure.error().message};
  const text::Result<T> arrival = part(given.substr(slash + 1));
  if (!arrival) return text::Failure{arrival.error().message};
  return std::pair{*departure, *arrival};
}

// A field's temperature in degrees C, "30" or "-2.5".
text::Result<float> parseCelsius(std::string_view given) {
  const text::Result<float> celsius = values::parseNumber(given);
  // The negated range also refuses NaN. parseNumber's own message is dropped for one that states
  // the limits, which are themselves allowed.
  if (!celsius || !(*celsius >= -90 && *celsius <= 60)) {
    return text::Failure{"is not a temperature of -90 to 60 C"};
  }
  return celsius;
}

// An altimeter setting: hectopascals, "1013.25", or inches of mercury,
// "29.92inHg" (the unit in any case).
text::Result<flight::Qnh> parseQnh(std::string_view given) {
  constexpr std::string_view kInches = "INHG";
  std::string_view number = text::trimmed(given);
  // The text must be longer than the unit, so a bare "inHg" is not taken as inches with an empty
  // number. Only the copy compared is upper case; `number` stays a view of what was given.
  const bool inches = number.size() > kInches.size() && text::upperCase(number).ends_with(kInches);
  if (inches) number = text::trimmed(number.substr(0, number.size() - kInches.size()));
  const text::Result<float> value = values::parseNumber(number);
  // Each unit has its own range, and the two do not overlap, so a forgotten unit is caught:
  // "29.92" alone is read as hectopascals and refused, not taken for a very low pressure.
  const bool fits =
      value && (inches ? *value >= 25 && *value <= 33 : *value >= 850 && *value <= 1100);
  if (!fits) {
    return text::Failure{
        "is not an altimeter setting of 850 to 1100 hPa or 25 to 33 inHg (29.92inHg)"};
  }
  // 1 inHg is 33.8639 hPa (25.4 mm of mercury at 0 C, standard gravity).
  constexpr double kHectopascalsPerInch = 33.8638866667;
  const double shown = static_cast<double>(*value);
  // The value is kept in hectopascals, "29.92inHg" becoming about 1013.21, while the text keeps
  // the unit given, "29.92 inHg". That text is made from the float, since the double widened from
  // it would show stray digits such as 29.920000076.
  return flight::Qnh{inches ? shown * kHectopascalsPerInch : shown,
                     std::string(text::shortest(*value).view()) + (inches ? " inHg" : " hPa")};
}

text::Result<std::pair<float, float>> parseTemperatures(std::string_view given) {
  return parseEnds<float>(given, parseCelsius);
}
text::Result<std::pair<flight::Qnh, flight::Qnh>> parseSettings(std::string_view given) {
  return parseEnds<flight::Qnh>(given, parseQnh);
}

// A cruise altitude in feet and the changes of level after it:
// "4500,BRAVO:6500,ECHO:4500".
struct AltitudePlan {
  // In feet even when given as a flight level: FL095 is stored as 9500, with flightLevel set.
  float cruise;
  std::vector<flight::LevelStep> steps;
  bool flightLevel = false;  // the cruise given as a flight level, FL095
};
text::Result<AltitudePlan> parseAltitudePlan(std::string_view given) {
  // Without a comma this is npos, and substr then takes the whole text as the cruise altitude.
  const std::size_t comma = given.find(',');
  std::string_view first = text::trimmed(given.substr(0, comma));
  // More than two characters are required so that "FL" with no digits is not treated as a level.
  const bool level =
      first.size() > 2 && text::upperCase(first[0]) == 'F' && text::upperCase(first[1]) == 'L';
  if (level) first.remove_prefix(2);
  text::Result<float> cruise = values::parseNumber(first);
  if (!cruise) return text::Failure{cruise.error().message};
  if (!std::isfinite(*cruise)) return text::Failure{"is out of range"};
  if (level) *cruise *= 100;
  AltitudePlan altitudes{*cruise, {}, level};
  std::string_view rest = comma == std::string_view::npos ? "" : given.substr(comma + 1);
  // `comma` does not change in the loop: the condition skips the loop when there are no steps, and
  // the break below ends it. A trailing comma, as in "4500,", leaves an empty step, which is
  // refused.
  while (comma != std::string_view::npos) {
    const std::size_t end = rest.find(',');
    const std::string_view step = rest.substr(0, end);
    // The last colon divides the step, so a waypoint's name may hold colons itself: "A:B:6500" is
    // the waypoint A:B at 6500.
    const std::size_t colon = step.rfind(':');
    const std::string_view name =
        colon == std::string_view::npos ? std::string_view() : text::trimmed(step.substr(0, colon));
    // A step without a colon gets a failed result with no message, so the one test below covers a
    // missing colon, an empty name and a bad number alike.
    const text::Result<float> feet = colon == std::string_view::npos
                                         ? text::Result<float>(text::Failure{})
                                         : values::parseNumber(step.substr(colon + 1));
    if (name.empty() || !feet || !std::isfinite(*feet)) {
      return text::Failure{": " + text::quoted(step) +
                           " is not a change of level such as BRAVO:6500 (WAYPOINT:FEET)"};
    }
    altitudes.steps.push_back({std::string(name), *feet});
    // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing and
    // read the last step again without end.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return altitudes;
}

}  // namespace

namespace {

// What the command line gives as text, before it is read as values.
struct GivenTexts {
  // 0 stands for not given; the range check in declareOptions starts at 1, so it cannot be typed.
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
  // consteval makes each lookup in kOptionTexts happen while compiling, so `name` has to be a
  // constant.
  const auto text = [](std::string_view name) consteval->const cli::OptionText& {
    return cli::optionText(kOptionTexts, name);
  };
  cli::addHelpAndVersion(app, text("--help"), text("--version"));
  const auto fileOption = cli::addOption(app, text("FILE"), options.file);
  cli::addOption(app, text("--route-text"), given.routeText)->excludes(fileOption);
  cli::addOption(app, text("--navdata"), options.navdataFolders);
  cli::addOption(app, text("--allow-long-legs"), options.allowLongLegs);
  const auto routeOption = cli::addOption(app, text("--route"), given.route)
                               ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}));
  cli::addOption(app, text("--track"), given.track)
      ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}))
      ->excludes(routeOption);
  cli::addOption(app, text("--great-circle"), given.greatCircle);
  // transform replaces the text with the listed spelling, so "KM" arrives as "km" and later code
  // can compare exactly. --rules and --export rely on the same.
  cli::addOption(app, text("--units"), given.unit)
      ->transform(CLI::IsMember({"nm", "km", "sm"}, CLI::ignore_case));
  cli::addLegOptions(app, cli::legOptionDefinitions(kOptionTexts), options.columns);
  cli::addOption(app, text("--altitude"), given.altitude);
  cli::addOption(app, text("--time"), options.timeText);
  // excludes with a name looks the option up at once and throws if it is not declared yet, so
  // --time has to be declared above this line.
  cli::addOption(app, text("--depart"), options.departText)->excludes("--time");
  const auto winds = cli::addOption(app, text("--winds"), options.windsFile);
  // --wind-from and --wind-to, and --tas for --cas below, are named here as strings, so
  // addLegOptions must already have declared them.
  winds->excludes("--wind-from")->excludes("--wind-to");
  // One flag serves both kinds of download: it is stored with the GFS settings, and
  // readNavdataSource copies it to those of OurAirports.
  cli::addOption(app, text("--offline"), options.gfs.offline);
  cli::addOption(app, text("--refresh"), options.ourAirports.refresh);
  // A calibrated airspeed becomes a TAS through the air temperature, which the forecast supplies;
  // hence the need for --winds.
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
  cli::addOption(app, text("--airspace"), options.airspaces);
  cli::addOption(app, text("--rules"), given.rules)
      ->transform(CLI::IsMember({"vfr", "ifr"}, CLI::ignore_case));
  cli::addOption(app, text("--export"), given.exportName)
      ->transform(CLI::IsMember({"gpx", "fpl", "pln", "fms", "lnmpln", "icao"}, CLI::ignore_case));
  cli::addOption(app, text("--transition"), given.transition);
  cli::addOption(app, text("--output"), options.output);
}

// An option given for what the command line does not ask: why, or none.
text::Result<void> misplaced(const Options& options) {
  const auto no = [](const char* why) { return text::Failure{why}; };
  // Whether a climb or descent is asked for, by its own option or through an aircraft file; the
  // tests below use this to decide what has a purpose.
  const bool profile = options.climb || options.descent || !options.aircraftFile.empty();
  if (!options.steps.empty() && !profile && !options.exportFormat && !options.exportIcao) {
    return no("--altitude's changes of level are for --climb, --descent, --aircraft and --export");
  }
  // The time readForecastSource fills in for --winds gfs cannot trip this test, as windsFile is
  // not empty then.
  if (!options.worldMagneticModel && options.windsFile.empty() && options.time) {
    return no("--time is for --winds and --var wmm");
  }
  if (!options.worldMagneticModel && options.windsFile.empty() && !profile &&
      !options.exportFormat && !options.exportIcao && options.terrainFolder.empty() &&
      options.airspaces.empty() && !options.rules && options.altitudeFeet) {
    return no(
        "--altitude is for --winds, --var wmm, --climb, --descent, --aircraft, --terrain, "
        "--airspace, --rules and --export");
  }
  // Whether something tells of the air at the fields: temperatures from --oat or a forecast. An
  // altimeter setting has a use only with one of these, and elevations with these or a climb or
  // descent.
  const bool fieldAir = options.oat || !options.windsFile.empty();
  if (options.elevations && !profile && !fieldAir) {
    return no("--elevations is for --climb, --descent, --aircraft, --oat and --winds");
  }
  if (options.qnhGiven && !fieldAir) return no("--qnh is for --oat and --winds");
  return {};
}

// --export and what goes with it, --rules and --route-text; or the
// first problem.
text::Result<void> readExport(const CLI::App& app, const GivenTexts& given, Options& options) {
  if (app.count("--export") != 0) {
    options.exportFormat = route::planFormatNamed(given.exportName);
    // A name that planFormatNamed has no format for is taken as the icao export. The list in
    // declareOptions has already refused unknown names, so a typing error does not end up here.
    options.exportIcao = !options.exportFormat;
  }
  // Only a plan format excludes the table's options; --export icao may stand beside them.
  if (options.exportFormat) {
    for (const char* tableOption : kTableOptions) {
      if (app.count(tableOption) != 0) {
        return text::Failure{std::string(tableOption) + " excludes --export"};
      }
    }
  }
  if (!given.transition.empty()) {
    const auto feet = text::finiteNumber(given.transition);
    // Tested before the number, so that --transition without --export icao is reported as
    // misplaced even when its value is also unreadable.
    if (!options.exportIcao) return text::Failure{"--transition is for --export icao"};
    if (!feet || *feet < 0 || *feet > 60000) {
      return text::Failure{"--transition: " + text::quoted(given.transition) +
                           " is not an altitude of 0 to 60,000 ft"};
    }
    options.transitionFeet = *feet;
  }
  if (!given.rules.empty()) {
    // declareOptions has already reduced the text to "vfr" or "ifr", so what is not the first is
    // the second.
    options.rules = given.rules == "vfr" ? nav::FlightRules::vfr : nav::FlightRules::ifr;
  }
  // Counted, not tested for empty text, so an empty --route-text still counts as given.
  if (app.count("--route-text") != 0) {
    if (given.route != 0 || given.track != 0) {
      return text::Failure{
          "--route and --track choose among a GPX file's routes, not --route-text's"};
    }
    options.routeText = given.routeText;
  }
  return {};
}

// How the program names itself to the servers it fetches from.
std::string userAgent() { return std::string("vantorel-legs/") + VANTOREL_VERSION; }

// Whether --navdata names OurAirports' files to fetch.
bool fetchesOurAirports(const Options& options) {
  return std::find(options.navdataFolders.begin(), options.navdataFolders.end(),
                   flight::kOurAirportsWord) != options.navdataFolders.end();
}

// --navdata ourairports's settings: where the files come from and go.
void readNavdataSource(Options& options) {
  // Leaves the settings untouched unless the ourairports word is among the folders, whether typed
  // or added from VANTOREL_NAVDATA.
  if (!fetchesOurAirports(options)) return;
  options.ourAirports.baseUrl = flight::ourAirportsBaseUrl();
  options.ourAirports.cacheFolder = flight::cacheFolder("ourairports");
  options.ourAirports.offline = options.gfs.offline;
  options.ourAirports.userAgent = userAgent();
}

// --winds gfs's settings; or --offline or --refresh without what they are
// for.
text::Result<void> readForecastSource(Options& options) {
  // windsFile holds either a file's name or this one word, which asks for a download instead.
  if (options.windsFile == flight::kGfsWinds) {
    options.gfs.baseUrl = flight::gfsBaseUrl();
    options.gfs.cacheFolder = flight::gfsCacheFolder();
    options.gfs.userAgent = userAgent();
    // Kept in the options, and the default time below is made from it, so both rest on one reading
    // of the clock.
    options.nowMinute = values::nowMinute();
    // Without --time or --depart, the forecast for now.
    if (!options.time && !options.departure) {
      options.time = values::instantAt(options.nowMinute);
    }
  }
  const bool fetchesNavdata = fetchesOurAirports(options);
  // --offline has a meaning if either source is fetched, so it is refused only when neither is;
  // --refresh concerns the navdata alone.
  if (options.gfs.offline && options.windsFile != flight::kGfsWinds && !fetchesNavdata) {
    return text::Failure{"--offline is for --winds gfs and --navdata ourairports"};
  }
  if (options.ourAirports.refresh && !fetchesNavdata) {
    return text::Failure{"--refresh is for --navdata ourairports"};
  }
  return {};
}

// The value of a read, empty when it failed.
template <typename T>
std::optional<T> valueOf(const text::Result<std::optional<T>>& read) {
  // A failed read and an option not given both come out empty here, so the caller must still
  // report the failure itself, as readFlight does at its end.
  return read ? *read : std::nullopt;
}

// The aircraft's phases, the fields' air, the variation, the altitudes and
// the times, and --winds gfs's settings; or the first problem: of
// --alternate-altitude's use, else --offline's, else the first value
// that cannot be read.
text::Result<void> readFlight(const GivenTexts& given, Options& options) {
  // These values are all read before any is judged. The results stay in named variables because
  // firstFailure looks at them once more at the end.
  const auto climb = cli::optionValue(given.climb, "--climb", parsePhase);
  const auto descent = cli::optionValue(given.descent, "--descent", parsePhase);
  const auto elevations = cli::optionValue(given.elevations, "--elevations", parseElevations);
  const auto oat = cli::optionValue(given.oat, "--oat", parseTemperatures);
  const auto qnh = cli::optionValue(given.qnh, "--qnh", parseSettings);
  const auto alternateAltitude =
      cli::optionValue(given.alternateAltitude, "--alternate-altitude", parseAltitudePlan);
  const auto altitude = cli::optionValue(given.altitude, "--altitude", parseAltitudePlan);
  const auto time = cli::optionValue(options.timeText, "--time", values::parseInstant);
  const auto departure = cli::optionValue(options.departText, "--depart", values::parseInstant);
  options.climb = valueOf(climb);
  options.descent = valueOf(descent);
  options.elevations = valueOf(elevations);
  options.oat = valueOf(oat);
  if (const auto settings = valueOf(qnh)) {
    options.qnh = *settings;
    options.qnhGiven = true;
  }
  // wmm is a word and not an angle, so it becomes a flag and the column is cleared before
  // readLegValues passes the columns to legOverrides.
  if (table::headerName(options.columns.variation) == "wmm") {
    options.worldMagneticModel = true;
    options.columns.variation.clear();
  }
  if (const auto altitudes = valueOf(alternateAltitude)) {
    // The parser is shared with --altitude and accepts changes of level, which have no meaning for
    // an alternate, so they are refused here.
    if (!altitudes->steps.empty()) {
      return text::Failure{"--alternate-altitude " + text::quoted(given.alternateAltitude) +
                           " is one altitude, such as 4500 or FL065"};
    }
    if (options.alternates.empty()) {
      return text::Failure{"--alternate-altitude is for --alternate"};
    }
    // Only the feet are kept: FL065 is stored as 6500, without a mark that it was a flight level.
    options.alternateAltitudeFeet = altitudes->cruise;
  }
  if (const auto altitudes = valueOf(altitude)) {
    options.altitudeFeet = altitudes->cruise;
    options.steps = altitudes->steps;
    options.flightLevel = altitudes->flightLevel;
  }
  // Both times must be set before readForecastSource runs, as it fills in the present time when
  // neither is there. An unreadable --time looks absent to it as well, but the failure is still
  // returned below.
  options.time = valueOf(time);
  options.departure = valueOf(departure);
  readNavdataSource(options);
  if (auto source = readForecastSource(options); !source) return source;
  // Returns the first failure in the order listed, so --climb's is told before --altitude's when
  // both are wrong.
  return text::firstFailure(climb, descent, elevations, oat, qnh, alternateAltitude, altitude, time,
                            departure);
}

// --corridor's half width; or why it is not one.
text::Result<void> readCorridor(const GivenTexts& given, Options& options) {
  if (given.corridor.empty()) return {};
  const auto nm = text::finiteNumber(given.corridor);
  // The limits themselves are allowed. Without --corridor the function returns earlier and
  // corridorNm keeps the value it had.
  if (!nm || *nm < 0.1 || *nm > 50) {
    return text::Failure{"--corridor: " + text::quoted(given.corridor) +
                         " is not a half width of 0.1 to 50 nm"};
  }
  options.corridorNm = *nm;
  return {};
}

// The distances' unit, --cas and the legs' own values, and the route's
// choice and path; or the first problem.
text::Result<void> readLegValues(const GivenTexts& given, Options& options) {
  // Set first, because --cas without a unit is read in this one.
  options.unit = values::distanceUnitOf(given.unit).value_or(values::DistanceUnit::nm);
  const auto cas = cli::optionSpeed(given.cas, "--cas");
  if (!cas) return cas.error();
  // With --units km, "--cas 200" means 200 km/h and is stored as about 108 knots; "200kt" stays
  // 200 whatever the unit.
  if (const std::optional<values::Speed>& casSpeed = *cas) {
    // In knots, as the compressible-flow relations take it; without a unit,
    // in the distances' unit per hour, as --tas.
    options.casKnots = static_cast<double>(values::convertSpeed(
        casSpeed->value,
        casSpeed->unit == values::SpeedUnit::none ? values::speedPer(options.unit) : casSpeed->unit,
        values::DistanceUnit::nm));
  }
  if (auto overrides = cli::legOverrides(options.columns); !overrides) return overrides.error();
  // When 0, not given, the choice is left as it was, so a later reader can tell no choice from a
  // first route.
  if (given.route != 0) options.choice.route = given.route;
  if (given.track != 0) options.choice.track = given.track;
  options.path = given.greatCircle ? nav::LegPath::greatCircle : nav::LegPath::rhumbLine;
  return {};
}

// Reads the given texts into `options`' values; or the first problem.
text::Result<void> readValues(const CLI::App& app, const GivenTexts& given, Options& options) {
  // readExport and readFlight come before misplaced, which reads the export, rules, altitude and
  // time they set. Each step returns at its first problem, so a value that cannot be read is told
  // before one that is merely misplaced.
  if (auto done = readExport(app, given, options); !done) return done;
  if (auto done = readFlight(given, options); !done) return done;
  if (auto done = readCorridor(given, options); !done) return done;
  if (auto done = misplaced(options); !done) return done;
  return readLegValues(given, options);
}

}  // namespace

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{kDescription, "vantorel-legs"};
  Options options;
  GivenTexts given;
  declareOptions(app, options, given);
  // CLI11 writes into `options` and `given` by reference during this call, so both must outlive
  // it, and their texts mean nothing before it.
  if (auto exit = cli::parseCommandLine(app, kOptionTexts, argc, argv)) return *exit;
  // VANTOREL_NAVDATA's set after those given: an OurAirports folder given
  // joins the fixes and airways of the one kept there.
  if (const char* kept = std::getenv("VANTOREL_NAVDATA"); kept != nullptr && *kept != '\0') {
    // Added after parsing, so it follows the folders typed, and before readValues, so that
    // readNavdataSource sees it too. A variable set to nothing counts as unset.
    options.navdataFolders.emplace_back(kept);
  }
  if (auto read = readValues(app, given, options); !read) {
    return cli::usageError(app, read.error().message);
  }
  return options;
}

}  // namespace vantorel::legs
