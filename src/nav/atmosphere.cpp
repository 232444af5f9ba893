/*
 * Converts between pressure and height in a two-layer atmosphere, a power law up to the tropopause
 * and an exponential above it, and builds the airspeed and density figures on the same constants.
 * The pressure at the boundary comes from one helper used in both directions, so the two
 * conversions change layer at the same point. No state is kept between calls.
 */
#include "nav/atmosphere.hpp"

#include <cmath>

namespace vantorel::nav {
namespace {

constexpr double kSeaLevelPressure = 101325;     // Pa
constexpr double kSeaLevelTemperature = 288.15;  // K
constexpr double kLapseRate = 0.0065;            // K/m
constexpr double kGravity = 9.80665;             // m/s^2
constexpr double kGasConstant = 287.05287;       // J/(kg K), dry air
constexpr double kTropopause = 11000;            // m
constexpr double kTropopauseTemperature = kSeaLevelTemperature - kLapseRate * kTropopause;
constexpr double kSeaLevelSoundSpeed = 661.4786;  // kt
constexpr double kGamma = 1.4;

double exponent() { return kGravity / (kGasConstant * kLapseRate); }  // 5.25588...

double tropopausePressure() {
  return kSeaLevelPressure * std::pow(kTropopauseTemperature / kSeaLevelTemperature, exponent());
}

}  // namespace

double pressureAtAltitude(double feet) noexcept {
  const double metres = feet * kMetresPerFoot;
  if (metres <= kTropopause) {
    return kSeaLevelPressure * std::pow(1 - kLapseRate * metres / kSeaLevelTemperature, exponent());
  }
  return tropopausePressure() *
         std::exp(-kGravity * (metres - kTropopause) / (kGasConstant * kTropopauseTemperature));
}

double altitudeOfPressure(double pascals) noexcept {
  const double p11 = tropopausePressure();
  double metres;
  // Pressure falls with height, so a value of at least p11 lies at or below the tropopause.
  if (pascals >= p11) {
    metres = kSeaLevelTemperature / kLapseRate *
             (1 - std::pow(pascals / kSeaLevelPressure, 1 / exponent()));
  } else {
    // The ratio is below 1 here, so its logarithm is negative and the subtraction adds height;
    // zero pressure gives infinity.
    metres =
        kTropopause - kGasConstant * kTropopauseTemperature / kGravity * std::log(pascals / p11);
  }
  return metres / kMetresPerFoot;
}

double trueAirspeed(double calibratedKnots, double pascals, double kelvin) noexcept {
  const double power = kGamma / (kGamma - 1);  // 3.5
  const double ratio = calibratedKnots / kSeaLevelSoundSpeed;
  const double impact =
      kSeaLevelPressure * (std::pow(1 + (kGamma - 1) / 2 * ratio * ratio, power) - 1);
  // Inverts the impact formula at the local static pressure: at 101325 Pa the steps cancel and
  // mach equals ratio, while a lower pressure gives a larger mach.
  const double mach = std::sqrt(2 / (kGamma - 1) * (std::pow(impact / pascals + 1, 1 / power) - 1));
  return mach * kSeaLevelSoundSpeed * std::sqrt(kelvin / kSeaLevelTemperature);
}

double pressureAltitude(double elevationFeet, double qnhHectopascals) noexcept {
  const double metres = elevationFeet * kMetresPerFoot;
  // A QNH of 1013.25 gives back the field's own elevation; a lower one gives a higher pressure
  // altitude.
  const double pascals =
      qnhHectopascals * 100 * std::pow(1 - kLapseRate * metres / kSeaLevelTemperature, exponent());
  return altitudeOfPressure(pascals);
}

double densityAltitude(double pressureAltitudeFeet, double kelvin) noexcept {
  // The density against the sea level's, and the standard atmosphere's
  // density falling as the temperature ratio to the power exponent - 1.
  const double density = pressureAtAltitude(pressureAltitudeFeet) / kSeaLevelPressure *
                         (kSeaLevelTemperature / kelvin);
  // At 0 ft and 303.15 K the density ratio is about 0.951, which gives about 525 m, or 1,720 ft.
  const double metres =
      kSeaLevelTemperature / kLapseRate * (1 - std::pow(density, 1 / (exponent() - 1)));
  return metres / kMetresPerFoot;
}

}  // namespace vantorel::nav
