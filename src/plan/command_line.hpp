// The command line of the programs that read and write leg tables: the
// options that fill a table's columns (--tas, --wind-from, --wind-to, --var
// and --fuel-rate), and what a command line that asks for no work gives.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "plan/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace CLI {
class App;
}

namespace vantorel::plan {

// The options' names, as the leg table's messages give them.
inline constexpr DefaultSources kLegOptionNames{"--tas", "--wind-from", "--wind-to"};

// The options' text as given; empty when not given.
struct LegOptionTexts {
  std::string tas, windFrom, windTo, variation, fuelRate;
};

// Adds the five options to `app`, to be stored in `texts`; --wind-from and
// --wind-to exclude each other.  `scope` ends each option's help: " for
// legs without one", say.
void addLegOptions(CLI::App& app, LegOptionTexts& texts, const std::string& scope);

// The values the texts give, read with the table's cell rules, or a line
// saying which option is wrong and why.
std::variant<LegOverrides, std::string> readLegOptions(const LegOptionTexts& texts);

// A value for an option, read with the table's rules, or the reason it is
// not one ("--tas "x" is not a number").
template <typename T>
std::optional<std::string> readOption(const std::string& given, std::string_view option,
                                      Parsed<T> (*parse)(std::string_view), std::optional<T>& into);
// The same for a number that must keep `limits` ("--fuel "-3" is below 0").
std::optional<std::string> readNumberOption(const std::string& given, std::string_view option,
                                            Limits limits, std::optional<float>& into);
// The same for a variation or deviation, "4E", "3.5W" or "-2", within 180.
std::optional<std::string> readVariationOption(const std::string& given, std::string_view option,
                                               std::optional<float>& into);
// The same for a speed, which must be above 0 ("--cas "0kt" is not
// above 0").
std::optional<std::string> readSpeedOption(const std::string& given, std::string_view option,
                                           std::optional<Speed>& into);
// Why an option's value is outside `limits`, or empty.
std::optional<std::string> checkOption(const std::string& given, std::string_view option,
                                       float value, Limits limits);

// Parses the command line into `app`'s options; empty when the program is
// to run, else the help, the version or the usage line naming the fault.
std::optional<text::CommandExit> parseCommandLine(CLI::App& app, int argc,
                                                  const char* const argv[]);

// The usage message of a wrong command line, status 2: "<problem> (usage:
// vantorel-legs [OPTIONS] [FILE]; ...)".
text::CommandExit usageError(const CLI::App& app, const std::string& problem);

}  // namespace vantorel::plan
