// One run of vantorel-legs: the route in, the leg table out.
#pragma once

#include <string_view>

#include "legs/options.hpp"
#include "text/streams.hpp"

namespace vantorel::legs {

// Reads the whole route from `route` (named `routeName` in diagnostics),
// checks it, and writes its leg table to `out`; returns 0, or 1 after one
// line on `errors` when the route cannot be read or used (nothing is then
// written) or the table cannot be written.
int writeLegTable(const Options& options, text::InputSource& route, std::string_view routeName,
                  text::OutputSink& out, text::OutputSink& errors);

}  // namespace vantorel::legs
