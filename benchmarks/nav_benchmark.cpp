// The wind triangle, one leg per iteration, over legs that take every path.
#include <benchmark/benchmark.h>

#include <array>

#include "nav/wind_triangle.hpp"

namespace {

struct Leg {
  float course, speed, windBearing, windSpeed;
};

// Courses outside 0 to 360 (-370, 725, 1e6), a speed of 0 and a wind of 20 against a speed of 10
// stand among the ordinary legs.
constexpr std::array kLegs = {
    Leg{0, 100, 90, 20},
    Leg{0, 100, 45, 20},
    Leg{350, 100, 10, 20},
    Leg{10, 100, 200, 20},
    Leg{90, 100, 270, 20},
    Leg{-370, 100, 0, 20},
    Leg{123.4f, 250, 301.7f, 35.5f},
    Leg{0, 10, 90, 20},
    Leg{725, 480, 12, 60},
    Leg{270, 95, 89.5f, 12},
    Leg{45, 120, 45, 30},
    Leg{200, 150, 20.25f, 75},
    Leg{1e6f, 300, 15, 40},
    Leg{33, 0, 90, 20},
    Leg{0.5f, 100, 359.5f, 99},
    Leg{180, 60, 0, 5},
};

void solveWindTriangle(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps after the 16 legs, so the reported time is a mean over the whole mix, not
    // the cost of one path.
    const Leg& leg = kLegs[i++ % kLegs.size()];
    benchmark::DoNotOptimize(
        vantorel::nav::solveWindTriangle(leg.course, leg.speed, leg.windBearing, leg.windSpeed));
  }
}
BENCHMARK(solveWindTriangle);

}  // namespace
