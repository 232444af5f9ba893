#include "navlog/run.hpp"

#include <string>
#include <system_error>

#include "navlog/log_format.hpp"
#include "navlog/nav_log.hpp"
#include "plan/leg_table.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/writer.hpp"

namespace vantorel::navlog {
namespace {

// "plan.csv:4: ", or "plan.csv: " for a problem of the whole file.
std::string where(std::string_view tableName, std::size_t line) {
  std::string text(tableName);
  if (line != 0) text.append(":").append(std::to_string(line));
  return text.append(": ");
}

std::string legName(const LogRow& row) {
  std::string name = "leg " + std::to_string(row.leg);
  if (!row.planned->name.empty()) name.append(" ").append(text::quoted(row.planned->name));
  return name;
}

std::string shortest(float v) { return std::string(text::shortest(v).view()); }

// Why a leg is not ok, for standard error.
std::string statusProblem(const LogRow& row) {
  switch (row.status) {
    case LegStatus::unflyable:
      return " cannot be flown: the wind is stronger than the cruising speed can offset";
    case LegStatus::outOfFuel:
      return " runs out of fuel: it leaves " + shortest(*row.fuelLeft);
    case LegStatus::belowReserve:
      return " leaves " + shortest(*row.fuelLeft) + " fuel, below the reserve of " +
             shortest(row.reserve);
    case LegStatus::ok:
      break;
  }
  return {};
}

}  // namespace

int writeLog(const Options& options, text::InputSource& table, std::string_view tableName,
             text::OutputSink& out, text::Diagnostics& diagnostics) {
  text::Writer writer(out);
  plan::LegTableReader legs(table, options.overrides, plan::kLegOptionNames);
  const bool headerRead = legs.readHeader();
  if (const auto& e = legs.error(); e && e->commandLine) {
    diagnostics.say(e->message);
    return 2;
  }
  NavLog log(options.settings);
  const std::unique_ptr<LogFormat> format = makeLogFormat(options.format, writer);
  if (headerRead) {
    const bool windOption = options.overrides.windFrom || options.overrides.windTo;
    format->begin(LogLayout{windOption ? std::nullopt : legs.windColumn(),
                            options.overrides.windFrom.has_value(), legs.distanceUnit(),
                            legs.has(plan::Column::alt), legs.has(plan::Column::oat),
                            legs.has(plan::Column::dev) || options.overrides.deviation.has_value(),
                            legs.has(plan::Column::notes), options.utc, legs.carriedNames(),
                            options.settings.fuelOnBoard});
  }
  const auto sayNotes = [&] {
    while (const auto note = legs.takeNote()) {
      writer.flush();
      diagnostics.say(where(tableName, 0) + *note);
    }
  };
  sayNotes();
  bool grounded = false;
  std::optional<plan::TableError> stopped;
  for (std::optional<plan::PlannedLeg> leg = headerRead ? legs.next() : std::nullopt;
       leg && writer.error() == 0; leg = legs.next()) {
    if (options.settings.fuelOnBoard && !leg->fuelRate) {
      stopped =
          plan::TableError{leg->line,
                           "no value in column \"fuel_rate\" and no --fuel-rate: --fuel needs the "
                           "fuel rate of every leg"};
      break;
    }
    sayNotes();
    const LogRow row = log.add(*leg);
    format->row(row);
    if (row.status != LegStatus::ok) {
      grounded = true;
      writer.flush();
      diagnostics.say(where(tableName, leg->line).append(legName(row)).append(statusProblem(row)));
    }
  }
  if (!stopped && legs.error()) stopped = legs.error();
  const int readError = legs.readError();
  if (writer.error() == 0) {
    if (stopped) {
      format->stop(stopped->line == 0 ? std::nullopt : std::optional(stopped->line),
                   stopped->message);
    } else if (readError != 0) {
      format->stop(std::nullopt, std::generic_category().message(readError));
    } else {
      format->end(log.total());
    }
  }
  writer.flush();

  if (writer.error() != 0) return diagnostics.fail(text::outputFailure(writer.error()));
  if (readError != 0) return diagnostics.fail(text::inputFailure(tableName, readError));
  if (stopped) return diagnostics.fail(where(tableName, stopped->line) + stopped->message);
  return grounded ? 3 : 0;
}

}  // namespace vantorel::navlog
