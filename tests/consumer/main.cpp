/*
 * Takes one trip through the library's headers: the wind triangle's groundspeed feeds the fuel
 * calculation, whose elapsed hours feed the arrival clock.
 */
#include <cstdio>
#include <vantorel/nav/bearing.hpp>
#include <vantorel/nav/trip.hpp>
#include <vantorel/nav/wind_triangle.hpp>

int main() {
  using namespace vantorel::nav;
  const WindSolution s = solveWindTriangle(0, 100, 90, 20);
  const FuelRequired f = computeFuelRequired(s.groundspeed, 200, 10);
  const auto eta = clockFromHours(f.elapsedHours, 14, 30);
  // An empty eta prints as -1:-1.
  std::printf("%.6g %.6g %.5g %d:%d %g\n", static_cast<double>(s.heading),
              static_cast<double>(s.groundspeed), static_cast<double>(f.fuel),
              eta ? eta->hours : -1, eta ? eta->minutes : -1,
              static_cast<double>(normaliseBearing(-90)));
}
