// The ICAO standard atmosphere (Doc 7488) up to 20 km, true airspeed
// from calibrated airspeed, and a field's pressure and density altitude.
// Pure, in double precision.
#pragma once

#include "nav/units.hpp"

namespace vantorel::nav {

// The pressure (Pa) at a pressure altitude (feet): the troposphere's
// lapse of 6.5 K/km up to 11 km, isothermal above.
double pressureAtAltitude(double feet) noexcept;

// The pressure altitude (feet) of a pressure (Pa): the inverse of
// pressureAtAltitude.
double altitudeOfPressure(double pascals) noexcept;

// True airspeed (kt) for a calibrated airspeed (kt) at a static pressure
// (Pa) and an outside air temperature (K), by the compressible-flow
// relations for subsonic flight: impact pressure from CAS at sea level,
// Mach number from it at the static pressure, and TAS = M x a, the speed
// of sound at the temperature (sea level 661.4786 kt at 288.15 K).
double trueAirspeed(double calibratedKnots, double pascals, double kelvin) noexcept;

// The pressure altitude (feet) of a field at `elevationFeet` (below
// 36,000) whose altimeter setting is `qnhHectopascals`: the pressure there
// of the standard atmosphere brought to QNH at sea level.
double pressureAltitude(double elevationFeet, double qnhHectopascals) noexcept;

// The density altitude (feet) of air at a pressure altitude (feet, in the
// troposphere) and a temperature (K): the standard atmosphere's altitude
// of the same density.
double densityAltitude(double pressureAltitudeFeet, double kelvin) noexcept;

}  // namespace vantorel::nav
