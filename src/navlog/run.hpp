// One run of vantorel-navlog: the table in, the log out.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "card/card_columns.hpp"
#include "log/log_format.hpp"
#include "navlog/options.hpp"
#include "sideview/scene.hpp"
#include "text/diagnostics.hpp"
#include "text/result.hpp"
#include "text/streams.hpp"

namespace vantorel::navlog {

// Makes the log's format once the table's header is read, `card` what the
// card says beyond the table.
using MakeLogFormat = std::unique_ptr<log::LogFormat> (*)(log::Format format, text::Writer& out,
                                                          const card::CardSettings& card);

// vantorel-navlog's formats: the text, CSV and JSON logs (makeLogFormat).
std::unique_ptr<log::LogFormat> makeTableLog(log::Format format, text::Writer& out,
                                             const card::CardSettings&);

// A scene drawn as a PNG, or why it could not be.
using DrawPng = text::Result<std::string> (*)(const sideview::Scene& scene);

// What a program draws with: the log's formats, and a PNG profile's
// drawing where the program has cairo (none in vantorel-navlog, which
// hands such a run to the card's program).
struct Drawing {
  Drawing(MakeLogFormat logFormat, DrawPng pngOf = nullptr,
          sideview::TextWidth width = sideview::estimatedWidth)
      : makeFormat(logFormat), png(pngOf), textWidth(std::move(width)) {}
  MakeLogFormat makeFormat;
  DrawPng png;
  sideview::TextWidth textWidth;  // how the PNG's drawing measures text
};

// --profile's picture alone: its size in points and its type.
inline constexpr double kSideViewWidth = 720, kSideViewHeight = 360, kSideViewFont = 9;
// A PNG's pixels a point.
inline constexpr double kPngScale = 2;

// Reads the leg table from `table` (named `tableName` in diagnostics),
// writes the log to `out` in the format `drawing` makes of --format, and
// --profile's picture to its file once the log is complete, says each
// note to `diagnostics`, and ends: complete, every leg flown with the
// fuel to spare; grounded, the log complete but a leg that cannot be
// flown or leaves less than the reserve; or failed, not yet said, when
// the table or the output failed (the rows before the failure are
// written), or (a usage failure) when the options cannot be used with the
// table (a --columns name it lacks, a row they refuse).
text::Result<text::Ending> writeLog(const Options& options, const Drawing& drawing,
                                    text::InputSource& table, std::string_view tableName,
                                    text::OutputSink& out, text::Diagnostics& diagnostics);

// The same, to --output's file when given: written beside it and moved into
// its place only when the log is complete (ended, grounded or not), so
// that a table that fails leaves no half-written file.
text::Result<text::Ending> writeLogOutput(const Options& options, const Drawing& drawing,
                                          text::InputSource& table, std::string_view tableName,
                                          text::OutputSink& standardOutput,
                                          text::Diagnostics& diagnostics);

// The card's program, which vantorel-navlog runs for --format pdf: in
// ../libexec/vantorel/ from the directory its own program is in, in the
// build tree as once installed.
std::string cardProgram(const std::string& executableDirectory);

}  // namespace vantorel::navlog
