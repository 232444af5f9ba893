// The command line of vantorel-legs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "nav/geodesy.hpp"
#include "plan/command_line.hpp"
#include "plan/units.hpp"

namespace vantorel::legs {

struct Options {
  std::string file = "-";            // the route; "-" is standard input
  std::optional<std::size_t> route;  // --route N, from 1
  nav::LegPath path = nav::LegPath::rhumbLine;
  plan::DistanceUnit unit = plan::DistanceUnit::nm;  // of the distances written
  // The leg table's option columns, as given; checked to read as the
  // table's cells read.
  plan::LegOptionTexts columns;
};

std::variant<Options, plan::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::legs
