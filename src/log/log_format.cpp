/*
 * Picks the log writer for a format and hands it to the caller, who owns it.
 */
#include "log/log_format.hpp"

namespace vantorel::log {
namespace {

// The card asked of a program that does not draw it.
class CardElsewhere final : public LogFormat {
 public:
  void begin(const LogLayout&) override {}
  void row(const LogRow&) override {}
  void end(const LogTotal&, const std::vector<AlternateLog>&) override {}
  void stop(std::optional<std::size_t>, std::string_view) override {}
  // The other calls do nothing, so this failure is the only sign that no card was made.
  text::Result<void> outcome() const override {
    return text::Failure{"the card is drawn by vantorel-navlog-card, not by this program"};
  }
};

}  // namespace

std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out) {
  switch (format) {
    case Format::pdf:
      return std::make_unique<CardElsewhere>();
    case Format::csv:
      return makeCsvLog(out);
    case Format::json:
      return makeJsonLog(out);
    case Format::text:
      // Leaves the switch for the return below, which also serves any value outside the
      // enumerators.
      break;
  }
  return makeTextLog(out);
}

}  // namespace vantorel::log
