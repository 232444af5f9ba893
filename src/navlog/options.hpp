// The command line of vantorel-navlog.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "card/card_columns.hpp"
#include "cli/command_line.hpp"
#include "log/log_format.hpp"
#include "log/nav_log.hpp"
#include "platform/program.hpp"
#include "table/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navlog {

// Whether this build has the card (cairo and pango were found): its own
// program draws it, vantorel-navlog-card, to which vantorel-navlog hands
// --format pdf, so that the other formats start without loading them.
inline constexpr bool kCardBuilt = VANTOREL_CARD_BUILT != 0;

struct Options {
  std::string file = "-";  // the leg table; "-" is standard input
  table::LegOverrides overrides;
  log::LogSettings settings;
  log::Format format = log::Format::text;
  bool utc = false;  // --depart was given in UTC
  // --aircraft FILE: its taxi, contingency and reserve fuel, under the
  // options', and its cruise fuel rate for the reserve and the endurance.
  std::string aircraftFile;
  // The fuel block's figures from the options; each empty when not given.
  std::optional<float> fuel, taxiFuel, contingencyPercent, reserveFuel;
  std::optional<std::int32_t> reserveMinutes;
  // --output FILE: the log there, complete or not at all; empty or "-" for
  // standard output.
  std::string output;
  card::CardSettings card;  // --page, --date; the aircraft's name once read
  // --columns, as named: the table's own columns are known only once its
  // header is read.
  std::vector<std::string> cardColumns;
  // --profile FILE: the flight from the side, alone, as SVG or PNG by the
  // name's extension; empty when not asked for.
  std::string profile;
};

enum class SideViewKind { svg, png };
// What a --profile file's name asks for: .svg or .png, in any case.
std::optional<SideViewKind> sideViewKindOf(std::string_view name);

// Whether the run needs the card's program: the card, or a PNG profile.
bool needsCardProgram(const Options& options);

// Whether the log goes to standard output: no --output, or "-".
inline bool toStandardOutput(const Options& options) {
  return platform::isStandardOutput(options.output);
}

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::navlog
