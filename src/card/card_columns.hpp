// The kneeboard card's columns: the names --columns takes (the text log's
// column names and the card's own), and the set each page shows when none
// is chosen.  Pure: the drawing is pdf_log.cpp's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_columns.hpp"
#include "log/shown_cells.hpp"
#include "text/result.hpp"

namespace vantorel::card {

// The kneeboard card's page, portrait.
enum class Page { a5, a4, halfLetter, letter };
inline constexpr Page kPages[] = {Page::a5, Page::a4, Page::halfLetter, Page::letter};

// "a5", "a4", "half-letter", "letter", as --page takes them.
std::string_view pageName(Page page);

// A column of the card: one of its own, or one the table carries (a
// frequency), by its place among the table's carried columns.
struct CardField {
  std::optional<log::LogColumn> column;
  std::size_t carried = 0;
  bool operator==(const CardField&) const = default;
};

// The names of --columns "ALT,MH,DIST,...": each trimmed; or why the list
// is not one (an empty name, a name given twice).
text::Result<std::vector<std::string>> splitColumnList(std::string_view text);

// The fields the names stand for, in their order: a card column by the
// text log's name or the card's heading (NAME or CHECKPOINT), or a column
// the table carries, each in any case; or the line that says which name is
// neither, and the one likely meant.
text::Result<std::vector<CardField>> resolveColumns(const std::vector<std::string>& names,
                                                    const std::vector<std::string>& carriedNames);

// What the default set depends on: what the table and the options give.
struct CardContent {
  bool altitude = false;     // an alt column
  bool variation = false;    // a variation, so MH
  bool deviation = false;    // a deviation, so CH
  bool departure = false;    // --depart, so ETA (else TIME)
  bool fuelOnBoard = false;  // --fuel, so LEFT (else USED)
  bool fuel = false;         // a fuel figure on some row
  bool notes = false;        // a note, a mark or a carried cell on some row
};

// The columns a page shows when none is chosen, in their order: the
// checkpoint, ALT, the heading to steer (CH, MH or TH, whichever the table
// allows), DIST, GS, ETE, ETA or TIME, FUEL, LEFT or USED, the write-in
// boxes and NOTES on every page; on A4 and letter also the planning
// columns WIND, TC, WCA, TH, VAR, MH, DEV and FLOWN (those the table
// allows).  A column the table gives nothing for is left out.
std::vector<log::LogColumn> defaultColumns(Page page, const CardContent& content);

// The heading the pilot steers: CH with a deviation, else MH with a
// variation, else TH.
log::LogColumn steeredBy(const CardContent& content);

// Whether a default column is a planning one (WIND, TC, WCA, the headings
// but the one steered, VAR, DEV, FLOWN), which gives way, the last first,
// when the table's figures are too wide for the page.
bool givesWay(log::LogColumn column, const CardContent& content);

// The column's heading on the card: "CHECKPOINT", "A.FUEL".
std::string_view cardHeading(log::LogColumn column);

// The terrain's columns (log::kTerrainNames) the card shows as columns of
// their own, after the figures and before NOTES, by log::terrainHeading's
// headings; --columns takes them by either name.

// The airspace column's cell as the card writes it, short: each airspace's
// class and name and where along the leg it is in it, "D MUNICH CTR
// 2.1-7.4", those not placed marked "?", joined by "; ".  What cannot be
// read is left as it is.
std::string shortAirspace(std::string_view cell);
// Whether the pilot writes in it in flight.
bool writeIn(log::LogColumn column);

// What the card says beyond the table: its page and columns (empty for the
// page's default set), the flight's date and the aircraft (each may be
// empty), and the fuel on board before taxi.
struct CardSettings {
  Page page = Page::a5;
  std::vector<CardField> columns;
  std::string date;
  std::string aircraft;
  std::optional<float> fuelOnBoard;  // before taxi
  float taxiFuel = 0;
};

}  // namespace vantorel::card
