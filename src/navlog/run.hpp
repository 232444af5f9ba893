// One run of vantorel-navlog: the table in, the log out.
#pragma once

#include <string>
#include <string_view>

#include "navlog/log_format.hpp"
#include "navlog/options.hpp"
#include "text/diagnostics.hpp"
#include "text/streams.hpp"

namespace vantorel::navlog {

// Reads the leg table from `table` (named `tableName` in diagnostics),
// writes the log to `out` in the format `make` makes of --format and says each problem to
// `diagnostics`, and returns the exit status: 0 every leg flown with the fuel to spare; 1 the table
// or the output failed (the rows before the failure are written); 3 the
// log is complete but a leg cannot be flown or leaves less than the
// reserve.
int writeLog(const Options& options, MakeLogFormat make, text::InputSource& table,
             std::string_view tableName, text::OutputSink& out, text::Diagnostics& diagnostics);

// The same, to --output's file when given: written beside it and moved into
// its place only when the log is complete (status 0 or 3), so that a table
// that fails leaves no half-written file.
int writeLogOutput(const Options& options, MakeLogFormat make, text::InputSource& table,
                   std::string_view tableName, text::OutputSink& standardOutput,
                   text::Diagnostics& diagnostics);

// The card's program, which vantorel-navlog runs for --format pdf: in
// ../libexec/vantorel/ from the directory its own program is in, in the
// build tree as once installed.
std::string cardProgram(const std::string& executableDirectory);

}  // namespace vantorel::navlog
