// What vantorel-legs asks of its forecast reader, as the text that goes
// to the child (text/wire.hpp's words).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/isolated.hpp"
#include "weather/forecast.hpp"
#include "weather/gfs_request.hpp"

namespace vantorel::weather {

// What the reader may take: memory, processor time, time on the clock.
inline constexpr platform::IsolationLimits kReaderLimits = {std::size_t{1} << 30, 60, 120};

// Whether the GFS file at `path` (named `name` in messages) holds `file`'s
// run and hour at `levels` (hPa) over `box`.
struct GfsCheck {
  std::string path, name;
  GfsFile file;
  std::vector<int> levels;
  GfsBox box;
};

std::string requestText(const ForecastRequest& request);
// The request requestText wrote, its time's name a view into `text`;
// empty when the text is not one.
std::optional<ForecastRequest> forecastRequestOf(std::string_view text);

std::string checkText(const GfsCheck& check);
std::optional<GfsCheck> checkOf(std::string_view text);

}  // namespace vantorel::weather
