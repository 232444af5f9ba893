// vantorel-navlog in a build with the card: the card is drawn by a program
// of its own (card_main.cpp, pdf_log.cpp), which main runs for --format
// pdf, so that this one needs neither cairo nor pango.
#include "navlog/log_format.hpp"

namespace vantorel::navlog {

std::unique_ptr<LogFormat> makePdfLog(text::Writer&, const CardSettings&) { return nullptr; }

bool pdfAvailable() { return true; }

}  // namespace vantorel::navlog
