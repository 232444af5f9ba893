// The command line of vantorel-legs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "legs/flight_time.hpp"
#include "legs/route_file.hpp"
#include "nav/geodesy.hpp"
#include "plan/command_line.hpp"
#include "plan/units.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::legs {

struct Options {
  std::string file = "-";                            // the route; "-" is standard input
  RouteChoice choice{{}, {}, "--route", "--track"};  // --route N or --track N, from 1
  nav::LegPath path = nav::LegPath::rhumbLine;
  plan::DistanceUnit unit = plan::DistanceUnit::nm;  // of the distances written
  // The leg table's option columns, as given; checked to read as the
  // table's cells read.  --var wmm is not among them.
  plan::LegOptionTexts columns;
  // --var wmm: each leg's variation from the World Magnetic Model, at the
  // flight's altitude (feet, else 0) and time (else today).
  bool worldMagneticModel = false;
  std::optional<float> altitudeFeet;
  std::optional<Instant> time;
  std::string timeText;  // as given, for diagnostics
  // --winds FILE: each leg's wind and temperature from a GRIB forecast at
  // its altitude (--altitude, else the route file's) and the flight's time.
  std::string windsFile;
  // --cas N: each leg's TAS from this calibrated airspeed, converted to knots.
  std::optional<double> casKnots;
};

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::legs
