// libFuzzer target: any bytes as an aircraft performance file.  Checks on
// every input that the reader gives a record whose speeds and rates are
// above 0 and whose fuel figures are 0 or more, or one line saying why
// not.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "aircraft/performance.hpp"
#include "require.hpp"

using vantorel::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel::aircraft;
  const auto read = readPerformance({reinterpret_cast<const char*>(data), size});
  if (!read) {
    const std::string& problem = read.error().message;
    require(!problem.empty() && problem.find('\n') == std::string::npos,
            "a performance file's fault is one line");
    return 0;
  }
  const Performance& p = *read;
  for (const Phase* phase : {&p.climb, &p.cruise, &p.descent}) {
    require(phase->tasKnots > 0 && phase->fuelPerHour > 0, "speeds and fuel flows above 0");
  }
  require(p.climb.feetPerMinute > 0 && p.descent.feetPerMinute > 0, "vertical speeds above 0");
  for (const double fuel :
       {p.taxiFuel, p.reserveFuel, p.extraFuel, p.usableFuel, p.contingencyPercent}) {
    require(fuel >= 0, "fuel figures of 0 or more");
  }
  return 0;
}
