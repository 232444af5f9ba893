// The card as a log format: drawn with cairo and pango once the last row
// is in, so that it is written whole or not at all.  Linked only into the
// card's program, vantorel-navlog-card.
#pragma once

#include <memory>

#include "card/card_columns.hpp"
#include "log/log_format.hpp"
#include "text/writer.hpp"

namespace vantorel::card {

// The card for Format::pdf, `card` its page, columns and words beyond the
// table; the other formats as makeLogFormat makes them.
std::unique_ptr<log::LogFormat> makeCardOrLog(log::Format format, text::Writer& out,
                                              const CardSettings& card);

}  // namespace vantorel::card
