// The log as a kneeboard card: a PDF drawn with cairo and pango, its fonts
// embedded, a row per leg with blank, ruled columns for the times and fuel
// flown, the figures rounded so that they add up by hand, and the totals
// and the fuel block at the foot of the last page.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "navlog/log_format.hpp"
#include "navlog/log_times.hpp"
#include "navlog/shown_figures.hpp"
#include "navlog/shown_text.hpp"
#include "text/number_format.hpp"

namespace vantorel::navlog {
namespace {

// A point is 1/72 inch and an inch 25.4 mm, so the 148 mm width of A5 becomes about 419.5 points.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double mm(double v) { return v * kPointsPerMm; }

// Margins a kneeboard's clip leaves free at the top.
constexpr double kTop = mm(10), kSide = mm(8), kBottom = mm(8);
// A minimum: measure() shares any spare width among these columns.
constexpr double kWriteIn = mm(8);    // each blank column
constexpr double kPadding = mm(0.7);  // inside each column, either side
constexpr double kLargestFont = 7, kSmallestFont = 5, kTitleFont = 10;
constexpr const char* kFamily = "DejaVu Sans Condensed";
// The most legs a card holds: a longer log is not for a kneeboard, and
// would only fill memory and time.
constexpr std::size_t kMostRows = 10000;

struct PageSize {
  double width, height;  // points
};

// A5 leaves the switch by break and shares the final return, so a value outside the enumeration
// also gets a page size.
PageSize pageSize(Page page) {
  switch (page) {
    case Page::a4:
      return {mm(210), mm(297)};
    case Page::halfLetter:
      return {5.5 * 72, 8.5 * 72};
    case Page::letter:
      return {8.5 * 72, 11 * 72};
    case Page::a5:
      break;
  }
  return {mm(148), mm(210)};
}

// A row as the card shows it: each column's text, and how it is drawn.
struct CardRow {
  // One cell for each entry of columns(), in the same order. Cells are found by position, so a
  // column without a figure still needs an empty string.
  std::vector<std::string> cells;
  bool bold = false;    // the totals, a top of climb or descent
  bool shaded = false;  // a climb or descent
};

enum class Align { left, right };
struct Column {
  std::string title;
  Align align;
  bool writeIn = false;
  double width = 0;  // points, once measured
};

// Text drawn with pango on a cairo context, in points.
class Pen {
 public:
  // Borrows the cairo context but owns the layout and the font description, which the destructor
  // releases.
  explicit Pen(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
    font_ = pango_font_description_from_string(kFamily);
  }
  ~Pen() {
    pango_font_description_free(font_);
    g_object_unref(layout_);
  }
  // A copy would release the same layout and font a second time.
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  // The absolute size is in device units, which are points on a PDF surface, times PANGO_SCALE.
  // The layout keeps its own copy of the description, so it must be set again after each change.
  void font(double points, bool bold) {
    pango_font_description_set_absolute_size(font_, points * PANGO_SCALE);
    pango_font_description_set_weight(font_, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, font_);
  }
  // The width and height of `s` in the current font.
  std::pair<double, double> measure(std::string_view s) {
    set(s, -1);
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
  }
  // `s` in a box `width` wide whose text is centred on `middle`, cut with
  // an ellipsis when too wide.
  void text(std::string_view s, double x, double middle, double width, Align align) {
    set(s, width);
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    // Read after the width limit is applied, so a shortened text is placed by the width it really
    // takes.
    const double textWidth = static_cast<double>(w) / PANGO_SCALE;
    // The layout itself stays left-aligned and right alignment is worked out here: a box at 100,
    // 30 wide, with text 12 wide starts at 118.
    const double left = align == Align::right ? x + width - textWidth : x;
    // Pango draws down from the layout's top left corner, so half the height is taken off to
    // centre the text.
    cairo_move_to(cr_, left, middle - static_cast<double>(h) / PANGO_SCALE / 2);
    pango_cairo_show_layout(cr_, layout_);
  }

 private:
  // One layout serves both measuring and drawing, so width and ellipsis are set each time;
  // otherwise a limit from the last text() would cut the next measurement. A negative width means
  // no limit.
  void set(std::string_view s, double width) {
    pango_layout_set_text(layout_, s.data(), static_cast<int>(s.size()));
    pango_layout_set_width(layout_, width < 0 ? -1 : static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout_, width < 0 ? PANGO_ELLIPSIZE_NONE : PANGO_ELLIPSIZE_END);
  }
  cairo_t* cr_;
  PangoLayout* layout_;
  PangoFontDescription* font_;
};

// Cairo hands over the PDF in pieces through this callback; the closure must be the std::string
// that draw() passes in.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Collects the rows as text and draws nothing until end(), because column widths, font size and
// page count depend on all the rows. The calls go begin(), row() for each leg, then end(), which
// adds the totals and draws the pages. The finished PDF reaches the writer in one piece, and a
// failure leaves the writer untouched and is told through failure().
class PdfLog final : public LogFormat {
 public:
  PdfLog(text::Writer& out, const CardSettings& card) : out_(out), card_(card) {}

  void begin(const LogLayout& layout) override {
    layout_ = layout;
    shown_.emplace(layout.fuelOnBoard);
  }
  void row(const LogRow& r) override {
    const plan::PlannedLeg& leg = *r.planned;
    // shown_ is filled by begin(), which must therefore come before the first row.
    const ShownRow s = shown_->next(r);
    // The row after the last one allowed sets the failure. From then on rows are dropped and end()
    // returns early, so no shortened card is written.
    if (rows_.size() == kMostRows) {
      failure_ = "a card holds at most " + std::to_string(kMostRows) +
                 " legs: write a longer log as text, CSV or JSON";
    }
    if (failure_) return;
    // The title runs from the first leg's start, or its name when it has no start, to the name of
    // the latest leg.
    if (first_.empty()) first_ = leg.from.empty() ? leg.name : leg.from;
    last_ = leg.name;
    // The first leg with an altitude that is a cruise leg, or has no phase, gives the figure for
    // the page's head; climbs and descents are passed over.
    if (!cruiseAltitude_ && leg.altitude && (leg.phase.empty() || leg.phase == "cruise")) {
      cruiseAltitude_ = leg.altitude;
    }
    if (!cruiseSpeed_ && (leg.phase.empty() || leg.phase == "cruise")) {
      cruiseSpeed_ = leg.cruisingSpeed;
    }
    // Prefers the whole figure chosen for display and falls back to the exact one, so a known
    // angle is not left blank for want of a rounded one.
    const auto angle = [](std::optional<int> shown, std::optional<float> exact) {
      return shown   ? variationText(static_cast<float>(*shown))
             : exact ? variationText(*exact)
                     : std::string();
    };
    CardRow row;
    std::string checkpoint = printable(leg.from, leg.from.size()).text;
    if (!checkpoint.empty()) checkpoint += " \u2192 ";
    checkpoint += printable(leg.name, leg.name.size()).text;
    row.cells.push_back(checkpoint);
    // The column exists when the layout asks for it, even if this leg has no altitude: the cell is
    // then blank but still pushed, or all later cells would move one place left.
    if (layout_.altitude) row.cells.push_back(leg.altitude ? fixedText(*leg.altitude, 0) : "");
    row.cells.push_back(windText(leg.windFrom, leg.windSpeed));
    row.cells.push_back(s.course ? degreesText(*s.course) : degreesText(leg.course));
    row.cells.push_back(s.wca ? signedWholeText(static_cast<float>(*s.wca)) : "");
    row.cells.push_back(s.heading ? degreesText(*s.heading) : "");
    row.cells.push_back(leg.variation ? angle(s.variation, leg.variation) : "");
    row.cells.push_back(s.magnetic ? degreesText(*s.magnetic) : "");
    if (layout_.deviation) {
      row.cells.push_back(leg.deviation ? angle(s.deviation, leg.deviation) : "");
      row.cells.push_back(s.compass ? degreesText(*s.compass) : "");
    }
    row.cells.push_back(fixedText(leg.distance, 1));
    row.cells.push_back(fixedText(r.distanceFlown, 1));
    row.cells.push_back(r.groundspeed ? fixedText(*r.groundspeed, 0) : "");
    row.cells.emplace_back(orElse(hoursAndMinutes(s.eteMinutes), "--:--"));
    // The choice between clock time and running time must follow the same test as the ETA or TIME
    // title in columns(); the next figure pairs with LEFT or USED in the same way.
    row.cells.emplace_back(layout_.departure ? orElse(clock(r.eta, layout_.utc), "--:--")
                                             : orElse(hoursAndMinutes(r.time), "--:--"));
    row.cells.push_back(s.fuelTenths ? tenthsText(*s.fuelTenths) : "");
    row.cells.push_back(layout_.fuelOnBoard ? (r.fuelLeft ? fixedText(*r.fuelLeft, 1) : "")
                                            : (r.fuelUsed ? fixedText(*r.fuelUsed, 1) : ""));
    // Placeholders that keep the notes in the last cell; drawRow() draws an empty box in their
    // place.
    row.cells.insert(row.cells.end(), 3, std::string());  // ATE, ATA, fuel flown
    std::string notes(r.status == LegStatus::unflyable      ? "CANNOT BE FLOWN"
                      : r.status == LegStatus::belowReserve ? "BELOW RESERVE"
                      : r.status == LegStatus::outOfFuel    ? "OUT OF FUEL"
                                                            : "");
    // The mark, the notes and the carried cells, two blanks apart.
    const auto add = [&notes](std::string_view more) {
      // The separator goes only between parts: BELOW RESERVE and a note of "call tower" become
      // "BELOW RESERVE  call tower", while a note alone gets no leading blanks.
      if (!more.empty()) notes.append(notes.empty() ? "" : "  ").append(more);
    };
    add(leg.notes);
    for (const std::string& cell : leg.carried) add(cell);
    row.cells.push_back(printable(notes, notes.size()).text);
    // One row with notes is enough to give the column a width on the whole card.
    anyNotes_ = anyNotes_ || !row.cells.back().empty();
    row.bold = leg.name == "TOC" || leg.name == "TOD" || r.status != LegStatus::ok;
    row.shaded = leg.phase == "climb" || leg.phase == "descent";
    rows_.push_back(std::move(row));
  }
  void end(const LogTotal& t) override {
    if (failure_) return;
    if (!shown_) shown_.emplace(layout_.fuelOnBoard);
    CardRow total;
    total.bold = true;
    total.cells.assign(columns().size(), std::string());
    std::size_t at = 0;
    total.cells[at] = "TOTAL";
    // Seven columns stand before DIST: the checkpoint, wind, course, correction, heading,
    // variation and magnetic heading. ALT adds one, DEV and CH two, so DIST is at 7, or at 10 with
    // all of them. A column added before DIST must be counted here as well.
    at += std::size_t{7} + (layout_.altitude ? 1u : 0u) + (layout_.deviation ? 2u : 0u);
    total.cells[at] = fixedText(t.distance, 1);
    // Steps over DIST, FLOWN, GS and ETE to the ETA or TIME column; FUEL and LEFT or USED follow
    // it directly.
    at += 4;
    total.cells[at] = layout_.departure ? orElse(clock(t.eta, layout_.utc), "--:--")
                                        : orElse(hoursAndMinutes(t.time), "--:--");
    const auto fuel = shownTotalFuel(t, layout_.fuelOnBoard);
    total.cells[at + 1] = fuel ? tenthsText(*fuel) : "";
    total.cells[at + 2] = layout_.fuelOnBoard ? (t.fuelLeft ? fixedText(*t.fuelLeft, 1) : "")
                                              : (t.fuelUsed ? fixedText(*t.fuelUsed, 1) : "");
    total_ = std::move(total);
    fuel_ = t.fuel;
    fuelTrip_ = fuel;
    draw();
  }
  void stop(std::optional<std::size_t>, std::string_view) override {}
  // The only way a caller learns that no card was written, as row() and end() return nothing.
  std::optional<std::string> failure() const override { return failure_; }

 private:
  // The columns, with the table's optional ones; NOTES when a row has any.
  std::vector<Column> columns() const {
    // row() and end() fill their cells in this order, so a change here needs the same change in
    // both.
    std::vector<Column> c{{"CHECKPOINT", Align::left}};
    if (layout_.altitude) c.push_back({"ALT", Align::right});
    for (const char* title : {"WIND", "TC", "WCA", "TH", "VAR", "MH"}) {
      c.push_back({title, Align::right});
    }
    if (layout_.deviation) {
      c.push_back({"DEV", Align::right});
      c.push_back({"CH", Align::right});
    }
    for (const char* title : {"DIST", "FLOWN", "GS", "ETE"}) c.push_back({title, Align::right});
    c.push_back({layout_.departure ? "ETA" : "TIME", Align::right});
    c.push_back({"FUEL", Align::right});
    c.push_back({layout_.fuelOnBoard ? "LEFT" : "USED", Align::right});
    // The true marks them as columns to write in. measure() divides the spare width by three to
    // match their number.
    for (const char* title : {"ATE", "ATA", "A.FUEL"}) c.push_back({title, Align::left, true});
    // Kept even when there are no notes, so that back() and the loops that stop before the last
    // column hold; measure() then gives it no width.
    c.push_back({"NOTES", Align::left});
    return c;
  }

  // The columns' widths at a font size, the checkpoint's and the notes'
  // sharing what the others leave; false when they do not fit.
  bool measure(Pen& pen, std::vector<Column>& c, double fontSize, double width) {
    // The header is drawn in bold, so titles are measured in bold. Each call sets all widths
    // afresh, which lets draw() try again with a smaller font.
    pen.font(fontSize, true);
    for (Column& column : c) column.width = pen.measure(column.title).first + 2 * kPadding;
    for (const CardRow* row : allRows()) {
      pen.font(fontSize, row->bold);
      // Leaves out the first and last columns, whose widths are settled below from what these
      // leave over.
      for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        if (!c[i].writeIn) {
          c[i].width = std::max(c[i].width, pen.measure(row->cells[i]).first + 2 * kPadding);
        }
      }
    }
    for (Column& column : c) {
      if (column.writeIn) column.width = std::max(column.width, kWriteIn);
    }
    double fixed = 0;
    for (std::size_t i = 1; i + 1 < c.size(); ++i) fixed += c[i].width;
    // Starts from the title's width, so the heading is taken into account even when the cells are
    // shorter. Without notes the column asks for nothing.
    double checkpoint = c.front().width, notes = anyNotes_ ? c.back().width : 0;
    pen.font(fontSize, true);
    for (const CardRow* row : allRows()) {
      checkpoint = std::max(checkpoint, pen.measure(row->cells.front()).first + 2 * kPadding);
      if (anyNotes_) notes = std::max(notes, pen.measure(row->cells.back()).first + 2 * kPadding);
    }
    const double left = width - fixed;
    const double minimumCheckpoint = mm(18), minimumNotes = anyNotes_ ? mm(14) : 0;
    // Compares with the least the two flexible columns can take, about 51 points for the
    // checkpoint and 40 for the notes, not with what they would like.
    if (left < minimumCheckpoint + minimumNotes) return false;
    // The checkpoint gets what it asks for, short of the notes' minimum. With 150 points left, a
    // checkpoint wanting 130 and notes wanting 60, it gets about 110 and the notes 40. If it wants
    // only 60, the notes get their 60 and 30 are spare.
    c.front().width = std::min(checkpoint, std::max(minimumCheckpoint, left - minimumNotes));
    if (anyNotes_) {
      c.back().width = std::max(minimumNotes, std::min(notes, left - c.front().width));
    } else {
      c.back().width = 0;
    }
    // What is left over gives more room to write in.
    const double spare = left - c.front().width - c.back().width;
    // The spare width cannot be negative, since neither column was given more than remained.
    // Adding it brings the table to the full width: 30 spare points widen each box by 10.
    for (Column& column : c) {
      if (column.writeIn) column.width += spare / 3;
    }
    return true;
  }

  // The totals are included so that their figures also widen the columns. The pointers hold only
  // while rows_ does not grow.
  std::vector<const CardRow*> allRows() const {
    std::vector<const CardRow*> all;
    for (const CardRow& row : rows_) all.push_back(&row);
    all.push_back(&total_);
    return all;
  }

  void draw() {
    const PageSize size = pageSize(card_.page);
    // The PDF is gathered in memory first, so an error from cairo can still be told before
    // anything is written out.
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append, &pdf, size.width, size.height);
    const std::string title = rows_.empty() ? std::string()
                                            : printable(first_, first_.size()).text + " \u2192 " +
                                                  printable(last_, last_.size()).text;
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   ("Navigation log " + title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                   "vantorel-navlog " VANTOREL_VERSION);
    cairo_t* cr = cairo_create(surface);
    {
      // The surrounding block ends the pen's life, and with it the layout made from this context,
      // before cairo_destroy().
      Pen pen(cr);
      const double width = size.width - 2 * kSide;
      std::vector<Column> c = columns();
      // measure() is tried at 7 points, then half a point smaller each time it reports no fit,
      // down to 5. It leaves the column widths in c for the drawing below.
      double fontSize = kLargestFont;
      while (!measure(pen, c, fontSize, width) && fontSize > kSmallestFont) fontSize -= 0.5;
      // Uses the font that measure() set last, bold at the chosen size, so this must follow the
      // loop. The heights below are built on it.
      const double line = pen.measure("0").second;
      // At least 6 mm, about 17 points; the text decides only once a line is taller than some 7.7
      // points.
      const double rowHeight = std::max(mm(6), 2.2 * line);
      const double headerHeight = 1.6 * line;

      // The first page's header block and each page's title line.
      const double titleHeight = kTitleFont * 1.5;
      const double detailsHeight = 2 * line * 1.3 + mm(2);
      // The totals row and, with a fuel block, nine lines including its heading. If
      // shownFuelLines() gives more than eight lines, this figure must grow too, or the block runs
      // past the space kept for it.
      const double footHeight = rowHeight + (fuel_ ? 9 * line * 1.25 + mm(3) : 0);
      const double usable = size.height - kTop - kBottom;
      // Rows on each page: the first has the details; the last needs room
      // for the totals and the fuel block.
      std::vector<std::size_t> perPage;
      std::size_t left = rows_.size();
      for (bool first = true;; first = false) {
        const double room = usable - titleHeight - headerHeight - (first ? detailsHeight : 0);
        // At least one row a page, so the number left falls each time round and the loop ends.
        const auto fits = static_cast<std::size_t>(std::max(1.0, std::floor(room / rowHeight)));
        const auto fitsWithFoot =
            room - footHeight >= 0
                ? static_cast<std::size_t>(std::floor((room - footHeight) / rowHeight))
                : std::size_t{0};
        // The last page is the first one where the remaining rows and the foot fit together. If
        // pages held 25 rows, or 20 with the foot, 22 rows would fill one page and the totals
        // would stand alone on a second: 22, then 0. An empty log also gets its one page.
        if (left <= fitsWithFoot) {
          perPage.push_back(left);
          break;
        }
        const std::size_t here = std::min(left, fits);
        perPage.push_back(here);
        left -= here;
      }

      // Runs on across the pages, so each page starts with the row after the last one drawn.
      std::size_t next = 0;
      for (std::size_t page = 0; page < perPage.size(); ++page) {
        double y = kTop;
        pen.font(kTitleFont, true);
        cairo_set_source_rgb(cr, 0, 0, 0);
        pen.text("NAV LOG  " + title, kSide, y + titleHeight / 2, width * 0.8, Align::left);
        pen.font(fontSize + 1, false);
        pen.text(std::to_string(page + 1) + "/" + std::to_string(perPage.size()),
                 kSide + width * 0.8, y + titleHeight / 2, width * 0.2, Align::right);
        y += titleHeight;
        if (page == 0) {
          pen.font(fontSize, false);
          pen.text(details(), kSide, y + line * 0.65, width, Align::left);
          // Each of the two lines has a height of 1.3 lines, so their middles lie at 0.65 and
          // 1.95; detailsHeight counts the same two.
          pen.text(conventions(), kSide, y + line * 1.95, width, Align::left);
          y += detailsHeight;
        }
        // The table's header.
        pen.font(fontSize, true);
        double x = kSide;
        for (const Column& column : c) {
          // Passes over the title of a column without width, which is how NOTES disappears when no
          // row has any.
          if (column.width > 0) {
            pen.text(column.title, x + kPadding, y + headerHeight / 2, column.width - 2 * kPadding,
                     column.align);
          }
          x += column.width;
        }
        y += headerHeight;
        rule(cr, kSide, y, kSide + width, 0.8);
        for (std::size_t k = 0; k < perPage[page]; ++k, ++next) {
          drawRow(cr, pen, c, rows_[next], y, rowHeight, fontSize);
          y += rowHeight;
        }
        // The page breaks above kept room for the foot on this page alone.
        if (page + 1 == perPage.size()) {
          rule(cr, kSide, y, kSide + width, 0.8);
          drawRow(cr, pen, c, total_, y, rowHeight, fontSize);
          y += rowHeight;
          // The 3 mm gap and the 1.25 line spacing are the ones counted in footHeight; change them
          // together.
          if (fuel_) drawFuel(pen, y + mm(3), line * 1.25, fontSize);
        }
        // Writes out the page and clears it for the next. The fonts and colours set in this loop
        // are set again at the top of each page.
        cairo_show_page(cr);
      }
    }
    cairo_destroy(cr);
    // Finishing the surface sends the rest of the PDF to append(), so the string is complete, and
    // the status final, only after this. The status must also be read before the surface is
    // destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      failure_ = std::string("the card could not be drawn: ") + cairo_status_to_string(status);
      return;
    }
    // Reached only when cairo reports success.
    out_.text(pdf);
  }

  static void rule(cairo_t* cr, double x0, double y, double x1, double width) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
  }

  void drawRow(cairo_t* cr, Pen& pen, const std::vector<Column>& c, const CardRow& row, double y,
               double height, double fontSize) {
    double width = 0;
    for (const Column& column : c) width += column.width;
    // The shade is painted first, because cairo paints over what is there and a later fill would
    // hide the text and the boxes.
    if (row.shaded) {
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
      cairo_rectangle(cr, kSide, y, width, height);
      cairo_fill(cr);
    }
    pen.font(fontSize, row.bold);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double x = kSide;
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c[i].writeIn) {
        // A box to write in.
        cairo_set_line_width(cr, 0.4);
        cairo_rectangle(cr, x, y, c[i].width, height);
        cairo_stroke(cr);
      } else if (c[i].width > 0 && i < row.cells.size() && !row.cells[i].empty()) {
        // The padding is taken off both sides, as measure() added it twice, so a column made to
        // fit its text does not shorten it.
        pen.text(row.cells[i], x + kPadding, y + height / 2, c[i].width - 2 * kPadding, c[i].align);
      }
      x += c[i].width;
    }
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.3);
    cairo_move_to(cr, kSide, y + height);
    cairo_line_to(cr, kSide + width, y + height);
    cairo_stroke(cr);
    // Pen draws in the context's current colour, so without this the text after the row, such as
    // the fuel block, would come out grey.
    cairo_set_source_rgb(cr, 0, 0, 0);
  }

  // The fuel block, its figures adding up by hand.
  void drawFuel(Pen& pen, double y, double line, double fontSize) {
    pen.font(fontSize, true);
    pen.text(layout_.fuelUnit.empty() ? "FUEL" : "FUEL (" + layout_.fuelUnit + ")", kSide,
             y + line / 2, mm(40), Align::left);
    y += line;
    // Names take 28 mm and figures the next 12 mm, together the 40 mm of the heading. The bold
    // line is found by its exact name, so a new wording in shownFuelLines() needs the same change
    // here.
    for (const FuelLine& fuel : shownFuelLines(*fuel_, fuelTrip_)) {
      pen.font(fontSize, fuel.name == "minimum required");
      pen.text(fuel.name, kSide, y + line / 2, mm(28), Align::left);
      pen.text(fuel.figure, kSide + mm(28), y + line / 2, mm(12), Align::right);
      y += line;
    }
  }

  // Date, departure, cruise altitude, TAS, aircraft, fuel on board.
  std::string details() const {
    // Without a date or departure a line of underscores leaves room to write it in by hand.
    std::string d =
        "Date " + (card_.date.empty() ? std::string("________") : printable(card_.date, 20).text);
    d += "    Departure " + (layout_.departure
                                 ? std::string(clock(*layout_.departure, layout_.utc).view())
                                 : std::string("______"));
    if (cruiseAltitude_) {
      d.append("    Cruise ")
          .append(text::grouped(std::llround(*cruiseAltitude_)).view())
          .append(" ft");
    }
    if (cruiseSpeed_) {
      d += "    TAS " + fixedText(*cruiseSpeed_, 0);
      if (layout_.unit != plan::DistanceUnit::none) {
        d += " " + std::string(plan::symbol(plan::speedPer(layout_.unit)));
      }
    }
    if (!card_.aircraft.empty()) d += "    " + printable(card_.aircraft, 40).text;
    // Two figures are in play: card_ holds the fuel printed first, and layout_ the one shown as
    // after taxi. The part in brackets appears only when there is taxi fuel to account for.
    if (card_.fuelOnBoard) {
      const std::string unit = layout_.fuelUnit.empty() ? "" : " " + layout_.fuelUnit;
      d += "    Fuel " + fixedText(*card_.fuelOnBoard, 1) + unit;
      if (card_.taxiFuel > 0 && layout_.fuelOnBoard) {
        d += " (" + fixedText(*layout_.fuelOnBoard, 1) + " after taxi)";
      }
    }
    return d;
  }

  // Explains the column titles, so it must follow columns(): compass headings are named only when
  // the table has deviations.
  std::string conventions() const {
    std::string c = "TC, TH true, MH magnetic";
    if (layout_.deviation) c += ", CH compass";
    c += "; WIND from, degrees true; DIST ";
    c += layout_.unit == plan::DistanceUnit::none
             ? std::string("in the table's unit, speeds per hour")
             : std::string(plan::suffix(layout_.unit)) + ", speeds " +
                   std::string(plan::symbol(plan::speedPer(layout_.unit)));
    c += "; times H:MM.  ATE, ATA, A.FUEL: as flown.";
    return c;
  }

  // Held by reference, so the writer must outlive this object, which writes to it in end().
  text::Writer& out_;
  CardSettings card_;
  LogLayout layout_;
  std::optional<ShownFigures> shown_;
  std::vector<CardRow> rows_;
  // Filled by end() before it calls draw(), which reads it through allRows() when measuring.
  CardRow total_;
  std::optional<FuelBlock> fuel_;
  std::optional<std::int64_t> fuelTrip_;
  std::string first_, last_;
  std::optional<float> cruiseAltitude_, cruiseSpeed_;
  bool anyNotes_ = false;
  std::optional<std::string> failure_;
};

}  // namespace

// The result keeps a reference to the writer but its own copy of the card's settings.
std::unique_ptr<LogFormat> makePdfLog(text::Writer& out, const CardSettings& card) {
  return std::make_unique<PdfLog>(out, card);
}

// The counterpart in no_pdf_log.cpp returns false and its makePdfLog() null. Both files define the
// same two functions, so a program can link only one of them.
bool pdfAvailable() { return true; }

}  // namespace vantorel::navlog
