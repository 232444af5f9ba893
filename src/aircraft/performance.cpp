/*
 * Turns the bytes of an aircraft performance file into a checked record, or into one line saying
 * what is wrong. The first byte past any blanks picks the form: '<' sends the text to the XML
 * reader, and the rest is parsed as INI into a list of key and value pairs. Both forms end in the
 * same builder, which fetches values by INI key through one function and names them in messages
 * through another, so the rules on units and ranges live in one place. The first problem met
 * becomes the failure.
 */
#include "aircraft/performance.hpp"

#include <utility>
#include <vector>

#include "aircraft/performance_values.hpp"
#include "platform/fd_streams.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/diagnostics.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

namespace vantorel::aircraft {
namespace {

// A phase's value: "Perf/Climb" and "SpeedKtsTAS" give the INI key
// "Perf/ClimbSpeedKtsTAS".
std::string key(std::string_view phase, std::string_view field) {
  return std::string("Perf/").append(phase).append(field);
}

// The INI form as Qt writes it: [Section] lines, then Key=Value lines; a
// value may be in double quotes; lines starting with ; or # are comments.
// Keys are "Section/Key".  Empty when no [Perf] section holds a key.
std::optional<std::vector<std::pair<std::string, std::string>>> iniValues(
    std::string_view content) {
  // Pairs stay in file order and a repeated key is kept twice; the lookup in readPerformance
  // settles which one counts.
  std::vector<std::pair<std::string, std::string>> values;
  std::string section;
  bool perf = false;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = text::trimmed(content.substr(0, end));
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A lone "[" fails here, so the length below cannot wrap under zero. An empty name passes,
      // but a key line under it is then refused for want of a section.
      if (line.back() != ']') return std::nullopt;
      section = std::string(text::trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    // One line without '=', or a key before any section, rejects the whole text, not just that
    // line.
    if (equals == std::string_view::npos || section.empty()) return std::nullopt;
    std::string_view value = text::trimmed(line.substr(equals + 1));
    // At least two characters, as a lone quote is both front and back and would make the length
    // wrap.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    values.emplace_back(section + "/" + std::string(text::trimmed(line.substr(0, equals))), value);
    perf = perf || section == "Perf";
  }
  if (!perf) return std::nullopt;
  return values;
}

}  // namespace

std::string_view symbol(FuelUnit unit) noexcept { return unit == FuelUnit::gallons ? "gal" : "lb"; }

text::Result<Performance> performanceFrom(const Lookup& value, const KeyName& name) {
  Performance p{};
  std::string problem;
  // The number at `k`, which must be present, and above 0 when `positive`,
  // else 0 or more; 0 for an optional one that is absent.
  const auto number = [&](const std::string& k, bool needed, bool positive) -> double {
    // Once a problem is set the later calls look nothing up, so the message keeps the first fault.
    // The zeros they return stay inside, because the check before the final return turns any
    // problem into a failure.
    if (!problem.empty()) return 0;
    const std::optional<std::string> text = value(k);
    // A blank value counts as absent: a problem where it is needed, 0 where it is optional.
    if (!text || text::trimmed(*text).empty()) {
      if (needed) problem = name(k) + " is missing";
      return 0;
    }
    const std::optional<double> v = text::finiteNumber(text::trimmed(*text));
    if (!v) {
      problem = name(k) + " " + text::quoted(*text) + " is not a number";
    } else if (positive ? !(*v > 0) : *v < 0) {
      problem =
          name(k) + " " + text::quoted(*text) + (positive ? " is not above 0" : " is below 0");
    }
    return v.value_or(0);
  };
  const auto phase = [&](std::string_view which, bool vertical) {
    // Braced initialisers run left to right, so a bad speed is reported before a bad fuel flow,
    // and the vertical speed comes after both.
    Phase ph{number(key(which, "SpeedKtsTAS"), true, true), std::nullopt,
             number(key(which, "FuelFlowLbsGalPerHour"), true, true)};
    if (vertical) ph.feetPerMinute = number(key(which, "VertSpeedFtPerMin"), true, true);
    return ph;
  };
  // The unit is judged before the numbers, so a missing or wrong unit is reported ahead of a fault
  // in any of them.
  const std::optional<std::string> volume = value("Options/FuelAsVolume");
  const std::string_view unit = volume ? text::trimmed(*volume) : std::string_view();
  if (unit == "1" || unit == "true") {
    p.fuelUnit = FuelUnit::gallons;
  } else if (unit == "0" || unit == "false") {
    p.fuelUnit = FuelUnit::pounds;
  } else {
    problem = volume ? name("Options/FuelAsVolume") + " " + text::quoted(*volume) +
                           " is not 1 (gallons) or 0 (pounds)"
                     : name("Options/FuelAsVolume") + " is missing";
  }
  p.name = value("Options/Name").value_or("");
  p.climb = phase("Climb", true);
  p.cruise = phase("Cruise", false);
  p.descent = phase("Descent", true);
  p.taxiFuel = number("Perf/TaxiFuelLbsGal", false, false);
  p.reserveFuel = number("Perf/ReserveFuelLbsGal", false, false);
  p.extraFuel = number("Perf/ExtraFuelLbsGal", false, false);
  p.usableFuel = number("Perf/UsableFuelLbsGal", false, false);
  p.contingencyPercent = number("Perf/ContingencyFuelPercent", false, false);
  if (!problem.empty()) return text::Failure{problem};
  return p;
}

text::Result<Performance> readPerformance(std::string_view content) {
  // The mark has to go first, or it would stand as the first non-blank byte and hide the '<'.
  content = text::withoutByteOrderMark(content);
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && content[first] == '<') return readXmlPerformance(content);
  const auto ini = iniValues(content);
  if (!ini) {
    return text::Failure{
        "not an aircraft performance file: neither the XML form (LittleNavmap/AircraftPerf) "
        "nor the INI form ([Perf])"};
  }
  return performanceFrom(
      [&](std::string_view k) -> std::optional<std::string> {
        std::optional<std::string> found;
        for (const auto& [name, v] : *ini) {
          // The loop runs on after a match, so the last of several equal keys wins.
          if (name == k) found = v;
        }
        return found;
      },
      [](std::string_view k) {
        // "Perf/TaxiFuelLbsGal" is shown as "[Perf] TaxiFuelLbsGal", the way the user finds it in
        // the file.
        const std::size_t slash = k.find('/');
        std::string name = "[";
        return name.append(k.substr(0, slash)).append("] ").append(k.substr(slash + 1));
      });
}

text::Result<std::optional<Performance>> loadGivenPerformance(const std::string& path) {
  // An empty path succeeds without a record, which a caller must tell apart from a failure.
  if (path.empty()) return std::optional<Performance>();
  auto loaded = loadPerformance(path);
  if (!loaded) return loaded.error();
  return std::optional<Performance>(*std::move(loaded));
}

}  // namespace vantorel::aircraft

namespace vantorel::aircraft {

text::Result<Performance> loadPerformance(const std::string& path) {
  const text::WholeInput whole = platform::readNamedFile(path, kMaxPerformanceBytes);
  if (whole.error != 0) return text::Failure{text::inputFailure(path, whole.error)};
  if (whole.tooLarge) {
    return text::Failure{path + ": larger than 1 MiB, too large for an aircraft performance file"};
  }
  auto read = readPerformance(whole.bytes);
  // The reader knows only the bytes, so the path is put in front of its message here.
  if (!read) return text::Failure{path + ": " + read.error().message};
  return *std::move(read);
}

}  // namespace vantorel::aircraft
