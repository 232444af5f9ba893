// What both forms of a performance file share: the values by their INI
// names, checked and made into the record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "aircraft/performance.hpp"
#include "text/result.hpp"

namespace vantorel::aircraft {

// The record from a lookup that gives each value's text by its INI key
// ("Perf/ClimbSpeedKtsTAS", "Options/Name"), empty when the file has none;
// or the line naming the first value that is missing or wrong, as `name`
// calls it.
using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
using KeyName = std::function<std::string(std::string_view key)>;
text::Result<Performance> performanceFrom(const Lookup& value, const KeyName& name);

}  // namespace vantorel::aircraft
