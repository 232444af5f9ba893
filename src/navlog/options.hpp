// The command line of vantorel-navlog.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "navlog/log_format.hpp"
#include "navlog/nav_log.hpp"
#include "plan/leg_table.hpp"

namespace vantorel::navlog {

struct Options {
  std::string file = "-";  // the leg table; "-" is standard input
  plan::LegDefaults defaults;
  LogSettings settings;
  Format format = Format::text;
};

// What the command line asks for when it is not a log: text for standard
// output (--help, --version) with status 0, or one line for standard error
// with status 2.
struct Exit {
  int status;
  std::string text;
};

std::variant<Options, Exit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::navlog
