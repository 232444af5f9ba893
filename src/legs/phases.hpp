// The aircraft's climb, cruise and descent, from the options and its
// performance file.
#pragma once

#include <optional>
#include <string>

#include "legs/options.hpp"
#include "legs/row_times.hpp"
#include "profile/climb_descent.hpp"
#include "text/result.hpp"

namespace vantorel::legs {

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
  profile::RowWind wind{0, 0};
  // Whether the table shows the climb and descent.
  bool profile() const { return climb || descent; }
  const PhaseFigures& of(profile::Phase phase) const {
    return phase == plan::Phase::climb     ? climbFigures
           : phase == plan::Phase::descent ? descentFigures
                                           : cruiseFigures;
  }
};

// Each phase's TAS in knots, for timing the rows.
PhaseSpeeds speedsOf(const Phases& phases, plan::DistanceUnit unit);

// The aircraft's climb, cruise and descent: the options', else the
// performance file's; or why the file cannot be used.
text::Result<Phases> aircraftPhases(const Options& options);

}  // namespace vantorel::legs
