// The aircraft's climb, cruise and descent, from the options and its
// performance file.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.hpp"
#include "flight/row_times.hpp"
#include "profile/climb_descent.hpp"
#include "text/result.hpp"
#include "values/from_text.hpp"
#include "values/units.hpp"

namespace vantorel::flight {

// A phase's TAS (in the distances' unit per hour) and fuel flow, where
// known.
struct PhaseFigures {
  std::optional<double> tas;
  std::optional<double> fuel;
};

// What the options and the aircraft file give: the climb and descent, each
// phase's figures, and the wind the options set (else calm).
struct Phases {
  std::optional<profile::VerticalSpeeds> climb, descent;
  PhaseFigures climbFigures, cruiseFigures, descentFigures;
  rows::RowWind wind{0, 0};
  // Whether a climb or a descent was asked for: the table shows them.
  bool climbsOrDescends() const { return climb || descent; }
  const PhaseFigures& of(profile::Phase phase) const {
    return phase == table::Phase::climb     ? climbFigures
           : phase == table::Phase::descent ? descentFigures
                                            : cruiseFigures;
  }
};

// Each phase's TAS in knots, for timing the rows.
PhaseSpeeds speedsOf(const Phases& phases, values::DistanceUnit unit);

// A climb or descent as --climb gives it: "75kt/700/10.5", the TAS (in
// the distances' unit per hour without a unit), the vertical speed in
// ft/min and, perhaps, the fuel flow per hour.
struct PhaseOption {
  values::Speed tas;
  float feetPerMinute;
  std::optional<float> fuelPerHour;
};

// What the phases are made of: the performance file (none when empty),
// --climb and --descent over its climb and descent, the table's option
// columns (the cruise's TAS and fuel rate, the wind) over its cruise, and
// the distances' unit.
struct PhaseRequest {
  std::string aircraftFile;
  std::optional<PhaseOption> climb, descent;
  cli::LegOptionTexts columns;
  values::DistanceUnit unit;
};

// The aircraft's climb, cruise and descent: the request's, else the
// performance file's; or why the file cannot be used.
text::Result<Phases> aircraftPhases(const PhaseRequest& request);

}  // namespace vantorel::flight
