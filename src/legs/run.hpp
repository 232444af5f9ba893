// One run of vantorel-legs: the route in, the leg table out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "legs/options.hpp"
#include "text/streams.hpp"

namespace vantorel::legs {

// Reads the whole route from `route` (named `routeName` in diagnostics),
// checks it, and writes its leg table to `out`; with --var wmm, the World
// Magnetic Model comes from the first of `magneticDirectories` that holds
// it.  Returns 0 (with a line on `errors` for each leg in the model's
// blackout zone), or 1 after one line on `errors` when the route or the
// model cannot be read or used (nothing is then written) or the table
// cannot be written, or 2 for a --time outside the model's span.
int writeLegTable(const Options& options, text::InputSource& route, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::OutputSink& errors);

}  // namespace vantorel::legs
