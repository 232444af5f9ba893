// One run of vantorel-legs: the route in, the leg table out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "legs/options.hpp"
#include "text/diagnostics.hpp"
#include "text/streams.hpp"

namespace vantorel::legs {

// Reads the whole route from `route` (named `routeName` in diagnostics),
// checks it, and writes its leg table to `out`; with --var wmm, the World
// Magnetic Model comes from the first of `magneticDirectories` that holds
// it.  Ends having said each skipped point, forecast note and leg in the
// model's blackout zone; or fails with nothing written, when the route,
// the forecast or the model cannot be read or used, or (a usage failure)
// when the command line asks for what the route cannot give (a --time
// outside the model's span, --winds without an altitude); or when the
// table cannot be written.
text::Result<void> writeLegTable(const Options& options, text::InputSource& route,
                                 std::string_view routeName,
                                 const std::vector<std::string>& magneticDirectories,
                                 text::OutputSink& out, text::Diagnostics& diagnostics);

}  // namespace vantorel::legs
