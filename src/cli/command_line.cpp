#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::cli {

void addHelpAndVersion(CLI::App& app, const OptionText& help, const OptionText& version,
                       std::string_view number) {
  app.set_help_flag("-h,--help", std::string(help.help));
  app.set_version_flag("--version", app.get_name() + " " + std::string(number),
                       std::string(version.help));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, std::string& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, std::size_t& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, bool& variable) {
  return app.add_flag(std::string(text.names), variable, std::string(text.help));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, std::vector<std::string>& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value))
      ->allow_extra_args(false);
}

void addLegOptions(CLI::App& app, const LegOptionDefinitions& definitions, LegOptionTexts& texts) {
  addOption(app, *definitions.tas, texts.tas);
  const auto from = addOption(app, *definitions.windFrom, texts.windFrom);
  const auto to = addOption(app, *definitions.windTo, texts.windTo);
  from->excludes(to);
  addOption(app, *definitions.variation, texts.variation);
  addOption(app, *definitions.fuelRate, texts.fuelRate);
}

namespace {

// "--tas "x" is not a number": the option, its value and the problem,
// which follows the value directly when it starts with a colon
// ("--climb "x/1": its TAS is not a number").
std::string optionProblem(std::string_view option, std::string_view given,
                          std::string_view problem) {
  std::string line(option);
  line.append(" ").append(text::quoted(given));
  if (!problem.starts_with(':')) line.append(" ");
  return line.append(problem);
}

}  // namespace

void OptionReader::refuse(std::string_view given, std::string_view option,
                          std::string_view problem) {
  if (!problem_) problem_ = optionProblem(option, given, problem);
}

bool OptionReader::within(const std::string& given, std::string_view option, float value,
                          table::Limits limits) {
  const std::string_view problem = table::outside(value, limits);
  if (problem.empty()) return true;
  refuse(given, option, problem);
  return false;
}

namespace {

table::Parsed<float> parseNumberOnly(std::string_view text) { return table::parseNumber(text); }
table::Parsed<float> parseVariationOnly(std::string_view text) {
  return table::parseVariation(text);
}

}  // namespace

std::optional<float> OptionReader::number(const std::string& given, std::string_view option,
                                          table::Limits limits) {
  const std::optional<float> read = value(given, option, parseNumberOnly);
  return read && within(given, option, *read, limits) ? read : std::nullopt;
}

std::optional<float> OptionReader::variation(const std::string& given, std::string_view option) {
  const std::optional<float> read = value(given, option, parseVariationOnly);
  return read && within(given, option, *read, table::Limits::variation) ? read : std::nullopt;
}

std::optional<table::Speed> OptionReader::speed(const std::string& given, std::string_view option) {
  const std::optional<table::Speed> read = value(given, option, table::parseSpeed);
  return read && within(given, option, read->value, table::Limits::positive) ? read : std::nullopt;
}

std::optional<table::Wind> OptionReader::wind(const std::string& given, std::string_view option) {
  const std::optional<table::Wind> read = value(given, option, table::parseWind);
  return read && within(given, option, read->direction, table::Limits::direction) &&
                 within(given, option, read->speed.value, table::Limits::notNegative)
             ? read
             : std::nullopt;
}

table::LegOverrides OptionReader::legOverrides(const LegOptionTexts& texts) {
  // Read in this order, which the braces keep, so the first problem is
  // the first option's.
  return {.tas = speed(texts.tas, kLegOptionNames.tas),
          .windFrom = wind(texts.windFrom, kLegOptionNames.windFrom),
          .windTo = wind(texts.windTo, kLegOptionNames.windTo),
          .variation = variation(texts.variation, "--var"),
          .deviation = std::nullopt,
          .fuelRate = number(texts.fuelRate, "--fuel-rate", table::Limits::notNegative)};
}

namespace {

// How the program is called: "vantorel-legs [OPTIONS] [FILE]".
std::string synopsis(const CLI::App& app) { return app.get_name() + " [OPTIONS] [FILE]"; }

}  // namespace

text::CommandExit usageError(const CLI::App& app, const std::string& problem) {
  std::string message(problem);
  message.append(" (usage: ").append(synopsis(app)).append("; --help lists the options)");
  return {text::kUsageError, message};
}

namespace {

// The first argument that looks like an option but names none of `app`'s
// (CLI11 would blame the arguments after it instead), and the option it
// was probably meant to be.
struct UnknownOption {
  std::string given;
  std::optional<std::string> meant;
};
std::optional<UnknownOption> unknownOption(const CLI::App& app, int argc,
                                           const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg.size() < 2 || arg[0] != '-' || text::isDigit(arg[1]) || arg[1] == '.') continue;
    const std::size_t equals = arg.find('=');
    const std::string name(arg.substr(0, equals));
    if (const CLI::Option* option = app.get_option_no_throw(name)) {
      if (equals == std::string_view::npos && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
      for (const std::string& n : option->get_lnames()) names.push_back("--" + n);
    }
    return UnknownOption{name, text::nearest(name, names)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<text::CommandExit> parseCommandLine(CLI::App& app,
                                                  std::span<const OptionText> definition, int argc,
                                                  const char* const argv[]) {
  if (const auto unknown = unknownOption(app, argc, argv)) {
    if (unknown->meant) {
      return text::CommandExit{text::kUsageError, "unknown option " +
                                                      text::oneLine(unknown->given) +
                                                      " (did you mean " + *unknown->meant + "?)"};
    }
    return usageError(app, "unknown option " + text::oneLine(unknown->given));
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return text::CommandExit{0, helpScreen(synopsis(app), app.get_description(), definition)};
  } catch (const CLI::CallForVersion& e) {
    return text::CommandExit{0, std::string(e.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return usageError(app, text::oneLine(e.what()));  // it may quote an argument
  }
  return std::nullopt;
}

}  // namespace vantorel::cli
