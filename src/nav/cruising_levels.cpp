/*
 * Walks the semicircular rule's levels for one side in rising order and finds where an altitude
 * falls among them. semicircularFit chooses the side with eastbound, and its callback stops the
 * walk at the first level above.
 */
#include "nav/cruising_levels.hpp"

#include <cmath>

namespace vantorel::nav {
namespace {

// The rule's levels on one side, lowest first, to 60,000 ft: each is
// handed to `f` until it returns false.
template <typename F>
void eachLevel(FlightRules rules, bool east, F f) {
  if (rules == FlightRules::vfr) {
    for (double feet = east ? 3500 : 4500; feet <= 28500; feet += 2000) {
      if (!f(feet)) return;
    }
    return;
  }
  double feet = east ? 1000 : 2000;
  for (; feet <= 28000; feet += 2000) {
    if (!f(feet)) return;
  }
  feet = east ? 29000 : 30000;
  for (; feet <= (east ? 41000 : 40000); feet += 2000) {
    if (!f(feet)) return;
  }
  for (feet = east ? 45000 : 43000; feet <= 60000; feet += 4000) {
    if (!f(feet)) return;
  }
}

}  // namespace

bool eastbound(double track) noexcept {
  // The first remainder keeps the sign, so 360 is added and reduced again: -10 gives 350, and 360
  // gives 0.
  const double t = std::fmod(std::fmod(track, 360.0) + 360.0, 360.0);
  return t < 180;
}

LevelFit semicircularFit(FlightRules rules, double track, double feet) noexcept {
  LevelFit fit{false, std::nullopt, std::nullopt};
  eachLevel(rules, eastbound(track), [&](double level) {
    // Half a foot absorbs rounding. The walk goes on after a fit, so the level above is still
    // found.
    if (std::fabs(level - feet) < 0.5) {
      fit.fits = true;
    } else if (level < feet) {
      // Overwritten at each lower level, so the nearest one remains.
      fit.below = level;
    } else {
      fit.above = level;
      return false;
    }
    return true;
  });
  return fit;
}

}  // namespace vantorel::nav
