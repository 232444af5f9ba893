// The log for people: a header, a row per leg in fixed columns whose figures
// add up by hand, and a totals line.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "log/log_columns.hpp"
#include "log/log_format.hpp"
#include "log/shown_cells.hpp"
#include "log/shown_figures.hpp"
#include "log/shown_text.hpp"
#include "text/number_format.hpp"
#include "text/time_text.hpp"
#include "text/utf8.hpp"

namespace vantorel::log {
namespace {

// A name cut or padded to `width` characters.
std::string fitName(std::string_view name, std::size_t width) {
  PrintableText out = printable(name, width, FormatCharacters::shown);
  out.text.append(width - out.characters, ' ');
  return out.text;
}

const std::string kNone;

// The width of each column, its blank before it included; numbers are
// right-aligned at the column's right edge.
constexpr std::size_t kLeg = 3, kName = 13, kAlt = 6, kOat = 4, kTc = 4, kTas = 4, kWind = 7,
                      kAngle = 4, kDist = 6, kGs = 4, kEte = 5, kTime = 5, kEta = 6, kFuel = 5,
                      kLeft = 6, kMark = 16, kPhase = 8, kTerrain = 7, kAirway = 7;

// The terrain's columns vantorel-legs --terrain adds that the log carries,
// terrain_ft and safe_ft; CLR is the table's clearance.
constexpr std::size_t kCarriedTerrain = 2;

class TextLog final : public LogFormat {
 public:
  explicit TextLog(text::Writer& out) : out_(out) {}
  void begin(const LogLayout& layout) override {
    layout_ = layout;
    for (std::size_t k = 0; k < kCarriedTerrain; ++k) {
      terrain_[k] = carriedAt(layout.carried, kTerrainNames[k]);
    }
    partial_ = carriedAt(layout.carried, "terrain_partial");
    airway_ = carriedAt(layout.carried, table::kAirwayColumn);
    shown_.emplace(layout.fuelOnBoard);
    conventionLines(layout);
    aboutLine("Winds and temperatures of the forecast ", layout.forecast, 80);
    aboutLine("Daylight: ", layout.daylight, 240);
    aboutLine("Density altitude: ", layout.densityAltitude, 240);
    headingLine();
  }
  // What the columns hold: the wind's convention, the bearings' and the
  // units.
  void conventionLines(const LogLayout& layout) {
    // The WIND column is always where the wind blows from, however given.
    if (layout.windColumn) {
      out_.text(*layout.windColumn == table::Column::windFrom
                    ? "Wind FROM (table column wind_from)"
                    : "Wind FROM (table column wind_to, turned around)");
    } else {
      out_.text(layout.optionFrom ? "Wind FROM (--wind-from)"
                                  : "Wind FROM (--wind-to, turned around)");
    }
    out_.text(", degrees true.\nTC, WCA, TH in degrees true, MH magnetic");
    if (layout.deviation) out_.text(", CH compass");
    out_.text("; times H:MM.\n");
    if (layout.unit == values::DistanceUnit::none) {
      out_.text("DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.");
    } else {
      out_.text("DIST in ");
      out_.text(values::suffix(layout.unit));
      out_.text("; TAS, WIND speed and GS in ");
      out_.text(values::symbol(values::speedPer(layout.unit)));
      out_.text(".");
    }
    if (layout.altitude) out_.text(" ALT in feet.");
    if (layout.temperature) out_.text(" OAT in degrees C.");
    out_.text("\n");
    // The terrain's columns on a line of their own.
    if (terrain_[0]) {
      out_.text(layout.clearance ? "TERR, SAFE, CLR" : "TERR, SAFE");
      out_.text(" in feet: highest terrain beside the leg (\u2265 a bound), safe altitude");
      out_.text(layout.clearance ? ", least clearance under the track.\n" : ".\n");
    } else if (layout.clearance) {
      out_.text("CLR in feet: least clearance under the track.\n");
    }
  }
  // A line of the header about the flight, where the table says: the
  // forecast, the daylight, the density altitude; at most `most` characters.
  void aboutLine(std::string_view lead, const std::string& said, std::size_t most) {
    if (said.empty()) return;
    out_.text(lead);
    out_.text(printable(said, most, FormatCharacters::shown).text);
    out_.text(".\n");
  }
  // The columns' headings.
  void headingLine() {
    startLine();
    right("LEG", kLeg);
    left("NAME", kName);
    if (airway_) left("AWY", kAirway);
    if (layout_.phase) left("PHASE", kPhase);
    if (layout_.altitude) right("ALT", kAlt);
    if (layout_.temperature) right("OAT", kOat);
    right("TC", kTc);
    right("TAS", kTas);
    right("WIND", kWind);
    right("WCA", kAngle);
    right("TH", kAngle);
    right("VAR", kAngle);
    right("MH", kAngle);
    if (layout_.deviation) {
      right("DEV", kAngle);
      right("CH", kAngle);
    }
    right("DIST", kDist);
    right("GS", kGs);
    right("ETE", kEte);
    right("TIME", kTime);
    right("ETA", etaWidth());
    right("FUEL", kFuel);
    right("LEFT", kLeft);
    for (std::size_t k = 0; k < kCarriedTerrain; ++k) {
      if (terrain_[k]) right(terrainHeading(kTerrainNames[k]), kTerrain);
    }
    if (layout_.clearance) right("CLR", kTerrain);
    if (layout_.notes) {
      edge_ += kMark;
      left("NOTES", 0);
    }
    out_.text("\n");
  }
  // A row's terrain figure `k`, "\u2265" before a lower bound.
  std::string terrainCell(const table::PlannedLeg& leg, std::size_t k) const {
    const auto carried = [&](std::optional<std::size_t> at) {
      return printable(carriedCell(leg, at), 8, FormatCharacters::shown).text;
    };
    return k == 0 ? shownTerrain(carried(terrain_[k]), carried(partial_)) : carried(terrain_[k]);
  }
  void row(const LogRow& r) override { rowLine(r, *shown_, layout_); }
  // One row in `layout`, its figures the next of `shown`.
  void rowLine(const LogRow& r, ShownFigures& shown, const LogLayout& layout) {
    const table::PlannedLeg& leg = *r.planned;
    if (r.leg == 1 && layout_.from && !leg.from.empty()) departureLine(leg.from, layout);
    // The figures that add up across the row and down the columns.
    const ShownCells c = shownCells(r, shown.next(r), layout, FormatCharacters::shown);
    using C = LogColumn;
    startLine();
    right(c[C::leg], kLeg);
    left(fitName(leg.name, 12), kName);
    if (airway_) {
      left(fitName(carriedCell(leg, airway_), kAirway - 1), kAirway);
    }
    if (layout_.phase) left(c[C::phase], kPhase);
    if (layout_.altitude) right(c[C::alt], kAlt);
    if (layout_.temperature) right(c[C::oat], kOat);
    right(c[C::tc], kTc);
    right(c[C::tas], kTas);
    right(c[C::wind], kWind);
    for (const C column : {C::wca, C::th, C::var, C::mh}) right(c[column], kAngle);
    if (layout_.deviation) {
      right(c[C::dev], kAngle);
      right(c[C::ch], kAngle);
    }
    right(c[C::dist], kDist);
    right(c[C::gs], kGs);
    right(c[C::ete], kEte);
    right(c[C::time], kTime);
    right(c[C::eta], etaWidth());
    right(c[C::fuel], kFuel);
    right(c[C::left], kLeft);
    for (std::size_t k = 0; k < kCarriedTerrain; ++k) {
      if (terrain_[k]) right(terrainCell(leg, k), kTerrain);
    }
    if (layout_.clearance) {
      right(leg.clearance ? std::string(text::shortest(*leg.clearance).view()) : std::string(),
            kTerrain);
    }
    const std::string& notes = layout_.notes ? c[C::notes] : kNone;
    if (!c.mark.empty() || !notes.empty()) left(c.mark, kMark);
    if (!notes.empty()) left(notes, 0);
    out_.text("\n");
  }
  void end(const LogTotal& t, const std::vector<AlternateLog>& alternates) override {
    totalLine(t, layout_);
    for (const AlternateLog& alternate : alternates) {
      // Each alternate under its own heading, from the destination.
      out_.text("\nALTERNATE ");
      out_.text(printable(alternate.name, 80, FormatCharacters::shown).text);
      out_.text("\n");
      const LogLayout its = alternateLayout(layout_, alternate);
      ShownFigures shown(its.fuelOnBoard);
      for (const LogRow& r : alternate.rows) rowLine(r, shown, its);
      totalLine(alternate.total, its);
    }
    if (t.fuel) {
      fuelBlock(*t.fuel, shownTotalFuel(t, layout_.fuelOnBoard),
                shownAlternateFuel(*t.fuel, alternates));
    }
  }
  // The TOTAL line of `t` in `layout`.
  void totalLine(const LogTotal& t, const LogLayout& layout) {
    const ShownCells c = shownTotalCells(t, layout);
    using C = LogColumn;
    startLine();
    left(c[C::name], kLeg + namesWidth());
    edge_ += headingsWidth();
    right(c[C::dist], kDist);
    edge_ += kGs + kEte;
    right(c[C::time], kTime);
    right(c[C::eta], etaWidth());
    right(c[C::fuel], kFuel);
    right(c[C::left], kLeft);
    out_.text("\n");
  }
  void stop(std::optional<std::size_t>, std::string_view) override {}

 private:
  void startLine() { position_ = edge_ = 0; }
  // The leg's cell of the carried column at `at`; empty where there is none.
  static std::string_view carriedCell(const table::PlannedLeg& leg, std::optional<std::size_t> at) {
    return at && *at < leg.carried.size() ? std::string_view(leg.carried[*at]) : kNone;
  }
  // The columns from NAME to PHASE.
  std::size_t namesWidth() const {
    return kName + (airway_ ? kAirway : 0) + (layout_.phase ? kPhase : 0);
  }
  // The columns from ALT (or TC) to CH.
  std::size_t headingsWidth() const {
    return (layout_.altitude ? kAlt : 0) + (layout_.temperature ? kOat : 0) + kTc + kTas + kWind +
           4 * kAngle + (layout_.deviation ? 2 * kAngle : 0);
  }
  // The point the route starts at, with the departure time and the fuel
  // on board after taxi.
  void departureLine(std::string_view from, const LogLayout& layout) {
    startLine();
    edge_ = kLeg;
    left(fitName(from, 12), namesWidth());
    edge_ += headingsWidth() + kDist + kGs + kEte + kTime;
    right(layout.departure ? std::string(text::clock(layout.departure, layout.utc)->view()) : "",
          etaWidth());
    edge_ += kFuel;
    right(layout.fuelOnBoard ? fixedText(*layout.fuelOnBoard, 1) : "", kLeft);
    out_.text("\n");
  }
  // The fuel block under the totals, its figures adding up by hand.
  void fuelBlock(const FuelBlock& block, std::optional<std::int64_t> tripTenths,
                 std::optional<std::int64_t> alternateTenths) {
    out_.text("\nFUEL");
    if (!layout_.fuelUnit.empty()) {
      out_.text(" (");
      out_.text(layout_.fuelUnit);
      out_.text(")");
    }
    out_.text("\n");
    for (const FuelLine& line : shownFuelLines(block, tripTenths, alternateTenths)) {
      startLine();
      left(line.name, 20);
      right(line.figure, 8);
      out_.text("\n");
    }
  }
  // The ETA column, one wider for the Z of UTC times.
  std::size_t etaWidth() const { return kEta + (layout_.utc ? 1 : 0); }
  // `s` ending at the column's right edge, or further right when it is too
  // wide, with at least one blank before it (none at the start of a line).
  void right(std::string_view s, std::size_t width) {
    edge_ += width;
    if (s.empty()) return;
    const std::size_t gap = position_ == 0 ? 0 : 1;
    const std::size_t length = columns(s);
    const std::size_t start = position_ + gap + length <= edge_ ? edge_ - length : position_ + gap;
    out_.repeat(' ', start - position_);
    out_.text(s);
    position_ = start + length;
  }
  // `s` from the column's left edge, after one blank.
  void left(std::string_view s, std::size_t width) {
    const std::size_t start = position_ == 0 && edge_ == 0 ? 0 : std::max(edge_, position_) + 1;
    edge_ += width;
    if (s.empty()) return;
    out_.repeat(' ', start - position_);
    out_.text(s);
    position_ = start + columns(s);
  }
  // Characters on screen: UTF-8 sequences count as one.
  static std::size_t columns(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }
  text::Writer& out_;
  LogLayout layout_;
  // Where the table carries the terrain's columns and the mark of a bound.
  std::array<std::optional<std::size_t>, kCarriedTerrain> terrain_{};
  std::optional<std::size_t> partial_;
  std::optional<std::size_t> airway_;  // where the table carries the airway
  std::optional<ShownFigures> shown_;
  std::size_t position_ = 0;  // characters written on this line
  std::size_t edge_ = 0;      // the current column's right edge
};

}  // namespace

std::unique_ptr<LogFormat> makeTextLog(text::Writer& out) { return std::make_unique<TextLog>(out); }

}  // namespace vantorel::log
