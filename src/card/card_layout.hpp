// The kneeboard card's layout, before anything is drawn: the page's
// measures, the columns that fit its width and the type size they fit at,
// and the rows each page holds.  Text is measured by a function the
// caller gives (pango's, in the drawing), so that the layout needs no
// cairo and can be tested without it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/card_columns.hpp"
#include "log/log_columns.hpp"
#include "log/log_format.hpp"
#include "text/result.hpp"

namespace vantorel::card {

inline constexpr double kPointsPerMm = 72 / 25.4;
constexpr double mm(double v) { return v * kPointsPerMm; }

// Margins a kneeboard's clip leaves free at the top.
inline constexpr double kTop = mm(10), kSide = mm(8), kBottom = mm(8);
inline constexpr double kWriteIn = mm(10);   // each blank box, at least
inline constexpr double kPadding = mm(0.8);  // inside each column, either side
inline constexpr double kNarrowestWrapped = mm(14);
// The table's type: the largest of these sizes the columns fit at, and
// never smaller than the last, which is what can be read in flight.
inline constexpr double kLargestFont = 10, kSmallestFont = 8, kFontStep = 0.5, kTitleFont = 12;

// A page's size in points, portrait.
struct PageSize {
  double width, height;
};
PageSize pageSize(Page page);

// A row as the card shows it: each column's text, and how it is drawn.
struct CardRow {
  std::array<std::string, log::kLogColumns> cells;  // by LogColumn; NOTES without the carried
  std::vector<std::string> carried;                 // the table's other columns
  bool bold = false;                                // the totals, a top of climb or descent, a mark
  bool shaded = false;                              // a climb or descent
  bool ruled = false;                               // a rule above it: an alternate's heading
};

// What the card's table shows: its rows, the totals, the alternates, and
// the names of the columns the leg table carries.
struct CardTable {
  std::vector<CardRow> rows;
  CardRow total;
  std::vector<std::string> carriedNames;
  // Under the totals, each alternate: a heading row, its rows, its total.
  std::vector<CardRow> alternates = {};
};

enum class Align { left, right, centre };

// A column as drawn: what it shows, and its width once the type is chosen.
struct DrawnColumn {
  CardField field;
  std::string heading;
  Align align = Align::right;
  bool wraps = false;  // the checkpoint, the notes, a carried column
  bool writeIn = false;
  double natural = 0;         // its widest text on one line, at kLargestFont
  double headingNatural = 0;  // its heading's, bold
  double width = 0;           // points
};

// The width in points of a text on one line at kLargestFont, bold or not.
using MeasureWidth = std::function<double(const std::string& text, bool bold)>;

// The columns chosen, each with its width, the type size they fit at, and
// which of the carried columns have a column of their own.
struct CardColumns {
  std::vector<DrawnColumn> columns;
  double fontSize = kLargestFont;
  std::vector<bool> carriedShown;
};

// The columns `card` asks for (else the page's default set for `has`) at
// the largest type size at which they fit `width` points and the widest
// wrapped cell takes the fewest lines, two being as good as one; the
// default set gives up its planning columns, the last first, rather than
// go below kSmallestFont.  Or, as a failure of the command line's, why
// they cannot fit, naming the narrowest page that holds them.
text::Result<CardColumns> chooseColumns(const CardTable& table, const CardSettings& card,
                                        const CardContent& has, double width,
                                        const MeasureWidth& measure);

// A cell's text; NOTES gains the carried cells that have no column of
// their own, each after its column's name (the airspace's without it),
// but for the terrain's figures, which are columns or nothing.
std::string cellText(const CardTable& table, const std::vector<bool>& carriedShown,
                     const CardRow& row, const DrawnColumn& column);

// The rows of each page, [first, last), of rows `heights` tall: as many as
// fit in `room`, less `firstPageTop` on the first page, and on the last
// page room for the `foot` (the totals and the fuel block) with at least
// one row beside it (a few move over when only the foot would).
std::vector<std::pair<std::size_t, std::size_t>> paginate(const std::vector<double>& heights,
                                                          double room, double firstPageTop,
                                                          double foot);

}  // namespace vantorel::card
