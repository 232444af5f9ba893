#include "navlog/options.hpp"

#include <CLI/CLI.hpp>
#include <vector>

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
      "Writes the navigation log of a route: each leg of a CSV leg table solved for heading,\n"
      "groundspeed, time and fuel, with running time, E.T.A. and fuel.  The table is FILE,\n"
      "or standard input when FILE is absent or -.  See vantorel-navlog(1).",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " VANTOREL_VERSION);
  Options options;
  std::string file = "-", depart, fuel, reserve, deviation;
  std::string format = "text";
  plan::LegOptionTexts legTexts;
  app.add_option("FILE", file, "the leg table (CSV with a header line)");
  plan::addLegOptions(app, legTexts, " for every leg, over the table's column");
  app.add_option("--dev", deviation,
                 "compass deviation for every leg, over the table's column, e.g. 2E or -1")
      ->type_name("D");
  app.add_option("--depart", depart,
                 "departure time, for the E.T.A.s: 13:00, 1300, or as the dialogue takes it, 9:5 "
                 "or 14h30; with a Z for UTC (kept in the E.T.A.s)")
      ->type_name("HH:MM");
  app.add_option("--fuel", fuel, "fuel on board at departure")->type_name("N");
  app.add_option("--reserve", reserve,
                 "fuel that must remain after every leg, or a time H:MM of flight: after each "
                 "leg at its own fuel rate, in the fuel block at the cruise fuel rate")
      ->type_name("N|H:MM");
  std::string taxi, contingency;
  app.add_option("--aircraft", options.aircraftFile,
                 "taxi, contingency and reserve fuel and the cruise fuel rate from this "
                 "performance file (Little Navmap's .lnmperf, XML or INI), for the fuel block")
      ->type_name("FILE");
  app.add_option("--taxi-fuel", taxi, "fuel used before take-off, for the fuel block")
      ->type_name("N");
  app.add_option("--contingency", contingency,
                 "contingency fuel in percent of the trip fuel, for the fuel block")
      ->type_name("PCT");
  app.add_option("--format", format,
                 pdfAvailable() ? "text (the default), csv, json, or pdf (a kneeboard card)"
                                : "text (the default), csv or json")
      ->transform(CLI::IsMember({"text", "csv", "json", "pdf"}, CLI::ignore_case))
      ->type_name("FORMAT");
  std::string page = "a5";
  app.add_option("--output", options.output,
                 "write the log to FILE, whole or not at all (- for standard output)")
      ->type_name("FILE");
  std::vector<std::string> pages;
  for (const Page each : kPages) pages.emplace_back(pageName(each));
  app.add_option("--page", page, "the card's page: a5 (the default), a4, half-letter or letter")
      ->transform(CLI::IsMember(pages, CLI::ignore_case))
      ->type_name("PAGE");
  app.add_option("--date", options.card.date, "the flight's date, for the card's header")
      ->type_name("DATE");
  std::string columns;
  app.add_option("--columns", columns,
                 "the card's columns, in order, by the text log's names and the card's own "
                 "(FLOWN, USED, ATE, ATA, A.FUEL) or the table's, e.g. ALT,MH,DIST,GS,ETE,ETA; "
                 "default: a set for the page")
      ->type_name("LIST");

  if (auto exit = plan::parseCommandLine(app, argc, argv)) return *exit;

  options.file = file;
  options.format = format == "csv"    ? Format::csv
                   : format == "json" ? Format::json
                   : format == "pdf"  ? Format::pdf
                                      : Format::text;
  for (const Page each : kPages) {
    if (page == pageName(each)) options.card.page = each;
  }
  if (options.format == Format::pdf && !pdfAvailable()) {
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
    if (const auto* problem = std::get_if<std::string>(&names)) {
      return plan::usageError(app, *problem);
    }
    options.cardColumns = std::get<std::vector<std::string>>(std::move(names));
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
