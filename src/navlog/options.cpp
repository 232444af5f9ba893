#include "navlog/options.hpp"

#include <CLI/CLI.hpp>

#include "plan/values.hpp"

namespace vantorel::navlog {
namespace {

constexpr const char* kProgram = "vantorel-navlog";

}  // namespace

std::variant<Options, plan::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{
      "Writes the navigation log of a route: each leg of a CSV leg table solved for heading,\n"
      "groundspeed, time and fuel, with running time, E.T.A. and fuel.  The table is FILE,\n"
      "or standard input when FILE is absent or -.  See vantorel-navlog(1).",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " VANTOREL_VERSION);
  std::string file = "-", depart, fuel, reserve;
  std::string format = "text";
  plan::LegOptionTexts legTexts;
  app.add_option("FILE", file, "the leg table (CSV with a header line)");
  plan::addLegOptions(app, legTexts, " for legs without one");
  app.add_option("--depart", depart, "departure time, for the E.T.A.s")->type_name("HH:MM");
  app.add_option("--fuel", fuel, "fuel on board at departure")->type_name("N");
  app.add_option("--reserve", reserve, "fuel that must remain after every leg")->type_name("N");
  app.add_option("--format", format, "text (the default), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->type_name("FORMAT");

  if (auto exit = plan::parseCommandLine(app, argc, argv)) return *exit;

  Options options;
  options.file = file;
  options.format = format == "csv" ? Format::csv : format == "json" ? Format::json : Format::text;
  std::optional<std::int32_t> departure;
  std::optional<float> fuelOnBoard, reserveFuel;
  std::optional<std::string> problem;
  auto defaults = plan::readLegOptions(legTexts);
  if (auto* text = std::get_if<std::string>(&defaults)) {
    problem = *text;
  } else {
    options.defaults = std::get<plan::LegDefaults>(defaults);
  }
  for (auto check : {plan::readOption(depart, "--depart", plan::parseClock, departure),
                     plan::readOption(fuel, "--fuel", plan::parseNumber, fuelOnBoard),
                     plan::readOption(reserve, "--reserve", plan::parseNumber, reserveFuel)}) {
    if (check && !problem) problem = check;
  }
  if (!problem && reserveFuel && !fuelOnBoard) problem = "--reserve needs --fuel";
  if (problem) return plan::usageError(app, *problem);
  options.settings.departure = departure;
  options.settings.fuelOnBoard = fuelOnBoard;
  options.settings.reserve = reserveFuel.value_or(0.0f);
  return options;
}

}  // namespace vantorel::navlog
