#include "navlog/options.hpp"

#include <CLI/CLI.hpp>
#include <vector>

#include "navlog/option_texts.hpp"
#include "plan/csv.hpp"
#include "plan/values.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"

namespace vantorel::navlog {
namespace {

constexpr const char* kProgram = "vantorel-navlog";

}  // namespace

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{
      "Writes the navigation log of a route: each leg of a CSV leg table solved for heading, "
      "groundspeed, time and fuel, with running time, E.T.A. and fuel. See "
      "vantorel-navlog(1).",
      kProgram};
  const auto text = [](std::string_view name) consteval->const plan::OptionText& {
    return plan::optionText(kOptionTexts, name);
  };
  plan::addHelpAndVersion(app, text("--help"), text("--version"), VANTOREL_VERSION);
  Options options;
  std::string file = "-", depart, fuel, reserve, deviation;
  std::string format = "text";
  plan::LegOptionTexts legTexts;
  plan::addOption(app, text("FILE"), file);
  plan::addLegOptions(app, plan::legOptionDefinitions(kOptionTexts), legTexts);
  plan::addOption(app, text("--dev"), deviation);
  plan::addOption(app, text("--depart"), depart);
  plan::addOption(app, text("--fuel"), fuel);
  plan::addOption(app, text("--reserve"), reserve);
  std::string taxi, contingency;
  plan::addOption(app, text("--aircraft"), options.aircraftFile);
  plan::addOption(app, text("--taxi-fuel"), taxi);
  plan::addOption(app, text("--contingency"), contingency);
  plan::addOption(app, text("--format"), format)
      ->transform(CLI::IsMember({"text", "csv", "json", "pdf"}, CLI::ignore_case));
  plan::addOption(app, text("--output"), options.output);
  std::string page = "a5";
  std::vector<std::string> pages;
  for (const Page each : kPages) pages.emplace_back(pageName(each));
  plan::addOption(app, text("--page"), page)->transform(CLI::IsMember(pages, CLI::ignore_case));
  plan::addOption(app, text("--date"), options.card.date);
  std::string columns;
  plan::addOption(app, text("--columns"), columns);

  if (auto exit = plan::parseCommandLine(app, kOptionTexts, argc, argv)) return *exit;

  options.file = file;
  options.format = format == "csv"    ? Format::csv
                   : format == "json" ? Format::json
                   : format == "pdf"  ? Format::pdf
                                      : Format::text;
  for (const Page each : kPages) {
    if (page == pageName(each)) options.card.page = each;
  }
  if (options.format == Format::pdf && !kCardBuilt) {
    return plan::usageError(app,
                            "--format pdf: this build has no PDF output (it needs cairo and "
                            "pango)");
  }
  if (options.format != Format::pdf &&
      (app.count("--page") != 0 || app.count("--date") != 0 || app.count("--columns") != 0)) {
    return plan::usageError(app, "--page, --date and --columns are for --format pdf");
  }
  if (app.count("--columns") != 0) {
    auto names = splitColumnList(columns);
    if (!names) return plan::usageError(app, names.error().message);
    options.cardColumns = *std::move(names);
  }
  if (options.format == Format::pdf && toStandardOutput(options) &&
      platform::isTerminal(platform::kStandardOutput)) {
    return plan::usageError(app,
                            "--format pdf writes a PDF file: give --output FILE, or send "
                            "standard output to a file or a pipe");
  }
  std::string variation = plan::headerName(legTexts.variation);
  if (variation == "wmm") {
    return plan::usageError(app,
                            "--var wmm is vantorel-legs' option: it needs each leg's place, which "
                            "the leg table does not hold (vantorel-legs --var wmm ROUTE | "
                            "vantorel-navlog)");
  }
  plan::OptionReader read;
  options.overrides = read.legOverrides(legTexts);
  const auto departure = read.value(depart, "--depart", plan::parseClock);
  const auto fuelOnBoard = read.number(fuel, "--fuel", plan::Limits::notNegative);
  const auto taxiFuel = read.number(taxi, "--taxi-fuel", plan::Limits::notNegative);
  const auto contingencyPercent =
      read.number(contingency, "--contingency", plan::Limits::notNegative);
  options.overrides.deviation = read.variation(deviation, "--dev");
  const bool reserveIsTime = reserve.find(':') != std::string::npos;
  const auto reserveMinutes =
      reserveIsTime ? read.value(reserve, "--reserve", plan::parseDuration) : std::nullopt;
  const auto reserveFuel =
      reserveIsTime ? std::nullopt : read.number(reserve, "--reserve", plan::Limits::notNegative);
  if (read.problem()) return plan::usageError(app, *read.problem());
  if ((reserveFuel || reserveMinutes) && !fuelOnBoard) {
    return plan::usageError(app, "--reserve needs --fuel");
  }
  if (departure) {
    options.settings.departure = departure->minute;
    options.utc = departure->utc;
  }
  options.fuel = fuelOnBoard;
  options.taxiFuel = taxiFuel;
  options.contingencyPercent = contingencyPercent;
  options.reserveFuel = reserveFuel;
  options.reserveMinutes = reserveMinutes;
  return options;
}

}  // namespace vantorel::navlog
