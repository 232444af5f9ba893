// Which known word a mistyped one was meant to be, for "did you mean"
// diagnostics.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::text {

// The number of single-character insertions, deletions, substitutions and
// swaps of two neighbours that turn `a` into `b` (the optimal string
// alignment distance), bytes compared as they are.
std::size_t editDistance(std::string_view a, std::string_view b);

// Whether `a` and `b` differ by exactly one insertion, deletion,
// substitution or swap of two neighbours: editDistance(a, b) == 1, in time
// linear in their length and without allocating.
bool withinOneEdit(std::string_view a, std::string_view b);

// Whether `typed` is `meant` with a slip of a finger: two neighbours
// swapped ("EDFD" for "EDDF"), or a doubled letter typed one place aside
// ("EDMM" for "EDDM").
bool slipOfAFinger(std::string_view typed, std::string_view meant);

// The candidate nearest to `word` when it is at most `most` edits away and
// no other candidate is as near; empty otherwise, and for `word` itself.
std::optional<std::string> nearest(std::string_view word,
                                   const std::vector<std::string>& candidates,
                                   std::size_t most = 2);

}  // namespace vantorel::text
