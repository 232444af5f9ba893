#include "navlog/options.hpp"

#include <CLI/CLI.hpp>

#include "plan/values.hpp"
#include "text/quote.hpp"

namespace vantorel::navlog {
namespace {

constexpr const char* kProgram = "vantorel-navlog";
constexpr const char* kUsage = "usage: vantorel-navlog [OPTIONS] [FILE]; --help lists the options";

// A value for an option, read with the table's rules, or the reason it is
// not one.
template <typename T>
std::optional<std::string> take(const std::string& given, const char* option,
                                plan::Parsed<T> (*parse)(std::string_view),
                                std::optional<T>& into) {
  if (given.empty()) return std::nullopt;
  plan::Parsed<T> parsed = parse(given);
  if (!parsed.value) return std::string(option) + " " + text::quoted(given) + " " + parsed.problem;
  into = parsed.value;
  return std::nullopt;
}

}  // namespace

std::variant<Options, Exit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{
      "Writes the navigation log of a route: each leg of a CSV leg table solved for heading,\n"
      "groundspeed, time and fuel, with running time, E.T.A. and fuel.  The table is FILE,\n"
      "or standard input when FILE is absent or -.  See vantorel-navlog(1).",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " VANTOREL_VERSION);
  std::string file = "-", tas, windFrom, windTo, variation, fuelRate, depart, fuel, reserve;
  std::string format = "text";
  app.add_option("FILE", file, "the leg table (CSV with a header line)");
  app.add_option("--tas", tas, "true air speed for legs without one")->type_name("N");
  const auto from = app.add_option("--wind-from", windFrom, "wind FROM which it blows, e.g. 270/15")
                        ->type_name("DIR/SPEED");
  const auto to = app.add_option("--wind-to", windTo, "wind TOWARD which the air moves, e.g. 90/15")
                      ->type_name("DIR/SPEED");
  from->excludes(to);
  app.add_option("--var", variation, "magnetic variation, e.g. 4E, 3.5W or -2")->type_name("V");
  app.add_option("--fuel-rate", fuelRate, "fuel per hour for legs without one")->type_name("N");
  app.add_option("--depart", depart, "departure time, for the E.T.A.s")->type_name("HH:MM");
  app.add_option("--fuel", fuel, "fuel on board at departure")->type_name("N");
  app.add_option("--reserve", reserve, "fuel that must remain after every leg")->type_name("N");
  app.add_option("--format", format, "text (the default), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->type_name("FORMAT");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Exit{0, app.help()};
  } catch (const CLI::CallForVersion& e) {
    return Exit{0, std::string(e.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return Exit{2, std::string(kProgram) + ": " + e.what() + " (" + kUsage + ")\n"};
  }

  Options options;
  options.file = file;
  options.format = format == "csv" ? Format::csv : format == "json" ? Format::json : Format::text;
  std::optional<std::int32_t> departure;
  std::optional<float> fuelOnBoard, reserveFuel;
  std::optional<plan::Wind> windFromValue, windToValue;
  std::optional<std::string> problem;
  for (auto check : {take(tas, "--tas", plan::parseNumber, options.defaults.tas),
                     take(windFrom, "--wind-from", plan::parseWind, windFromValue),
                     take(windTo, "--wind-to", plan::parseWind, windToValue),
                     take(variation, "--var", plan::parseVariation, options.defaults.variation),
                     take(fuelRate, "--fuel-rate", plan::parseNumber, options.defaults.fuelRate),
                     take(depart, "--depart", plan::parseClock, departure),
                     take(fuel, "--fuel", plan::parseNumber, fuelOnBoard),
                     take(reserve, "--reserve", plan::parseNumber, reserveFuel)}) {
    if (check && !problem) problem = check;
  }
  if (!problem && reserveFuel && !fuelOnBoard) problem = "--reserve needs --fuel";
  if (problem) return Exit{2, std::string(kProgram) + ": " + *problem + " (" + kUsage + ")\n"};
  options.defaults.windFrom = windFromValue;
  options.defaults.windTo = windToValue;
  options.settings.departure = departure;
  options.settings.fuelOnBoard = fuelOnBoard;
  options.settings.reserve = reserveFuel.value_or(0.0f);
  return options;
}

}  // namespace vantorel::navlog
