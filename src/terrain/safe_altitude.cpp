/*
 * Adds the margin before rounding: 5,000 ft gives 6,000, but 5,001 ft gives 7,100.
 */
#include "terrain/safe_altitude.hpp"

#include <cmath>

namespace vantorel::terrain {

double safeFeet(double terrainFeet) {
  const double margin = terrainFeet > 5000 ? 2000 : 1000;
  return std::ceil((terrainFeet + margin) / 100) * 100;
}

}  // namespace vantorel::terrain
