// The command line of vantorel-navlog.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "navlog/log_format.hpp"
#include "navlog/nav_log.hpp"
#include "plan/command_line.hpp"
#include "plan/leg_table.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navlog {

struct Options {
  std::string file = "-";  // the leg table; "-" is standard input
  plan::LegOverrides overrides;
  LogSettings settings;
  Format format = Format::text;
  bool utc = false;  // --depart was given in UTC
};

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::navlog
