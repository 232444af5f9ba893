// What the log's printed forms, the card and the side view, share: the
// typeface their texts are set in, and which checkpoints mark a top of
// climb or descent.
#pragma once

#include <string_view>

namespace vantorel::navlog {

// The card's typeface, and the side view's.
inline constexpr const char* kTypeface = "DejaVu Sans Condensed";

// Whether a checkpoint is a top of climb or descent as vantorel-legs names
// them, which the card sets in bold and the side view marks: TOC and TOD,
// and a change of level's TOC2, TOD3, ...
bool topOfClimbOrDescent(std::string_view name);

}  // namespace vantorel::navlog
