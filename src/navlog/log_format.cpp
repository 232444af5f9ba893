#include "navlog/log_format.hpp"

namespace vantorel::navlog {

std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out) {
  switch (format) {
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
