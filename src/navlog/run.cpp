#include "navlog/run.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "log/alternate_logs.hpp"
#include "log/fuel_setup.hpp"
#include "log/log_format.hpp"
#include "log/nav_log.hpp"
#include "log/shown_figures.hpp"
#include "log/shown_text.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "platform/program.hpp"
#include "sideview/side_view.hpp"
#include "sideview/svg.hpp"
#include "table/leg_table.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/time_text.hpp"
#include "text/writer.hpp"

namespace vantorel::navlog {
namespace {

std::string legName(const log::LogRow& row) {
  std::string name = "leg " + std::to_string(row.leg);
  if (!row.planned->name.empty()) name.append(" ").append(text::quoted(row.planned->name));
  return name;
}

// Fuel as the log shows it, to a tenth.
std::string tenths(float v) { return log::fixedText(v, 1); }
std::string tenths(std::optional<std::int64_t> v) { return v ? log::tenthsText(*v) : "nan"; }

// Why a leg is not ok, for standard error.
std::string statusProblem(const log::LogRow& row) {
  switch (row.status) {
    case log::LegStatus::unflyable:
      return " cannot be flown: the wind is stronger than the cruising speed can offset";
    case log::LegStatus::outOfFuel:
      return " runs out of fuel: it leaves " + tenths(*row.fuelLeft);
    case log::LegStatus::belowReserve:
      return " leaves " + tenths(*row.fuelLeft) + " fuel, below the reserve of " +
             tenths(row.reserve);
    case log::LegStatus::intoTerrain:
      return " cannot be flown as planned: its path goes " +
             text::groupedWhole(-*row.planned->clearance) + " ft into the terrain under its track";
    case log::LegStatus::ok:
      break;
  }
  return {};
}

// An empty pipe is most often the command before it failing.
constexpr std::string_view kEmptyStandardInput =
    "standard input is empty: the command before vantorel-navlog in the pipe may have failed";

// The fuel figures the options give, and the aircraft file.
log::FuelRequest fuelRequest(const Options& options) {
  return {options.aircraftFile,       options.fuel,        options.taxiFuel,
          options.contingencyPercent, options.reserveFuel, options.reserveMinutes};
}

// The card's settings, its columns by the names the table's header gives;
// or why a name is neither the card's nor the table's.
text::Result<card::CardSettings> cardSettings(const Options& options, const log::FuelSetup& fuel,
                                              const table::LegTableReader& legs, bool headerRead) {
  card::CardSettings card = options.card;
  if (headerRead && options.format == log::Format::pdf && !options.cardColumns.empty()) {
    // The card's CLR is the table's clearance, after what it carries.
    std::vector<std::string> names = legs.carriedNames();
    if (legs.has(table::Column::clearance)) names.emplace_back(log::kTerrainNames[2]);
    auto fields = card::resolveColumns(options.cardColumns, names);
    if (!fields) return text::usageFailure(std::move(fields).error().message);
    card.columns = *std::move(fields);
  }
  card.aircraft = fuel.aircraft;
  card.fuelOnBoard = options.fuel;
  card.taxiFuel = fuel.settings.taxi;
  return card;
}

// Where the log's clock starts: --depart, else the start_utc of the
// table's first row, `first` (null when there is none; vantorel-legs
// --depart writes it), in UTC; and a note when the two differ.
struct Departure {
  std::optional<std::int32_t> minute;  // of the day
  bool utc = false;
  std::optional<std::string> note;
};
Departure departureOf(const Options& options, const table::PlannedLeg* first) {
  const std::optional<values::Instant> table = first ? first->start : std::nullopt;
  Departure departure{options.settings.departure, options.utc, std::nullopt};
  if (!table) return departure;
  if (!options.settings.departure) return {table->minute, true, std::nullopt};
  if (*options.settings.departure != table->minute || !options.utc) {
    departure.note = "the table departs at " +
                     std::string(text::clock(table->minute, true).view()) +
                     " (start_utc); the log's clock starts at --depart " +
                     std::string(text::clock(*options.settings.departure, options.utc).view());
  }
  return departure;
}

// What the log's header says of the table, its first row `first` (null
// when there is none) and the options.
log::LogLayout logLayout(const Options& options, const table::LegTableReader& legs,
                         const log::LogSettings& settings, const log::FuelSettings& fuel, bool utc,
                         const table::PlannedLeg* first) {
  const bool windOption = options.overrides.windFrom || options.overrides.windTo;
  return log::LogLayout{
      .windColumn = windOption ? std::nullopt : legs.windColumn(),
      .optionFrom = options.overrides.windFrom.has_value(),
      .unit = legs.distanceUnit(),
      .altitude = legs.has(table::Column::alt),
      .temperature = legs.has(table::Column::oat),
      .deviation = legs.has(table::Column::dev) || options.overrides.deviation.has_value(),
      .notes = legs.has(table::Column::notes),
      .variation = legs.has(table::Column::var) || options.overrides.variation.has_value(),
      .utc = utc,
      .carried = legs.carriedNames(),
      .fuelOnBoard = settings.fuelOnBoard,
      .from = legs.has(table::Column::from),
      .phase = legs.has(table::Column::phase),
      .fuelUnit = fuel.unit,
      .departure = settings.departure,
      .forecast = windOption || !first ? std::string() : first->forecast,
      .daylight = first ? first->daylight : std::string(),
      .densityAltitude = first ? first->densityAltitude : std::string(),
      .clearance = legs.has(table::Column::clearance)};
}

// Says a line on standard error after the log written so far, so that a
// terminal shows the two in order: "<table>[:<line>]: <message>".
class TableSpeaker {
 public:
  TableSpeaker(text::Writer& writer, text::Diagnostics& diagnostics, std::string_view tableName)
      : writer_(writer), diagnostics_(diagnostics), tableName_(tableName) {}
  void say(std::size_t line, std::string_view message) {
    writer_.flush();
    diagnostics_.say(text::located(tableName_, line, message));
  }
  // The notes the table's reader has gathered, each once.
  void sayNotes(table::LegTableReader& legs) {
    while (const auto note = legs.takeNote()) say(0, *note);
  }

 private:
  text::Writer& writer_;
  text::Diagnostics& diagnostics_;
  std::string_view tableName_;
};

// What writing the rows found: the failure that stopped them, whether a
// leg cannot be flown as planned, the fuel rate the fuel block takes, and
// the alternates, logged apart after the route.
struct RowsWritten {
  std::optional<text::Failure> stopped;
  bool grounded = false;
  std::optional<float> cruiseRate;
  std::vector<log::AlternateLog> alternates = {};
};

// What the rows are written from and to: the table's reader and the room
// it reads each row into, the log's settings and the fuel rate known
// before the rows, the format, the writer whose first error stops them,
// where their notes are said, and the side view collected, if asked for.
struct RowsRequest {
  table::LegTableReader& legs;
  table::PlannedLeg& planned;
  const log::LogSettings& settings;
  std::optional<float> cruiseRate;
  log::LogFormat& format;
  const text::Writer& writer;
  TableSpeaker& speaker;
  std::optional<sideview::SideViewBuilder>& sideView;
};

// Writes a row per leg of the table, from `first` (the read that filled
// the request's `planned`, the reader's room for every row), until its
// end, an error, or an output that fails; a leg that cannot be flown is
// said each time, a flight short of fuel once, where it first runs short.  The alternates'
// rows, after the route's, are kept for the log's end.
RowsWritten writeRows(const RowsRequest& asked, text::Result<bool> first, log::NavLog& navLog) {
  table::LegTableReader& legs = asked.legs;
  table::PlannedLeg& planned = asked.planned;
  const log::LogSettings& settings = asked.settings;
  log::LogFormat& format = asked.format;
  TableSpeaker& speaker = asked.speaker;
  RowsWritten written{.stopped = std::nullopt, .grounded = false, .cruiseRate = asked.cruiseRate};
  std::array<bool, 5> said{};  // by log::LegStatus
  log::AlternateLogs alternates(settings, written.alternates);
  std::string destination;  // the route's last point
  bool routeSeen = false;
  for (auto read = std::move(first); asked.writer.error() == 0; read = legs.next(planned)) {
    if (!read) {
      written.stopped = read.error();
      break;
    }
    if (!*read) break;
    const table::PlannedLeg& leg = planned;
    if (settings.fuelOnBoard && !leg.fuelRate) {
      written.stopped =
          text::failureAt(leg.line,
                          "no value in column \"fuel_rate\" and no --fuel-rate: --fuel needs the "
                          "fuel rate of every leg");
      return written;
    }
    speaker.sayNotes(legs);
    if (!leg.alternate && !written.alternates.empty()) {
      written.stopped = text::failureAt(
          leg.line, "a row of the route after the alternates' rows: they come last");
      return written;
    }
    if (leg.alternate && !routeSeen) {
      written.stopped =
          text::failureAt(leg.line, "an alternate's row with no route before it to divert from");
      return written;
    }
    log::LogRow row{};
    std::string alternateName;
    if (leg.alternate) {
      row = alternates.add(leg, destination, navLog.total().fuelLeft);
      alternateName = "alternate " + text::quoted(leg.name) + ": ";
    } else {
      if (!written.cruiseRate && leg.cruise()) written.cruiseRate = leg.fuelRate;
      row = navLog.add(leg);
      destination = leg.name;
      routeSeen = true;
      format.row(row);
      if (asked.sideView) asked.sideView->add(leg);
    }
    if (row.status != log::LegStatus::ok && !said[static_cast<std::size_t>(row.status)]) {
      // A leg that cannot be flown is said each time.
      said[static_cast<std::size_t>(row.status)] =
          row.status != log::LegStatus::unflyable && row.status != log::LegStatus::intoTerrain;
      written.grounded = true;
      speaker.say(leg.line, alternateName + legName(row).append(statusProblem(row)));
    }
  }
  return written;
}

// Ends the log with its total, the alternates and, when asked for, the
// fuel block: whether the fuel on board is below the minimum the fuel
// block requires (said, whether or not the log could be made), or why
// the log could not be made.
text::Result<bool> endLog(const log::NavLog& navLog, const log::FuelSetup& fuel,
                          const RowsWritten& rows, const log::LogSettings& settings,
                          log::LogFormat& format, TableSpeaker& speaker) {
  const log::LogTotal total =
      log::withFuelBlock(navLog.total(), fuel, rows.cruiseRate, rows.alternates);
  format.end(total, rows.alternates);
  text::Result<void> made = format.outcome();
  bool shortOfFuel = false;
  if (total.fuel && total.fuel->extra && *total.fuel->extra < 0) {
    const log::ShownFuel shown =
        log::shownFuel(*total.fuel, log::shownTotalFuel(total, settings.fuelOnBoard),
                       log::shownAlternateFuel(*total.fuel, rows.alternates));
    speaker.say(0, "the fuel on board, " + tenths(shown.onBoard) +
                       ", is below the minimum required, " + tenths(shown.minimum));
    shortOfFuel = true;
  }
  if (!made) return std::move(made).error();
  return shortOfFuel;
}

std::string noAltitude(const std::string& path) {
  return "--profile " + path + ": the table plans no altitude (column \"alt\") to draw";
}

// Writes --profile's picture of `profile`, whole or not at all; or why it
// could not be.
text::Result<void> writeSideView(const std::string& path, const sideview::SideView& profile,
                                 const Drawing& drawing) {
  if (!profile.drawable()) return text::Failure{noAltitude(path)};
  const DrawPng png = drawing.png;
  const bool asPng = sideViewKindOf(path) == SideViewKind::png;
  // Laid out as the drawing will measure its text: a PNG by pango's
  // measure, an SVG by its reader's, which is not known.
  const sideview::Scene scene =
      sideview::sceneOf(profile, kSideViewWidth, kSideViewHeight, kSideViewFont,
                        asPng ? drawing.textWidth : sideview::TextWidth(sideview::estimatedWidth));
  std::string bytes;
  if (asPng) {
    if (png == nullptr) return text::Failure{"--profile " + path + ": this program draws no PNG"};
    auto drawn = png(scene);
    if (!drawn) return std::move(drawn).error();
    bytes = *std::move(drawn);
  } else {
    bytes = sideview::svgOf(scene);
  }
  return platform::writeWhole(path, bytes);
}

// Ends the log as its rows left it: stopped where they stopped, else with
// its totals and fuel block, which may stop it or find it short of fuel.
void endRows(RowsWritten& rows, log::NavLog& navLog, const log::FuelSetup& fuel,
             const log::LogSettings& settings, log::LogFormat& format, TableSpeaker& speaker) {
  if (rows.stopped) {
    format.stop(rows.stopped->line == 0 ? std::nullopt : std::optional(rows.stopped->line),
                rows.stopped->message);
    return;
  }
  text::Result<bool> shortOfFuel = endLog(navLog, fuel, rows, settings, format, speaker);
  if (!shortOfFuel) {
    rows.stopped = std::move(shortOfFuel).error();
  } else {
    rows.grounded = rows.grounded || *shortOfFuel;
  }
}

// How the run ends once its log is written whole: why it stopped, else
// the profile picture written, and whether the flight is grounded.
text::Result<text::Ending> endOf(const Options& options, const Drawing& drawing,
                                 const RowsWritten& rows, bool emptyInput,
                                 const std::optional<sideview::SideViewBuilder>& profile,
                                 std::string_view tableName) {
  if (emptyInput) return text::Failure{std::string(kEmptyStandardInput)};
  if (rows.stopped) return text::failureIn(tableName, *rows.stopped);
  if (profile) {
    if (auto written = writeSideView(options.profile, profile->profile(), drawing); !written) {
      return written.error();
    }
  }
  return rows.grounded ? text::Ending::grounded : text::Ending::complete;
}

}  // namespace

text::Result<text::Ending> writeLog(const Options& options, const Drawing& drawing,
                                    text::InputSource& table, std::string_view tableName,
                                    text::OutputSink& out, text::Diagnostics& diagnostics) {
  text::Writer writer(out);
  table::LegTableReader legs(table, options.overrides, cli::kLegOptionNames);
  const text::Result<void> header = legs.readHeader();
  if (!header && header.error().status == text::kUsageError) {
    return text::usageFailure(header.error().message);
  }
  const bool headerRead = static_cast<bool>(header);
  if (headerRead && !options.profile.empty() && !legs.has(table::Column::alt)) {
    return text::failureIn(tableName, text::failureAt(0, noAltitude(options.profile)));
  }
  auto planned = log::fuelSetup(fuelRequest(options));
  if (!planned) return planned.error();
  const log::FuelSetup& fuel = *planned;
  // The first row is read ahead: it may say where the clock starts.
  table::PlannedLeg leg{};
  text::Result<bool> first = headerRead ? legs.next(leg) : text::Result<bool>(header.error());
  const table::PlannedLeg* const firstLeg = first && *first ? &leg : nullptr;
  // A row the options cannot be used with is refused before a byte of the
  // log.
  if (!first && first.error().status == text::kUsageError) {
    return text::usageFailure(first.error().message);
  }
  const Departure departure = departureOf(options, firstLeg);
  log::LogSettings settings = log::withFuel(options.settings, options.fuel, fuel.settings);
  settings.departure = departure.minute;
  auto card = cardSettings(options, fuel, legs, headerRead);
  if (!card) return card.error();
  const std::unique_ptr<log::LogFormat> format = drawing.makeFormat(options.format, writer, *card);
  if (headerRead) {
    format->begin(logLayout(options, legs, settings, fuel.settings, departure.utc, firstLeg));
  }

  TableSpeaker speaker(writer, diagnostics, tableName);
  if (departure.note) speaker.say(0, *departure.note);
  speaker.sayNotes(legs);
  log::NavLog navLog(settings);
  std::optional<sideview::SideViewBuilder> profile;
  if (!options.profile.empty() && headerRead) {
    profile.emplace(legs.carriedNames(), legs.distanceUnit());
  }
  RowsWritten rows =
      writeRows({legs, leg, settings, fuel.cruiseRate, *format, writer, speaker, profile},
                std::move(first), navLog);
  const bool emptyInput = legs.empty() && tableName == platform::standardInputName;
  if (emptyInput) rows.stopped = text::failureAt(0, std::string(kEmptyStandardInput));
  if (writer.error() == 0) endRows(rows, navLog, fuel, settings, *format, speaker);
  writer.flush();
  if (writer.error() != 0) {
    return text::Failure{toStandardOutput(options)
                             ? text::outputFailure(writer.error())
                             : text::outputFailure(options.output, writer.error())};
  }
  return endOf(options, drawing, rows, emptyInput, profile, tableName);
}

text::Result<text::Ending> writeLogOutput(const Options& options, const Drawing& drawing,
                                          text::InputSource& table, std::string_view tableName,
                                          text::OutputSink& standardOutput,
                                          text::Diagnostics& diagnostics) {
  return platform::writeWholeOrNothing(options.output, standardOutput, [&](text::OutputSink& out) {
    return writeLog(options, drawing, table, tableName, out, diagnostics);
  });
}

std::unique_ptr<log::LogFormat> makeTableLog(log::Format format, text::Writer& out,
                                             const card::CardSettings&) {
  return log::makeLogFormat(format, out);
}

std::string cardProgram(const std::string& executableDirectory) {
  return executableDirectory + "/../libexec/vantorel/vantorel-navlog-card";
}

}  // namespace vantorel::navlog
