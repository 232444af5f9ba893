// The log as CSV: a header, then a row per leg with its exact figures, the
// alternates' after the route's.
#include <string>
#include <string_view>

#include "log/log_format.hpp"
#include "table/csv.hpp"
#include "table/leg_columns.hpp"
#include "text/number_format.hpp"
#include "text/time_text.hpp"

namespace vantorel::log {
namespace {

// begin() cuts this text by position: characters 0 to 3 are "leg,", 4 to 7 are "name", and the
// rest starts at the comma before alt. Changing either of the first two names means changing those
// offsets, and a new column needs its cell at the same place in row().
constexpr std::string_view kCsvHeader =
    "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
    "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n";

// begin() has to run before row(), since it sets which optional columns the rows carry and how the
// ETA is written.
class CsvLog final : public LogFormat {
 public:
  explicit CsvLog(text::Writer& out) : out_(out) {}
  void begin(const LogLayout& layout) override {
    utc_ = layout.utc;
    from_ = layout.from;
    phase_ = layout.phase;
    // from after leg and phase after name, when the table gives them.
    std::string_view header = kCsvHeader.substr(0, kCsvHeader.size() - 1);
    out_.text(header.substr(0, 4));
    if (from_) out_.text("from,");
    out_.text(header.substr(4, 4));
    if (phase_) out_.text(",phase");
    out_.text(header.substr(8));
    // The header's newline was cut off above so that the carried columns can follow notes on the
    // same line.
    for (const std::string& name : layout.carried) {
      out_.text(",");
      table::writeCsvCell(out_, name);
    }
    out_.text("\n");
  }
  void row(const LogRow& r) override {
    const table::PlannedLeg& leg = *r.planned;
    out_.whole(static_cast<std::int64_t>(r.leg));
    out_.text(",");
    if (from_) {
      table::writeCsvCell(out_, leg.from);
      out_.text(",");
    }
    table::writeCsvCell(out_, leg.name);
    // The comma goes out even when the leg has no phase, leaving an empty cell so that later
    // columns stay aligned. The alternate mark takes precedence over a phase of the leg's own.
    if (phase_) {
      out_.text(",");
      if (leg.alternate) {
        out_.text(table::kAlternatePhase);
      } else if (leg.phase) {
        out_.text(table::phaseName(*leg.phase));
      }
    }
    number(leg.altitude);
    number(leg.temperature);
    number(leg.course);
    number(leg.cruisingSpeed);
    number(leg.windFrom);
    number(leg.windSpeed);
    number(r.wca);
    number(r.heading);
    number(leg.variation);
    number(r.magnetic);
    number(leg.deviation);
    number(r.compass);
    number(leg.distance);
    number(r.distanceFlown);
    number(r.groundspeed);
    number(r.headwind);
    number(r.crosswind);
    cell(text::hoursAndMinutes(r.ete));
    cell(text::hoursAndMinutes(r.time));
    cell(text::clock(r.eta, utc_));
    number(r.fuel);
    number(r.fuelUsed);
    number(r.fuelLeft);
    out_.text(",");
    out_.text(statusName(r.status));
    out_.text(",");
    table::writeCsvCell(out_, leg.notes);
    // Nothing here pads or cuts: the cells match the header only when leg.carried has as many
    // entries as layout.carried.
    for (const std::string& cell : leg.carried) {
      out_.text(",");
      table::writeCsvCell(out_, cell);
    }
    out_.text("\n");
  }
  // The alternates' rows after the route's, each numbered from 1 and
  // timed and fuelled from the destination.
  void end(const LogTotal&, const std::vector<AlternateLog>& alternates) override {
    // They go through row(), so they fit the header already written; with no alternates nothing is
    // added.
    for (const AlternateLog& alternate : alternates) {
      for (const LogRow& r : alternate.rows) row(r);
    }
  }
  void stop(std::optional<std::size_t>, std::string_view) override {}

 private:
  // Writes its own leading comma, so an empty value still holds its column: 2.5, empty, 7.5 comes
  // out as ",2.5,,7.5".
  void number(std::optional<float> value) {
    out_.text(",");
    if (value) out_.shortest(*value);
  }
  void cell(const std::optional<text::TimeText>& time) {
    out_.text(",");
    if (time) out_.text(time->view());
  }
  text::Writer& out_;
  bool utc_ = false, from_ = false, phase_ = false;
};

}  // namespace

std::unique_ptr<LogFormat> makeCsvLog(text::Writer& out) { return std::make_unique<CsvLog>(out); }

}  // namespace vantorel::log
