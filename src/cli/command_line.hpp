// The command line of the programs that read and write leg tables: the
// options that fill a table's columns (--tas, --wind-from, --wind-to, --var
// and --fuel-rate), and what a command line that asks for no work gives.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/option_text.hpp"
#include "table/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vantorel::cli {

// The options' names, as the leg table's messages give them.
inline constexpr table::DefaultSources kLegOptionNames{"--tas", "--wind-from", "--wind-to"};

// The options' text as given; empty when not given.
struct LegOptionTexts {
  std::string tas, windFrom, windTo, variation, fuelRate;
};

// Gives a program's `app` its --help and --version, as `help` and
// `version` describe them; --version says the program's name and this
// build's version.
void addHelpAndVersion(CLI::App& app, const OptionText& help, const OptionText& version);

// Adds the option that `text` defines to `app`, its value stored in
// `variable`: a flag for a bool.
CLI::Option* addOption(CLI::App& app, const OptionText& text, std::string& variable);
CLI::Option* addOption(CLI::App& app, const OptionText& text, std::size_t& variable);
CLI::Option* addOption(CLI::App& app, const OptionText& text, bool& variable);
// An option that may be given again, one value each time.
CLI::Option* addOption(CLI::App& app, const OptionText& text, std::vector<std::string>& variable);

// The five options as a program's definition describes them.
struct LegOptionDefinitions {
  const OptionText *tas, *windFrom, *windTo, *variation, *fuelRate;
};
// Found in a program's constant definition: one it lacks does not build.
consteval LegOptionDefinitions legOptionDefinitions(std::span<const OptionText> definition) {
  return {&optionText(definition, kLegOptionNames.tas),
          &optionText(definition, kLegOptionNames.windFrom),
          &optionText(definition, kLegOptionNames.windTo), &optionText(definition, "--var"),
          &optionText(definition, "--fuel-rate")};
}

// Adds the five options to `app`, as `definitions` describe them, to be
// stored in `texts`; --wind-from and --wind-to exclude each other.
void addLegOptions(CLI::App& app, const LegOptionDefinitions& definitions, LegOptionTexts& texts);

// "--tas "x" is not a number": the option, its value and the problem
// (a reader's phrase), which follows the value directly when it starts
// with a colon ("--climb "x/1": its TAS is not a number").
std::string optionProblem(std::string_view option, std::string_view given,
                          std::string_view problem);

// Options' values read with the table's cell rules: each gives the value,
// empty when the option was not given, or why it is wrong, said as
// optionProblem says it.
template <typename T>
text::Result<std::optional<T>> optionValue(const std::string& given, std::string_view option,
                                           text::Result<T> (*parse)(std::string_view)) {
  if (given.empty()) return std::optional<T>();
  text::Result<T> parsed = parse(given);
  if (!parsed) return text::Failure{optionProblem(option, given, parsed.error().message)};
  return std::optional<T>(*std::move(parsed));
}
// A number that must keep `limits` ("--fuel "-3" is below 0").
text::Result<std::optional<float>> optionNumber(const std::string& given, std::string_view option,
                                                values::Limits limits);
// A variation or deviation, "4E", "3.5W" or "-2", within 180.
text::Result<std::optional<float>> optionVariation(const std::string& given,
                                                   std::string_view option);
// A speed above 0 ("--cas "0kt" is not above 0").
text::Result<std::optional<values::Speed>> optionSpeed(const std::string& given,
                                                       std::string_view option);
// A wind, its direction within 0 to 360 and its speed not below 0.
text::Result<std::optional<values::Wind>> optionWind(const std::string& given,
                                                     std::string_view option);
// The values of the five options that fill a table's columns; or the
// first one's problem, in the order --tas, --wind-from, --wind-to, --var,
// --fuel-rate.
text::Result<table::LegOverrides> legOverrides(const LegOptionTexts& texts);

// Parses the command line into `app`'s options, which `definition`
// describes; empty when the program is to run, else the help screen, the
// version or the usage line naming the fault.
std::optional<text::CommandExit> parseCommandLine(CLI::App& app,
                                                  std::span<const OptionText> definition, int argc,
                                                  const char* const argv[]);

// The usage message of a wrong command line, status 2: "<problem> (usage:
// vantorel-legs [OPTIONS] [FILE]; ...)".
text::CommandExit usageError(const CLI::App& app, const std::string& problem);

}  // namespace vantorel::cli
