// The child's answer to the parent when a forecast is read in a child
// process: a part as text, its header in lines, then its values as the
// bytes of doubles, exact both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "weather/forecast_part.hpp"

namespace vantorel::weather {

// `part` as the child writes it.
std::string partText(const ForecastPart& part);

// The part partText wrote, named `file`; empty when the text is not one.
std::optional<ForecastPart> partOf(std::string_view text, const std::string& file);

}  // namespace vantorel::weather
