// A build without cairo and pango (the cross-builds): no card.
#include "navlog/log_format.hpp"

namespace vantorel::navlog {

std::unique_ptr<LogFormat> makePdfLog(text::Writer&, const CardSettings&) { return nullptr; }

bool pdfAvailable() { return false; }

}  // namespace vantorel::navlog
