/*
 * Picks the log's writer for the format asked for; only the card takes the settings, and text is
 * what remains when no case returns.
 */
#include "navlog/log_format.hpp"

namespace vantorel::navlog {

std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out,
                                         const CardSettings& card) {
  switch (format) {
    case Format::pdf:
      return makePdfLog(out, card);
    case Format::csv:
      return makeCsvLog(out);
    case Format::json:
      return makeJsonLog(out);
    case Format::text:
      break;
  }
  return makeTextLog(out);
}

}  // namespace vantorel::navlog
