/*
 * Turns solved rows and totals into the text cells that a printed log lays out. Figures come from
 * two sources: the shown row, already rounded for display, and the log row or planned leg, used
 * where no shown figure is taken or as a fallback. A cell that is not assigned stays an empty
 * string, which is how an absent figure reads, except that unknown times are drawn as dashes.
 */
#include "log/shown_cells.hpp"

#include <algorithm>

#include "log/shown_text.hpp"
#include "table/leg_columns.hpp"
#include "text/time_text.hpp"

namespace vantorel::log {
namespace {

using C = LogColumn;

std::string degrees(const std::optional<int>& v) { return v ? degreesText(*v) : std::string(); }
std::string angle(const std::optional<int>& v) { return v ? angleText(*v) : std::string(); }
std::string tenths(const std::optional<std::int64_t>& v) {
  return v ? tenthsText(*v) : std::string();
}
std::string oneDecimal(const std::optional<float>& v) {
  return v ? fixedText(*v, 1) : std::string();
}
std::string duration(const std::optional<std::int64_t>& minutes) {
  return std::string(text::orElse(text::hoursAndMinutes(minutes), "--:--"));
}
// An unknown ETA has two causes. If the running time is known, only the departure is missing and
// the cell stays blank; if the time is unknown as well, dashes say so.
std::string etaText(const std::optional<std::int32_t>& minute, bool timeKnown, bool utc) {
  return std::string(text::orElse(text::clock(minute, utc), timeKnown ? "" : "--:--"));
}
std::string wholeLine(std::string_view s, FormatCharacters format) {
  return printable(s, std::string_view::npos, format).text;
}

}  // namespace

ShownCells shownCells(const LogRow& r, const ShownRow& s, const LogLayout& layout,
                      FormatCharacters format) {
  const table::PlannedLeg& leg = *r.planned;
  ShownCells c;
  c[C::leg] = std::to_string(r.leg);
  c[C::name] = wholeLine(leg.name, format);
  c[C::checkpoint] =
      leg.from.empty() ? c[C::name] : wholeLine(leg.from, format) + " \u2192 " + c[C::name];
  if (leg.phase) c[C::phase] = std::string(table::phaseName(*leg.phase));
  if (leg.altitude) c[C::alt] = fixedText(*leg.altitude, 0);
  if (leg.temperature) c[C::oat] = signedWholeText(*leg.temperature);
  // The shown course is preferred, and the leg's own is rounded only when there is none.
  c[C::tc] = s.course ? degreesText(*s.course) : roundedBearingText(leg.course);
  c[C::tas] = fixedText(leg.cruisingSpeed, 0);
  c[C::wind] = windText(leg.windFrom, leg.windSpeed);
  if (s.wca) c[C::wca] = signedWholeText(static_cast<float>(*s.wca));
  c[C::th] = degrees(s.heading);
  c[C::var] = angle(s.variation);
  c[C::mh] = degrees(s.magnetic);
  c[C::dev] = angle(s.deviation);
  c[C::ch] = degrees(s.compass);
  // Tenths already settled for display win over rounding the leg's distance afresh here.
  c[C::dist] = s.distanceTenths ? tenthsText(*s.distanceTenths) : fixedText(leg.distance, 1);
  c[C::flown] = tenths(s.flownTenths);
  if (r.groundspeed) c[C::gs] = fixedText(*r.groundspeed, 0);
  c[C::ete] = duration(s.eteMinutes);
  // The running time comes from the log row, not from adding up the ete cells.
  c[C::time] = duration(r.time);
  c[C::eta] = etaText(r.eta, r.time.has_value(), layout.utc);
  c[C::fuel] = tenths(s.fuelTenths);
  c[C::left] = oneDecimal(r.fuelLeft);
  c[C::used] = oneDecimal(r.fuelUsed);
  c[C::notes] = wholeLine(leg.notes, format);
  // An ok leg gets an empty mark.
  c.mark = r.status == LegStatus::unflyable      ? "CANNOT BE FLOWN"
           : r.status == LegStatus::belowReserve ? "BELOW RESERVE"
           : r.status == LegStatus::outOfFuel    ? "OUT OF FUEL"
           : r.status == LegStatus::intoTerrain  ? "INTO TERRAIN"
                                                 : "";
  return c;
}

ShownCells shownTotalCells(const LogTotal& t, const LogLayout& layout) {
  ShownCells c;
  // Set in both columns, so the label appears whichever of them a log prints.
  c[C::checkpoint] = c[C::name] = "TOTAL";
  c[C::dist] = c[C::flown] = fixedText(t.distance, 1);
  c[C::ete] = c[C::time] = duration(t.time);
  c[C::eta] = etaText(t.eta, t.time.has_value(), layout.utc);
  // Worked out by shownTotalFuel, whereas the used cell below is the log's own running sum to one
  // decimal.
  c[C::fuel] = tenths(shownTotalFuel(t, layout.fuelOnBoard));
  c[C::left] = oneDecimal(t.fuelLeft);
  c[C::used] = oneDecimal(t.fuelUsed);
  return c;
}

LogLayout alternateLayout(const LogLayout& layout, const AlternateLog& alternate) {
  // Works on a copy, so the route's layout is untouched and the other settings, such as the UTC
  // mark and the units, carry over.
  LogLayout its = layout;
  its.departure.reset();
  its.fuelOnBoard = alternate.fuelOnBoard;
  return its;
}

// The index also serves a leg's carried cells, which stand in the same order as the names. If a
// name occurs twice, the first is found.
std::optional<std::size_t> carriedAt(const std::vector<std::string>& carried,
                                     std::string_view name) {
  const auto found = std::find(carried.begin(), carried.end(), name);
  if (found == carried.end()) return std::nullopt;
  return static_cast<std::size_t>(found - carried.begin());
}

// Matches whole names exactly, by their position in kTerrainNames, so reordering that array would
// swap the headings.
std::string_view terrainHeading(std::string_view name) {
  if (name == kTerrainNames[0]) return "TERR";
  if (name == kTerrainNames[1]) return "SAFE";
  if (name == kTerrainNames[2]) return "CLR";
  return {};
}

std::string shownTerrain(std::string_view terrain, std::string_view partial) {
  std::string shown(terrain);
  // Any text at all in the partial cell counts as the mark. An empty terrain stays empty, as a
  // bound without a number would mean nothing.
  if (!shown.empty() && !partial.empty()) shown.insert(0, "\u2265");
  return shown;
}

}  // namespace vantorel::log
