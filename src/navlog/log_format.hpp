// How the navigation log is written: a table for people, CSV or JSON.
// Each writes a row as soon as it has it, so the log streams.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "navlog/nav_log.hpp"
#include "plan/leg_table.hpp"
#include "text/writer.hpp"

namespace vantorel::navlog {

enum class Format { text, csv, json };

// What the text table's header line says of the wind's convention.
struct WindConvention {
  std::optional<plan::Column> column;  // wind_from or wind_to, when the table has one
  bool defaultFrom = false;            // --wind-from given
  bool defaultTo = false;              // --wind-to given
};

class LogFormat {
 public:
  virtual ~LogFormat() = default;
  virtual void begin() = 0;
  virtual void row(const LogRow& row) = 0;
  virtual void end(const LogTotal& total) = 0;
};

std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out,
                                         const WindConvention& wind);

}  // namespace vantorel::navlog
