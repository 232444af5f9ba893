// The command line of vantorel-legs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "nav/geodesy.hpp"
#include "plan/command_line.hpp"

namespace vantorel::legs {

// A unit of distance: its column-free name and its length in metres.
struct DistanceUnit {
  const char* name;
  double metres;
};
inline constexpr DistanceUnit kNauticalMile{"nm", 1852.0};
inline constexpr DistanceUnit kKilometre{"km", 1000.0};
inline constexpr DistanceUnit kStatuteMile{"sm", 1609.344};

struct Options {
  std::string file = "-";            // the route; "-" is standard input
  std::optional<std::size_t> route;  // --route N, from 1
  nav::LegPath path = nav::LegPath::rhumbLine;
  DistanceUnit unit = kNauticalMile;
  // The leg table's option columns, as given; checked to read as the
  // table's cells read.
  plan::LegOptionTexts columns;
};

std::variant<Options, plan::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::legs
