/*
 * Declares options to CLI11, parses the arguments and turns the stored option texts into checked
 * values. The add functions bind caller-owned variables, which must outlive the parse;
 * parseCommandLine fills them, and only then can legOverrides read them. Leg options stay text
 * until that point, so a message can quote what was typed, and an empty text stands for an option
 * not given. Faults come back as values: a CommandExit from the parse, a Failure from the readers.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::cli {

namespace {

// What --version says: the program's name and this build's version.
std::string versionLine(const CLI::App& app) { return app.get_name() + " " + VANTOREL_VERSION; }

}  // namespace

// The version line is built here and not when it is asked for, so `app` must already have its
// name.
void addHelpAndVersion(CLI::App& app, const OptionText& help, const OptionText& version) {
  app.set_help_flag("-h,--help", std::string(help.help));
  app.set_version_flag("--version", versionLine(app), std::string(version.help));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, std::string& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value));
}

// CLI11 converts the number itself, so a malformed one surfaces as a parse error in
// parseCommandLine and not through optionValue.
CLI::Option* addOption(CLI::App& app, const OptionText& text, std::size_t& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value));
}

CLI::Option* addOption(CLI::App& app, const OptionText& text, bool& variable) {
  return app.add_flag(std::string(text.names), variable, std::string(text.help));
}

// By default CLI11 lets a vector option take several arguments in a row, which could swallow the
// FILE after it; allow_extra_args(false) stops it after one.
CLI::Option* addOption(CLI::App& app, const OptionText& text, std::vector<std::string>& variable) {
  return app.add_option(std::string(text.names), variable, std::string(text.help))
      ->type_name(std::string(text.value))
      ->allow_extra_args(false);
}

void addLegOptions(CLI::App& app, const LegOptionDefinitions& definitions, LegOptionTexts& texts) {
  addOption(app, *definitions.tas, texts.tas);
  const auto from = addOption(app, *definitions.windFrom, texts.windFrom);
  const auto to = addOption(app, *definitions.windTo, texts.windTo);
  // Giving both makes CLI11 throw a parse error, which parseCommandLine turns into a usage error,
  // so after a successful parse at most one of the two texts is filled.
  from->excludes(to);
  addOption(app, *definitions.variation, texts.variation);
  addOption(app, *definitions.fuelRate, texts.fuelRate);
}

std::string optionProblem(std::string_view option, std::string_view given,
                          std::string_view problem) {
  std::string line(option);
  line.append(" ").append(text::quoted(given));
  if (!problem.starts_with(':')) line.append(" ");
  return line.append(problem);
}

namespace {

// optionValue takes a pointer to a function of one string_view; these wrappers have exactly that
// signature, which also settles its T as float.
text::Result<float> parseNumberOnly(std::string_view text) { return values::parseNumber(text); }
text::Result<float> parseVariationOnly(std::string_view text) {
  return values::parseVariation(text);
}

// A value read, checked against `limits`: it, or why it is outside.
template <typename T>
text::Result<std::optional<T>> within(text::Result<std::optional<T>> read, const std::string& given,
                                      std::string_view option, float figure,
                                      values::Limits limits) {
  // `figure` comes separately because T may be a struct, such as a wind, with the number to check
  // inside it. An empty phrase means the figure is within the limits.
  const std::string_view problem = values::outside(figure, limits);
  if (problem.empty()) return read;
  return text::Failure{optionProblem(option, given, problem)};
}

}  // namespace

text::Result<std::optional<float>> optionNumber(const std::string& given, std::string_view option,
                                                values::Limits limits) {
  auto read = optionValue(given, option, parseNumberOnly);
  // Returns a failure or an option not given unchanged; past this line `**read` has a value. The
  // readers below rely on the same test.
  if (!read || !*read) return read;
  return within(read, given, option, **read, limits);
}

text::Result<std::optional<float>> optionVariation(const std::string& given,
                                                   std::string_view option) {
  auto read = optionValue(given, option, parseVariationOnly);
  if (!read || !*read) return read;
  return within(read, given, option, **read, values::Limits::variation);
}

text::Result<std::optional<values::Speed>> optionSpeed(const std::string& given,
                                                       std::string_view option) {
  auto read = optionValue(given, option, values::parseSpeed);
  if (!read || !*read) return read;
  return within(read, given, option, (*read)->value, values::Limits::positive);
}

text::Result<std::optional<values::Wind>> optionWind(const std::string& given,
                                                     std::string_view option) {
  auto read = optionValue(given, option, values::parseWind);
  if (!read || !*read) return read;
  // Both parts are checked against the one parsed wind, direction first, so a wind wrong in both
  // is reported for its direction. This result serves only to carry a failure; the last check
  // returns the wind.
  auto toward = within(read, given, option, (*read)->direction, values::Limits::direction);
  if (!toward) return toward;
  return within(read, given, option, (*read)->speed.value, values::Limits::notNegative);
}

text::Result<table::LegOverrides> legOverrides(const LegOptionTexts& texts) {
  // Each text is read in turn and the first failure returns at once, so the user sees one problem
  // at a time.
  auto tas = optionSpeed(texts.tas, kLegOptionNames.tas);
  if (!tas) return tas.error();
  auto from = optionWind(texts.windFrom, kLegOptionNames.windFrom);
  if (!from) return from.error();
  auto to = optionWind(texts.windTo, kLegOptionNames.windTo);
  if (!to) return to.error();
  auto variation = optionVariation(texts.variation, "--var");
  if (!variation) return variation.error();
  auto fuelRate = optionNumber(texts.fuelRate, "--fuel-rate", values::Limits::notNegative);
  if (!fuelRate) return fuelRate.error();
  // An option not given stays an empty optional here. None of the five options sets a deviation,
  // so that is left empty as well.
  return table::LegOverrides{.tas = *tas,
                             .windFrom = *from,
                             .windTo = *to,
                             .variation = *variation,
                             .deviation = std::nullopt,
                             .fuelRate = *fuelRate};
}

namespace {

// How the program is called: "vantorel-legs [OPTIONS] [FILE]".
std::string synopsis(const CLI::App& app) { return app.get_name() + " [OPTIONS] [FILE]"; }

}  // namespace

// `problem` goes into the message as it stands, so parseCommandLine passes text taken from the
// arguments through oneLine first.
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
  // The name alone: "--foo=3" is kept as "--foo".
  std::string given;
  std::optional<std::string> meant;
};
std::optional<UnknownOption> unknownOption(const CLI::App& app, int argc,
                                           const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    // Skips plain arguments, a lone "-" and negative numbers such as "-2" or "-.5", which are
    // values and not option names.
    if (arg.size() < 2 || arg[0] != '-' || text::isDigit(arg[1]) || arg[1] == '.') continue;
    const std::size_t equals = arg.find('=');
    const std::string name(arg.substr(0, equals));
    if (const CLI::Option* option = app.get_option_no_throw(name)) {
      // An option that needs a value and has no "=" takes the next argument, which is skipped even
      // if it starts with a dash: in "--tas --foo", "--foo" is the value of --tas and is not
      // looked up.
      if (equals == std::string_view::npos && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
      // CLI11 keeps long names without their dashes, so they are put back to compare with what was
      // typed. Short names are not suggested.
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
  // Asked alone, as they mostly are, the help and the version are given at
  // once: the option library answers them by throwing, and a static
  // program's first throw is slow.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    return text::CommandExit{0, helpScreen(synopsis(app), app.get_description(), definition)};
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    return text::CommandExit{0, versionLine(app) + "\n"};
  }
  // Runs before app.parse so that the unknown option itself is named. With a suggestion the
  // message leaves out the usage text; without one, usageError adds it.
  if (const auto unknown = unknownOption(app, argc, argv)) {
    if (unknown->meant) {
      return text::CommandExit{text::kUsageError, "unknown option " +
                                                      text::oneLine(unknown->given) +
                                                      " (did you mean " + *unknown->meant + "?)"};
    }
    return usageError(app, "unknown option " + text::oneLine(unknown->given));
  }
  try {
    // CLI11 derives its help and version exceptions from ParseError, so their handlers must stay
    // ahead of the general one, or both requests would end as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return text::CommandExit{0, helpScreen(synopsis(app), app.get_description(), definition)};
  } catch (const CLI::CallForVersion& e) {
    return text::CommandExit{0, std::string(e.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return usageError(app, text::oneLine(e.what()));  // it may quote an argument
  }
  // The variables are filled, but the leg options' texts are not yet checked; that is left to
  // legOverrides.
  return std::nullopt;
}

}  // namespace vantorel::cli
