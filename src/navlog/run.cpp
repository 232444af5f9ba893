#include "navlog/run.hpp"

#include <string>
#include <system_error>

#include "navlog/log_format.hpp"
#include "navlog/nav_log.hpp"
#include "plan/leg_table.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/writer.hpp"

namespace vantorel::navlog {
namespace {

void diagnose(text::OutputSink& errors, const std::string& what) {
  errors.write("vantorel-navlog: " + what + "\n");
}

std::string where(std::string_view tableName, std::size_t line) {
  return std::string(tableName) + ":" + std::to_string(line) + ": ";
}

std::string legName(const LogRow& row) {
  std::string name = "leg " + std::to_string(row.leg);
  if (!row.planned->name.empty()) name += " " + text::quoted(row.planned->name);
  return name;
}

}  // namespace

int writeLog(const Options& options, text::InputSource& table, std::string_view tableName,
             text::OutputSink& out, text::OutputSink& errors) {
  text::Writer writer(out);
  plan::LegTableReader legs(table, options.defaults);
  NavLog log(options.settings);
  std::unique_ptr<LogFormat> format;
  std::optional<plan::PlannedLeg> leg;
  if (legs.readHeader()) {
    const WindConvention wind{legs.windColumn(), options.defaults.windFrom.has_value(),
                              options.defaults.windTo.has_value()};
    format = makeLogFormat(options.format, writer, wind);
    format->begin();
    leg = legs.next();
  }
  bool grounded = false;
  for (; leg && writer.error() == 0; leg = legs.next()) {
    const LogRow row = log.add(*leg);
    format->row(row);
    if (!row.flyable) {
      grounded = true;
      writer.flush();
      diagnose(errors, where(tableName, leg->line) + legName(row) +
                           " cannot be flown: the wind is stronger than the cruising speed "
                           "can offset");
    } else if (row.belowReserve) {
      grounded = true;
      writer.flush();
      diagnose(errors, where(tableName, leg->line) + legName(row) + " leaves " +
                           std::string(text::shortest(*row.fuelLeft).view()) +
                           " fuel, below the reserve of " +
                           std::string(text::shortest(options.settings.reserve).view()));
    }
  }
  if (format && writer.error() == 0 && !legs.error() && legs.readError() == 0) {
    format->end(log.total());
  }
  writer.flush();

  if (writer.error() != 0) {
    diagnose(errors,
             "cannot write to standard output: " + std::generic_category().message(writer.error()));
    return 1;
  }
  if (legs.readError() != 0) {
    diagnose(errors,
             std::string(tableName) + ": " + std::generic_category().message(legs.readError()));
    return 1;
  }
  if (const auto& e = legs.error()) {
    diagnose(errors, where(tableName, e->line) + e->message);
    return 1;
  }
  return grounded ? 3 : 0;
}

}  // namespace vantorel::navlog
