/*
 * Takes a command line from raw arguments to checked values in two stages. parseCommandLine first
 * looks for unknown options, then lets CLI11 store the options' text; readLegOptions afterwards
 * turns that text into numbers, so it must run after a successful parse. Each reader first parses
 * its text and then checks the limits, and returns an empty optional when there is nothing to
 * complain about. Problems travel as text, and parseCommandLine wraps its own in a CommandExit for
 * the caller to act on.
 */
#include "plan/command_line.hpp"

#include <CLI/CLI.hpp>

#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::plan {

// CLI11 keeps references to the strings in `texts` and writes to them only when the command line
// is parsed, so `texts` must outlive that parse and stay where it is. An option that is not given
// leaves its string as it was.
void addLegOptions(CLI::App& app, LegOptionTexts& texts, const std::string& scope) {
  app.add_option(std::string(kLegOptionNames.tas), texts.tas,
                 "true air speed" + scope + ", e.g. 105 or 105kt")
      ->type_name("N");
  const auto from = app.add_option(std::string(kLegOptionNames.windFrom), texts.windFrom,
                                   "wind FROM which it blows" + scope + ", e.g. 270/15 or 270/15kt")
                        ->type_name("DIR/SPEED");
  const auto to = app.add_option(std::string(kLegOptionNames.windTo), texts.windTo,
                                 "wind TOWARD which the air moves" + scope + ", e.g. 90/15")
                      ->type_name("DIR/SPEED");
  from->excludes(to);
  app.add_option("--var", texts.variation, "magnetic variation" + scope + ", e.g. 4E, 3.5W or -2")
      ->type_name("V");
  app.add_option("--fuel-rate", texts.fuelRate, "fuel per hour" + scope)->type_name("N");
}

namespace {

// "--tas "x" is not a number": the option, its value and the problem.
std::string optionProblem(std::string_view option, std::string_view given,
                          std::string_view problem) {
  std::string line(option);
  return line.append(" ").append(text::quoted(given)).append(" ").append(problem);
}

}  // namespace

template <typename T>
std::optional<std::string> readOption(const std::string& given, std::string_view option,
                                      Parsed<T> (*parse)(std::string_view),
                                      std::optional<T>& into) {
  // No text counts as not given, so --tas "" is no error. `into` is then left untouched, which is
  // why a caller must look at it as well as at the returned problem before using the value.
  if (given.empty()) return std::nullopt;
  Parsed<T> parsed = parse(given);
  if (!parsed.value) return optionProblem(option, given, parsed.problem);
  into = parsed.value;
  return std::nullopt;
}

// The template's body is in this file only, so other files can link just the types instantiated
// here. Using readOption elsewhere with another type needs a further line like these; Wind and
// Speed are instantiated by the calls below.
template std::optional<std::string> readOption(const std::string&, std::string_view,
                                               Parsed<float> (*)(std::string_view),
                                               std::optional<float>&);
template std::optional<std::string> readOption(const std::string&, std::string_view,
                                               Parsed<std::int32_t> (*)(std::string_view),
                                               std::optional<std::int32_t>&);
template std::optional<std::string> readOption(const std::string&, std::string_view,
                                               Parsed<ClockTime> (*)(std::string_view),
                                               std::optional<ClockTime>&);

std::optional<std::string> checkOption(const std::string& given, std::string_view option,
                                       float value, Limits limits) {
  const std::string_view problem = outside(value, limits);
  if (problem.empty()) return std::nullopt;
  return optionProblem(option, given, problem);
}

namespace {

// readOption takes a pointer to a function of exactly one string_view; these two provide that
// signature.
Parsed<float> parseNumberOnly(std::string_view text) { return parseNumber(text); }
Parsed<float> parseVariationOnly(std::string_view text) { return parseVariation(text); }

std::optional<std::string> readWindOption(const std::string& given, std::string_view option,
                                          std::optional<Wind>& into) {
  // Stops on a parse problem, and also when there is no value, since the checks below dereference
  // `into`.
  if (auto problem = readOption(given, option, parseWind, into); problem || !into) return problem;
  // The direction is checked before the speed, so a wind with both out of range is reported for
  // its direction.
  if (auto problem = checkOption(given, option, into->direction, Limits::direction)) {
    return problem;
  }
  return checkOption(given, option, into->speed.value, Limits::notNegative);
}

std::optional<std::string> readFloatOption(const std::string& given, std::string_view option,
                                           Parsed<float> (*parse)(std::string_view), Limits limits,
                                           std::optional<float>& into) {
  if (auto problem = readOption(given, option, parse, into); problem || !into) return problem;
  return checkOption(given, option, *into, limits);
}

}  // namespace

std::optional<std::string> readSpeedOption(const std::string& given, std::string_view option,
                                           std::optional<Speed>& into) {
  if (auto problem = readOption(given, option, parseSpeed, into); problem || !into) return problem;
  return checkOption(given, option, into->value, Limits::positive);
}

std::optional<std::string> readNumberOption(const std::string& given, std::string_view option,
                                            Limits limits, std::optional<float>& into) {
  return readFloatOption(given, option, parseNumberOnly, limits, into);
}

std::optional<std::string> readVariationOption(const std::string& given, std::string_view option,
                                               std::optional<float>& into) {
  return readFloatOption(given, option, parseVariationOnly, Limits::variation, into);
}

std::variant<LegOverrides, std::string> readLegOptions(const LegOptionTexts& texts) {
  LegOverrides overrides;
  // The braced list runs all five readers, left to right, before the loop looks at any result. The
  // first problem in that order wins: with both --tas and --var wrong, only --tas is reported, and
  // the values already read are discarded.
  for (auto problem :
       {readSpeedOption(texts.tas, kLegOptionNames.tas, overrides.tas),
        readWindOption(texts.windFrom, kLegOptionNames.windFrom, overrides.windFrom),
        readWindOption(texts.windTo, kLegOptionNames.windTo, overrides.windTo),
        readVariationOption(texts.variation, "--var", overrides.variation),
        readNumberOption(texts.fuelRate, "--fuel-rate", Limits::notNegative, overrides.fuelRate)}) {
    if (problem) return *problem;
  }
  return overrides;
}

text::CommandExit usageError(const CLI::App& app, const std::string& problem) {
  std::string message(problem);
  message.append(" (usage: ")
      .append(app.get_name())
      .append(" [OPTIONS] [FILE]; --help lists the options)");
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
    // A lone "-" and negative numbers such as -2 or -.5 are values, not options, and are passed
    // over.
    if (arg.size() < 2 || arg[0] != '-' || text::isDigit(arg[1]) || arg[1] == '.') continue;
    const std::size_t equals = arg.find('=');
    const std::string name(arg.substr(0, equals));
    if (const CLI::Option* option = app.get_option_no_throw(name)) {
      // In "--tas -x" the next argument is the option's value and must not be taken for an unknown
      // option, so it is skipped. "--tas=-x" carries its value with it, and a flag expects none,
      // so neither skips anything.
      if (equals == std::string_view::npos && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
      // CLI11 gives long names without their dashes; they are put back so that the names compare
      // like with like against what was typed. Short names are not offered as suggestions.
      for (const std::string& n : option->get_lnames()) names.push_back("--" + n);
    }
    return UnknownOption{name, text::nearest(name, names)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<text::CommandExit> parseCommandLine(CLI::App& app, int argc,
                                                  const char* const argv[]) {
  // This has to come before app.parse, which would otherwise report the fault first and in its own
  // way.
  if (const auto unknown = unknownOption(app, argc, argv)) {
    // With a near match the suggestion takes the place of the usage text; without one, usageError
    // adds it.
    if (unknown->meant) {
      return text::CommandExit{text::kUsageError, "unknown option " +
                                                      text::oneLine(unknown->given) +
                                                      " (did you mean " + *unknown->meant + "?)"};
    }
    return usageError(app, "unknown option " + text::oneLine(unknown->given));
  }
  try {
    // CLI11 reports help and version by throwing, and both exceptions derive from ParseError.
    // Their handlers must stay above the general one, or --help would end as a usage error instead
    // of with status 0.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return text::CommandExit{0, app.help()};
  } catch (const CLI::CallForVersion& e) {
    return text::CommandExit{0, std::string(e.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return usageError(app, text::oneLine(e.what()));  // it may quote an argument
  }
  return std::nullopt;
}

}  // namespace vantorel::plan
