// The aircraft's climb, cruise and descent, from the options and its
// performance file, and the legs cut where the climb and descent end.
#pragma once

#include <optional>
#include <string>

#include "legs/forecast_rows.hpp"
#include "legs/options.hpp"
#include "legs/route_legs.hpp"
#include "legs/row_times.hpp"
#include "profile/climb_descent.hpp"
#include "text/diagnostics.hpp"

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

// The legs cut at the top of climb and descent, each piece with its own
// wind, and the notes on them; or why they cannot be.
text::Result<profile::Profile> placeClimbAndDescent(const Options& options, const Phases& phases,
                                                    const Legs& legs, const RoutePoints& route,
                                                    const std::string& file, WindSampler& winds);

}  // namespace vantorel::legs
