// What the log's printed forms, the card and the side view, share: the
// typeface their texts are set in.  (Which checkpoints are tops of climb
// or descent, both read by table::isTopName.)
#pragma once

#include <string_view>

namespace vantorel::log {

// The card's typeface, and the side view's.
inline constexpr const char* kTypeface = "DejaVu Sans Condensed";

}  // namespace vantorel::log
