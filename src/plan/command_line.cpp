#include "plan/command_line.hpp"

#include <CLI/CLI.hpp>

#include "text/quote.hpp"

namespace vantorel::plan {

void addLegOptions(CLI::App& app, LegOptionTexts& texts, const std::string& scope) {
  app.add_option("--tas", texts.tas, "true air speed" + scope)->type_name("N");
  const auto from = app.add_option("--wind-from", texts.windFrom,
                                   "wind FROM which it blows" + scope + ", e.g. 270/15")
                        ->type_name("DIR/SPEED");
  const auto to = app.add_option("--wind-to", texts.windTo,
                                 "wind TOWARD which the air moves" + scope + ", e.g. 90/15")
                      ->type_name("DIR/SPEED");
  from->excludes(to);
  app.add_option("--var", texts.variation, "magnetic variation" + scope + ", e.g. 4E, 3.5W or -2")
      ->type_name("V");
  app.add_option("--fuel-rate", texts.fuelRate, "fuel per hour" + scope)->type_name("N");
}

template <typename T>
std::optional<std::string> readOption(const std::string& given, const char* option,
                                      Parsed<T> (*parse)(std::string_view),
                                      std::optional<T>& into) {
  if (given.empty()) return std::nullopt;
  Parsed<T> parsed = parse(given);
  if (!parsed.value) return std::string(option) + " " + text::quoted(given) + " " + parsed.problem;
  into = parsed.value;
  return std::nullopt;
}

template std::optional<std::string> readOption(const std::string&, const char*,
                                               Parsed<float> (*)(std::string_view),
                                               std::optional<float>&);
template std::optional<std::string> readOption(const std::string&, const char*,
                                               Parsed<Wind> (*)(std::string_view),
                                               std::optional<Wind>&);
template std::optional<std::string> readOption(const std::string&, const char*,
                                               Parsed<std::int32_t> (*)(std::string_view),
                                               std::optional<std::int32_t>&);

std::variant<LegDefaults, std::string> readLegOptions(const LegOptionTexts& texts) {
  LegDefaults defaults;
  for (auto problem : {readOption(texts.tas, "--tas", parseNumber, defaults.tas),
                       readOption(texts.windFrom, "--wind-from", parseWind, defaults.windFrom),
                       readOption(texts.windTo, "--wind-to", parseWind, defaults.windTo),
                       readOption(texts.variation, "--var", parseVariation, defaults.variation),
                       readOption(texts.fuelRate, "--fuel-rate", parseNumber, defaults.fuelRate)}) {
    if (problem) return *problem;
  }
  return defaults;
}

CommandExit usageError(const CLI::App& app, const std::string& problem) {
  return CommandExit{2, app.get_name() + ": " + problem + " (usage: " + app.get_name() +
                            " [OPTIONS] [FILE]; --help lists the options)\n"};
}

std::optional<CommandExit> parseCommandLine(CLI::App& app, int argc, const char* const argv[]) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandExit{0, app.help()};
  } catch (const CLI::CallForVersion& e) {
    return CommandExit{0, std::string(e.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return usageError(app, e.what());
  }
  return std::nullopt;
}

}  // namespace vantorel::plan
