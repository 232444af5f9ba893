/*
 * Turns the command line into an Options value, or into an exit when parsing stops or a value is
 * refused. CLI11 first stores most options as plain text in GivenTexts; readFormat then settles
 * the output and refuses combinations this build or format cannot serve, and readValues turns the
 * rest into numbers, times and overrides. Each of the two stops at its first problem, which
 * parseOptions reports as a usage error, so a format problem is told before a bad figure.
 */
#include "navlog/options.hpp"

#include <CLI/CLI.hpp>
#include <vector>

#include "navlog/option_texts.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "table/csv.hpp"
#include "text/characters.hpp"
#include "values/from_text.hpp"

namespace vantorel::navlog {
namespace {

// What the command line gives as text, before it is read as values.
struct GivenTexts {
  // These defaults go through the same reading as given text, so they must be names that
  // readFormat knows.
  std::string file = "-", format = "text", page = "a5";
  std::string depart, fuel, reserve, deviation, taxi, contingency, columns;
  cli::LegOptionTexts legs;
};

// Tells `app` every option and where each one's text goes.
void declareOptions(CLI::App& app, Options& options, GivenTexts& given,
                    const std::vector<std::string>& pages) {
  // consteval makes each lookup by name happen at compile time, so the name must be a constant.
  const auto text = [](std::string_view name) consteval->const cli::OptionText& {
    return cli::optionText(kOptionTexts, name);
  };
  cli::addHelpAndVersion(app, text("--help"), text("--version"));
  cli::addOption(app, text("FILE"), given.file);
  cli::addLegOptions(app, cli::legOptionDefinitions(kOptionTexts), given.legs);
  cli::addOption(app, text("--dev"), given.deviation);
  cli::addOption(app, text("--depart"), given.depart);
  cli::addOption(app, text("--fuel"), given.fuel);
  cli::addOption(app, text("--reserve"), given.reserve);
  cli::addOption(app, text("--aircraft"), options.aircraftFile);
  cli::addOption(app, text("--taxi-fuel"), given.taxi);
  cli::addOption(app, text("--contingency"), given.contingency);
  // With ignore_case, IsMember rewrites the text to the spelling in its set: PDF becomes pdf. The
  // exact comparisons in readFormat rely on this.
  cli::addOption(app, text("--format"), given.format)
      ->transform(CLI::IsMember({"text", "csv", "json", "pdf"}, CLI::ignore_case));
  cli::addOption(app, text("--output"), options.output);
  cli::addOption(app, text("--page"), given.page)
      ->transform(CLI::IsMember(pages, CLI::ignore_case));
  cli::addOption(app, text("--date"), options.card.date);
  cli::addOption(app, text("--columns"), given.columns);
  cli::addOption(app, text("--profile"), options.profile);
}

// The format and the card's page and columns; or the first problem.
text::Result<void> readFormat(const CLI::App& app, const GivenTexts& given, Options& options) {
  const auto no = [](std::string why) { return text::Failure{std::move(why)}; };
  // Other names were refused while parsing, so what falls through here is text.
  options.format = given.format == "csv"    ? log::Format::csv
                   : given.format == "json" ? log::Format::json
                   : given.format == "pdf"  ? log::Format::pdf
                                            : log::Format::text;
  for (const card::Page each : card::kPages) {
    if (given.page == card::pageName(each)) options.card.page = each;
  }
  if (options.format == log::Format::pdf && !kCardBuilt) {
    return no("--format pdf: this build has no PDF output (it needs cairo and pango)");
  }
  // Asks whether the options were given, not what they hold: the page is a5 even when nobody named
  // one.
  if (options.format != log::Format::pdf &&
      (app.count("--page") != 0 || app.count("--date") != 0 || app.count("--columns") != 0)) {
    return no("--page, --date and --columns are for --format pdf");
  }
  // Only splits the list into names; matching them to columns has to wait for the table's header.
  if (app.count("--columns") != 0) {
    auto names = card::splitColumnList(given.columns);
    if (!names) return no(names.error().message);
    options.cardColumns = *std::move(names);
  }
  if (app.count("--profile") != 0) {
    const auto kind = sideViewKindOf(options.profile);
    if (!kind) {
      return no("--profile " + options.profile + ": the file's name must end in .svg or .png");
    }
    if (*kind == SideViewKind::png && !kCardBuilt) {
      return no("--profile " + options.profile +
                ": this build draws no PNG (it needs cairo and pango); name an .svg");
    }
  }
  if (options.format == log::Format::pdf && toStandardOutput(options) &&
      platform::isTerminal(platform::kStandardOutput)) {
    return no(
        "--format pdf writes a PDF file: give --output FILE, or send standard output to a "
        "file or a pipe");
  }
  return {};
}

// The leg table's overrides, the clock and the fuel; or the first problem.
text::Result<void> readValues(const GivenTexts& given, Options& options) {
  // Checked before legOverrides reads the same text, so that the user is pointed to the program
  // that does take wmm.
  if (table::headerName(given.legs.variation) == "wmm") {
    return text::Failure{
        "--var wmm is vantorel-legs' option: it needs each leg's place, which the leg table "
        "does not hold (vantorel-legs --var wmm ROUTE | vantorel-navlog)"};
  }
  auto overrides = cli::legOverrides(given.legs);
  if (!overrides) return overrides.error();
  // Replaces the whole set of overrides, so the deviation, read apart from the others, has to be
  // stored after this line.
  options.overrides = *overrides;
  const auto departure = cli::optionValue(given.depart, "--depart", values::parseClock);
  if (!departure) return departure.error();
  const auto fuel = cli::optionNumber(given.fuel, "--fuel", values::Limits::notNegative);
  if (!fuel) return fuel.error();
  options.fuel = *fuel;
  const auto taxi = cli::optionNumber(given.taxi, "--taxi-fuel", values::Limits::notNegative);
  if (!taxi) return taxi.error();
  options.taxiFuel = *taxi;
  const auto contingency =
      cli::optionNumber(given.contingency, "--contingency", values::Limits::notNegative);
  if (!contingency) return contingency.error();
  options.contingencyPercent = *contingency;
  const auto deviation = cli::optionVariation(given.deviation, "--dev");
  if (!deviation) return deviation.error();
  options.overrides.deviation = *deviation;
  const std::string& reserve = given.reserve;
  // A colon decides the kind of reserve: 0:45 is read as a time, 45 as an amount of fuel. At most
  // one of reserveMinutes and reserveFuel is therefore filled.
  if (reserve.find(':') != std::string::npos) {
    const auto minutes = cli::optionValue(reserve, "--reserve", values::parseDuration);
    if (!minutes) return minutes.error();
    options.reserveMinutes = *minutes;
  } else {
    const auto amount = cli::optionNumber(reserve, "--reserve", values::Limits::notNegative);
    if (!amount) return amount.error();
    options.reserveFuel = *amount;
  }
  if ((options.reserveFuel || options.reserveMinutes) && !options.fuel) {
    return text::Failure{"--reserve needs --fuel"};
  }
  // The outer optional was checked above; this one is empty when no departure was given, and then
  // the settings keep no clock time.
  if (*departure) {
    options.settings.departure = (*departure)->minute;
    options.utc = (*departure)->utc;
  }
  return {};
}

}  // namespace

std::optional<SideViewKind> sideViewKindOf(std::string_view name) {
  // A name, and not the extension alone.
  const std::string upper = text::upperCase(name);
  // Four characters are the extension itself, so .svg alone is refused while a.svg, with five,
  // passes.
  if (upper.size() > 4 && upper.ends_with(".SVG")) return SideViewKind::svg;
  if (upper.size() > 4 && upper.ends_with(".PNG")) return SideViewKind::png;
  return std::nullopt;
}

// Where the card is not built, readFormat has already refused both cases, so options from
// parseOptions never make this true there.
bool needsCardProgram(const Options& options) {
  return options.format == log::Format::pdf ||
         (!options.profile.empty() && sideViewKindOf(options.profile) == SideViewKind::png);
}

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]) {
  CLI::App app{
      "Writes the navigation log of a route: each leg of a CSV leg table solved for heading, "
      "groundspeed, time and fuel, with running time, E.T.A. and fuel. See "
      "vantorel-navlog(1).",
      "vantorel-navlog"};
  Options options;
  GivenTexts given;
  std::vector<std::string> pages;
  // The accepted names come from the same list that readFormat searches, so a page added to kPages
  // is both allowed and recognised.
  for (const card::Page each : card::kPages) pages.emplace_back(card::pageName(each));
  declareOptions(app, options, given, pages);
  // A value here means the run ends before any option is interpreted.
  if (auto exit = cli::parseCommandLine(app, kOptionTexts, argc, argv)) return *exit;
  options.file = given.file;
  if (auto read = readFormat(app, given, options); !read) {
    return cli::usageError(app, read.error().message);
  }
  if (auto read = readValues(given, options); !read) {
    return cli::usageError(app, read.error().message);
  }
  return options;
}

}  // namespace vantorel::navlog
