// libFuzzer target for vantorel-legs' own code around the forecast reader:
// the command line (the first byte 0: the rest, split at zero bytes, as the
// arguments), or a forecast file (else: the rest as the file, read for a
// short route in the child process that guards against ecCodes).  Checks
// that the command line parses to options or to one usage line, and that a
// forecast gives each leg a finite wind or one line saying what is wrong.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "legs/options.hpp"
#include "platform/isolated.hpp"
#include "require.hpp"
#include "weather/forecast.hpp"
#include "weather/grib_reading.hpp"
#include "weather/part_wire.hpp"

using vantorel::fuzzing::require;

namespace {

void commandLine(std::string_view bytes) {
  std::vector<std::string> words{"vantorel-legs"};
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    words.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  const auto parsed = vantorel::legs::parseOptions(static_cast<int>(words.size()), argv.data());
  if (const auto* exit = std::get_if<vantorel::text::CommandExit>(&parsed)) {
    require(exit->status == 0 || exit->status == 2, "a command line runs, shows or is refused");
    if (exit->status == 2) {
      require(exit->text.find('\n') == std::string::npos, "a usage error is one line");
    }
  }
}

void forecast(std::string_view bytes) {
  char path[] = "/tmp/vantorel-forecast-fuzz-XXXXXX";
  const int fd = mkstemp(path);
  require(fd >= 0, "a temporary file");
  require(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "the file written");
  close(fd);
  using namespace vantorel;
  weather::ForecastRequest request{path, {}, std::nullopt, "--time"};
  for (const auto& [from, to] :
       {std::pair{nav::GeoPoint{50.3667, 7.15}, nav::GeoPoint{50.7833, 7.6167}},
        std::pair{nav::GeoPoint{50.7833, 7.6167}, nav::GeoPoint{50.6, 8.1167}}}) {
    weather::LegSamples samples =
        weather::legSamples(from, to, nav::LegPath::rhumbLine, 50000, 4500, 4500);
    request.legs.push_back(samples);
  }
  // Decoded in a forked child, as vantorel-legs-forecast decodes it, and
  // answered the same way: many inputs a second, where starting the
  // program for each allows a few.
  const auto part = weather::partAnswered(
      platform::runIsolated(
          [&]() -> std::string {
            const auto read = weather::readForecastPart(request);
            return read ? weather::partText(*read) : "error " + read.error().message + "\n";
          },
          weather::kReaderLimits),
      request);
  unlink(path);
  const auto read =
      part ? weather::weatherAlong(*part, request) : text::Result<weather::Forecast>(part.error());
  if (!read) {
    const std::string& problem = read.error().message;
    require(!problem.empty() && problem.find('\n') == std::string::npos,
            "a forecast's fault is one line");
    return;
  }
  const weather::Forecast& got = *read;
  require(got.legs.size() == request.legs.size(), "a wind for every leg");
  for (const weather::LegWeather& w : got.legs) {
    require(std::isfinite(w.u) && std::isfinite(w.v), "finite winds");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 0) {
    commandLine(rest);
  } else {
    forecast(rest);
  }
  return 0;
}
