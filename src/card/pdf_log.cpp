// The log as a kneeboard card: a PDF drawn with cairo and pango, its fonts
// embedded, a row per leg with the columns a pilot flies with and blank
// boxes to write the actual times and fuel in, the figures rounded so that
// they add up by hand, and the totals and the fuel block at the foot of
// the last page.  The type is never smaller than can be read in a cockpit;
// a checkpoint or note too long for its cell wraps within its row.
#include "card/pdf_log.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_columns.hpp"
#include "card/card_layout.hpp"
#include "card/pango_pen.hpp"
#include "card/side_view_cairo.hpp"
#include "log/log_format.hpp"
#include "log/printed.hpp"
#include "log/shown_cells.hpp"
#include "log/shown_figures.hpp"
#include "log/shown_text.hpp"
#include "sideview/side_view.hpp"
#include "text/number_format.hpp"
#include "text/time_text.hpp"

namespace vantorel::card {
namespace {

// The most legs a card holds: a longer log is not for a kneeboard, and
// would only fill memory and time.
constexpr std::size_t kMostRows = 10000;
// The side view's gap above it, and the least height it is drawn at under
// the foot of the last page.
constexpr double kSideViewGap = mm(5), kLeastSideView = mm(45);

// Text from the table as the card draws it, whole: printable, its format
// characters left out.
std::string cardText(std::string_view s) {
  return log::printable(s, std::string_view::npos, log::FormatCharacters::dropped).text;
}

class PdfLog final : public log::LogFormat {
 public:
  PdfLog(text::Writer& out, const CardSettings& card) : out_(out), card_(card) {}

  void begin(const log::LogLayout& layout) override {
    layout_ = layout;
    shown_.emplace(layout.fuelOnBoard);
    profile_.emplace(layout.carried, layout.unit);
    // The table's clearance is a terrain column of the card's, CLR, after
    // what the table carries.
    if (layout.clearance) layout_.carried.emplace_back(log::kTerrainNames[2]);
  }
  void row(const log::LogRow& r) override {
    const table::PlannedLeg& leg = *r.planned;
    const log::ShownRow s = shown_->next(r);
    if (table_.rows.size() == kMostRows) {
      failure_ = text::Failure{"a card holds at most " + std::to_string(kMostRows) +
                               " legs: write a longer log as text, CSV or JSON"};
    }
    if (failure_) return;
    if (first_.empty()) first_ = leg.from.empty() ? leg.name : leg.from;
    last_ = leg.name;
    const bool cruise = leg.cruise();
    // Each level of a stepped cruise, in order.
    if (leg.altitude && cruise &&
        (cruiseLevels_.empty() || cruiseLevels_.back() != *leg.altitude)) {
      cruiseLevels_.push_back(*leg.altitude);
    }
    if (!cruiseSpeed_ && cruise) cruiseSpeed_ = leg.cruisingSpeed;
    profile_->add(leg);
    table_.rows.push_back(cardRow(r, s, layout_));
  }
  // A leg's row on the card, its figures `s`, shown in `layout`.
  CardRow cardRow(const log::LogRow& r, const log::ShownRow& s, const log::LogLayout& layout) {
    const table::PlannedLeg& leg = *r.planned;
    CardRow row;
    log::ShownCells cells = log::shownCells(r, s, layout, log::FormatCharacters::dropped);
    // The mark leads the notes.
    std::string& notes = cells[log::LogColumn::notes];
    if (!cells.mark.empty()) notes = notes.empty() ? cells.mark : cells.mark + "  " + notes;
    anyNotes_ = anyNotes_ || !notes.empty();
    anyFuel_ =
        anyFuel_ || !cells[log::LogColumn::fuel].empty() || !cells[log::LogColumn::used].empty();
    row.cells = std::move(cells.cells);
    // Where voids leave the terrain a lower bound, TERR says so: "≥1401".
    const std::optional<std::size_t> partial = log::carriedAt(layout.carried, "terrain_partial");
    const std::string_view bound =
        partial && *partial < leg.carried.size() ? leg.carried[*partial] : std::string_view();
    for (std::size_t i = 0; i < leg.carried.size(); ++i) {
      const std::string& cell = leg.carried[i];
      const std::string_view name =
          i < layout.carried.size() ? std::string_view(layout.carried[i]) : std::string_view();
      const std::string shown = name == "airspace"              ? shortAirspace(cell)
                                : name == log::kTerrainNames[0] ? log::shownTerrain(cell, bound)
                                                                : cell;
      row.carried.push_back(cardText(shown));
      anyCarried_ = anyCarried_ || !cell.empty();
    }
    if (layout.clearance) {
      row.carried.push_back(leg.clearance ? std::string(text::shortest(*leg.clearance).view())
                                          : std::string());
    }
    row.bold = table::isTopName(leg.name) || r.status != log::LegStatus::ok;
    row.shaded = !leg.cruise() && !leg.alternate;
    return row;
  }
  // A total's row on the card.
  CardRow totalRow(const log::LogTotal& t, const log::LogLayout& layout) const {
    CardRow row;
    row.cells = log::shownTotalCells(t, layout).cells;
    row.bold = true;
    row.carried.assign(layout.carried.size(), std::string());
    return row;
  }
  void end(const log::LogTotal& t, const std::vector<log::AlternateLog>& alternates) override {
    if (failure_) return;
    table_.total = totalRow(t, layout_);
    table_.carriedNames = layout_.carried;
    for (const log::AlternateLog& alternate : alternates) {
      CardRow heading;
      heading.cells[static_cast<std::size_t>(log::LogColumn::checkpoint)] =
          "ALTERNATE " + cardText(alternate.name);
      heading.bold = true;
      heading.carried.assign(layout_.carried.size(), std::string());
      heading.ruled = true;
      table_.alternates.push_back(std::move(heading));
      const log::LogLayout its = log::alternateLayout(layout_, alternate);
      log::ShownFigures shown(its.fuelOnBoard);
      for (const log::LogRow& r : alternate.rows) {
        table_.alternates.push_back(cardRow(r, shown.next(r), its));
      }
      table_.alternates.push_back(totalRow(alternate.total, its));
    }
    fuel_ = t.fuel;
    fuelTrip_ = log::shownTotalFuel(t, layout_.fuelOnBoard);
    if (t.fuel) fuelAlternate_ = log::shownAlternateFuel(*t.fuel, alternates);
    draw();
  }
  void stop(std::optional<std::size_t>, std::string_view) override {}
  text::Result<void> outcome() const override {
    if (failure_) return *failure_;
    return {};
  }

 private:
  CardContent content() const {
    return CardContent{.altitude = layout_.altitude,
                       .variation = layout_.variation,
                       .deviation = layout_.deviation,
                       .departure = layout_.departure.has_value(),
                       .fuelOnBoard = layout_.fuelOnBoard.has_value(),
                       .fuel = anyFuel_,
                       .notes = anyNotes_ || anyCarried_};
  }

  void draw() {
    const PageSize size = pageSize(card_.page);
    const double width = size.width - 2 * kSide;
    std::string pdf;
    const Surface surface(
        cairo_pdf_surface_create_for_stream(append, &pdf, size.width, size.height));
    const std::string title =
        table_.rows.empty() ? std::string() : cardText(first_) + " \u2192 " + cardText(last_);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   ("Navigation log " + title).c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                   "vantorel-navlog " VANTOREL_VERSION);
    {
      const Context cr(cairo_create(surface.get()));
      Pen pen(cr.get());
      const auto measure = [&pen](const std::string& s, bool bold) {
        pen.font(kLargestFont, bold);
        return pen.measure(s).first;
      };
      const auto chosen = chooseColumns(table_, card_, content(), width, measure);
      if (!chosen) {
        failure_ = chosen.error();
        return;
      }
      drawPages(cr.get(), pen, *chosen, size, "NAV LOG  " + title);
    }
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get());
        status != CAIRO_STATUS_SUCCESS) {
      failure_ = text::Failure{std::string("the card could not be drawn: ") +
                               cairo_status_to_string(status)};
      return;
    }
    out_.text(pdf);
  }

  // Where everything goes on the card's pages: each row's height, the
  // title's, the details' and the foot's, the rows of each page, and
  // whether the profile goes under the foot or on a page of its own.
  struct PagePlan {
    double width, line, headerHeight, titleHeight;
    std::vector<double> heights, alternateHeights;
    double totalHeight;
    std::string about, legend;
    double aboutHeight, legendHeight, detailsHeight;
    std::vector<log::FuelLine> fuelLines;
    double fuelLine;
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    // The airspace of the rows whose notes it would make too tall, in a
    // block of its own under the foot: its lines, each one's height, the
    // lines of each page it is on from the last table page on, and where
    // it starts on that page.
    std::vector<std::string> block;
    std::vector<double> blockHeights;
    std::vector<std::pair<std::size_t, std::size_t>> blockPages;
    double blockTop = 0;
    double lastEnd, room;  // where the last page's foot or block ends, and the room under it
    bool profile, profilePage;
    std::size_t pageCount;
  };

  // Moves the airspace of each row whose cells would take more than its
  // three lines out of its notes into the block, leaving a reference; each
  // line of the block names its row.
  void moveAirspaceOut(Pen& pen, const CardColumns& chosen, double baseRow, PagePlan& plan) {
    const std::optional<std::size_t> at = log::carriedAt(table_.carriedNames, "airspace");
    if (!at) return;
    const std::size_t airspace = *at;
    if (airspace < chosen.carriedShown.size() && chosen.carriedShown[airspace]) return;
    // The tallest a row may grow to keep its airspace: three lines.
    const double tallest = std::max(baseRow, 3 * plan.line + mm(2));
    for (CardRow& row : table_.rows) {
      if (airspace >= row.carried.size() || row.carried[airspace].empty() ||
          rowHeight(pen, chosen, row, baseRow) <= tallest) {
        continue;
      }
      const std::string number = std::to_string(plan.block.size() + 1);
      plan.block.push_back(number + "  " +
                           row.cells[static_cast<std::size_t>(log::LogColumn::checkpoint)] + ":  " +
                           row.carried[airspace]);
      row.carried[airspace] = "airspace " + number + " below";
    }
  }

  // A row's height: one line, or as many as its wrapped cells take.
  double rowHeight(Pen& pen, const CardColumns& chosen, const CardRow& row, double baseRow) const {
    pen.font(chosen.fontSize, row.bold);
    double tallest = 0;
    for (const DrawnColumn& column : chosen.columns) {
      if (!column.wraps) continue;
      const std::string text = cellText(table_, chosen.carriedShown, row, column);
      if (!text.empty()) {
        tallest = std::max(tallest, pen.measure(text, column.width - 2 * kPadding).second);
      }
    }
    return std::max(baseRow, tallest + mm(2));
  }

  PagePlan planPages(Pen& pen, const CardColumns& chosen, const PageSize& size,
                     const std::string& title) {
    const double fontSize = chosen.fontSize;
    PagePlan plan;
    plan.width = size.width - 2 * kSide;
    pen.font(fontSize, false);
    plan.line = pen.measure("0").second;
    const double baseRow = std::max(mm(6.5), 1.9 * plan.line);
    plan.headerHeight = 1.6 * plan.line;

    moveAirspaceOut(pen, chosen, baseRow, plan);
    const auto heightOf = [&](const CardRow& row) { return rowHeight(pen, chosen, row, baseRow); };
    plan.heights.reserve(table_.rows.size());
    for (const CardRow& row : table_.rows) plan.heights.push_back(heightOf(row));
    plan.totalHeight = heightOf(table_.total);
    double alternatesHeight = 0;
    for (const CardRow& row : table_.alternates) {
      plan.alternateHeights.push_back(heightOf(row));
      alternatesHeight += plan.alternateHeights.back();
    }

    // The title on every page, the details under the first one's.
    pen.font(kTitleFont, true);
    plan.titleHeight = pen.measure(title, plan.width * 0.8).second + mm(2);
    pen.font(fontSize, false);
    plan.about = details();
    plan.legend = conventions(chosen);
    plan.aboutHeight = pen.measure(plan.about, plan.width).second;
    plan.legendHeight = pen.measure(plan.legend, plan.width).second;
    plan.detailsHeight = plan.aboutHeight + plan.legendHeight + mm(3);
    if (fuel_) plan.fuelLines = log::shownFuelLines(*fuel_, fuelTrip_, fuelAlternate_);
    plan.fuelLine = plan.line * 1.25;
    const double foot =
        plan.totalHeight + alternatesHeight +
        (fuel_ ? mm(3) + static_cast<double>(plan.fuelLines.size() + 1) * plan.fuelLine : 0);
    plan.pages =
        paginate(plan.heights, size.height - kTop - kBottom - plan.titleHeight - plan.headerHeight,
                 plan.detailsHeight, foot);

    // The profile under the foot of the last page where it fits, else on
    // a page of its own.
    plan.lastEnd = kTop + plan.titleHeight + (plan.pages.size() == 1 ? plan.detailsHeight : 0) +
                   plan.headerHeight + foot;
    for (std::size_t k = plan.pages.back().first; k < plan.pages.back().second; ++k) {
      plan.lastEnd += plan.heights[k];
    }
    planBlock(pen, size, plan);
    plan.profile = profile_ && profile_->profile().drawable();
    plan.room = size.height - kBottom - plan.lastEnd - kSideViewGap;
    plan.profilePage = plan.profile && plan.room < kLeastSideView;
    plan.pageCount = plan.pages.size() +
                     (plan.blockPages.empty() ? 0 : plan.blockPages.size() - 1) +
                     (plan.profilePage ? 1 : 0);
    return plan;
  }

  // The block's lines on the last table page under its foot, as many as
  // fit, then on pages of their own under the title; `lastEnd` becomes
  // where the block ends.
  void planBlock(Pen& pen, const PageSize& size, PagePlan& plan) const {
    if (plan.block.empty()) return;
    for (const std::string& line : plan.block) {
      plan.blockHeights.push_back(pen.measure(line, plan.width).second + mm(1));
    }
    const double heading = plan.line * 1.6;
    const double pageEnd = size.height - kBottom;
    double y = plan.lastEnd + mm(3) + heading;
    plan.blockTop = plan.lastEnd + mm(3);
    std::size_t first = 0;
    for (std::size_t k = 0; k < plan.block.size(); ++k) {
      // A page of the block holds a line at least, but the first, under
      // the foot, which may hold none.
      if (y + plan.blockHeights[k] > pageEnd && (k > first || plan.blockPages.empty())) {
        plan.blockPages.emplace_back(first, k);
        first = k;
        y = kTop + plan.titleHeight + heading;
      }
      y += plan.blockHeights[k];
    }
    plan.blockPages.emplace_back(first, plan.block.size());
    plan.lastEnd = y;
  }

  // The block's lines of one page, from `y` down, under its heading.
  void drawBlock(Pen& pen, const PagePlan& plan, std::size_t part, double y,
                 double fontSize) const {
    const auto [first, end] = plan.blockPages[part];
    if (first == end) return;  // none of it fits under the foot
    pen.font(fontSize, true);
    pen.text(first == 0 ? "AIRSPACE" : "AIRSPACE (continued)", kSide, y + plan.line * 0.8,
             plan.width, Align::left);
    y += plan.line * 1.6;
    pen.font(fontSize, false);
    for (std::size_t k = first; k < end; ++k) {
      pen.text(plan.block[k], kSide, y + plan.blockHeights[k] / 2, plan.width, Align::left, true);
      y += plan.blockHeights[k];
    }
  }

  void drawPages(cairo_t* cr, Pen& pen, const CardColumns& chosen, const PageSize& size,
                 const std::string& title) {
    const PagePlan plan = planPages(pen, chosen, size, title);
    // The block's pages after the first, which it shares with the foot.
    const std::size_t blockPages = plan.blockPages.empty() ? 0 : plan.blockPages.size() - 1;
    for (std::size_t page = 0; page < plan.pageCount; ++page) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      drawTitle(pen, title, plan.titleHeight, plan.width, chosen.fontSize, page, plan.pageCount);
      if (page >= plan.pages.size() && page < plan.pages.size() + blockPages) {
        drawBlock(pen, plan, page - plan.pages.size() + 1, kTop + plan.titleHeight,
                  chosen.fontSize);
        if (page + 1 == plan.pages.size() + blockPages && plan.profile && !plan.profilePage) {
          drawSideView(cr, pen, kSide, plan.lastEnd + kSideViewGap, plan.width,
                       std::min(plan.room, plan.width * 0.55));
        }
      } else if (page == plan.pages.size() + blockPages) {
        const double top = kTop + plan.titleHeight;
        drawSideView(cr, pen, kSide, top, plan.width,
                     std::min(size.height - kBottom - top, plan.width * 0.6));
      } else {
        drawTablePage(cr, pen, chosen, plan, page);
      }
      cairo_show_page(cr);
    }
  }

  // A page of the table under its title: the details on the first, the
  // headings, its rows, and on the last the totals, the alternates, the
  // fuel block and the profile where it fits.
  void drawTablePage(cairo_t* cr, Pen& pen, const CardColumns& chosen, const PagePlan& plan,
                     std::size_t page) {
    const double width = plan.width;
    double y = kTop + plan.titleHeight;
    if (page == 0) {
      pen.text(plan.about, kSide, y + plan.aboutHeight / 2, width, Align::left, true);
      y += plan.aboutHeight;
      pen.text(plan.legend, kSide, y + plan.legendHeight / 2, width, Align::left, true);
      y += plan.legendHeight;
      y += mm(3);
    }
    pen.font(chosen.fontSize, true);
    double x = kSide;
    for (const DrawnColumn& column : chosen.columns) {
      pen.text(column.heading, x + kPadding, y + plan.headerHeight / 2, column.width - 2 * kPadding,
               column.align);
      x += column.width;
    }
    y += plan.headerHeight;
    rule(cr, kSide, y, kSide + width, 0.8);
    for (std::size_t k = plan.pages[page].first; k < plan.pages[page].second; ++k) {
      drawRow(cr, pen, chosen, table_.rows[k], y, plan.heights[k]);
      y += plan.heights[k];
    }
    if (page + 1 != plan.pages.size()) return;
    rule(cr, kSide, y, kSide + width, 0.8);
    drawRow(cr, pen, chosen, table_.total, y, plan.totalHeight);
    y += plan.totalHeight;
    for (std::size_t k = 0; k < table_.alternates.size(); ++k) {
      if (table_.alternates[k].ruled) rule(cr, kSide, y, kSide + width, 0.8);
      drawRow(cr, pen, chosen, table_.alternates[k], y, plan.alternateHeights[k]);
      y += plan.alternateHeights[k];
    }
    if (fuel_) drawFuel(pen, plan.fuelLines, y + mm(3), plan.fuelLine, chosen.fontSize);
    if (!plan.blockPages.empty()) drawBlock(pen, plan, 0, plan.blockTop, chosen.fontSize);
    if (plan.profile && !plan.profilePage && plan.blockPages.size() <= 1) {
      drawSideView(cr, pen, kSide, plan.lastEnd + kSideViewGap, width,
                   std::min(plan.room, width * 0.55));
    }
  }

  void drawTitle(Pen& pen, const std::string& title, double titleHeight, double width,
                 double fontSize, std::size_t page, std::size_t pages) {
    pen.font(kTitleFont, true);
    pen.text(title, kSide, kTop + titleHeight / 2, width * 0.8, Align::left, true);
    pen.font(fontSize, false);
    pen.text(std::to_string(page + 1) + "/" + std::to_string(pages), kSide + width * 0.8,
             kTop + titleHeight / 2, width * 0.2, Align::right);
  }

  void drawSideView(cairo_t* cr, Pen& pen, double x, double y, double width, double height) {
    // Laid out as pango measures the text it draws.
    const auto measure = [&pen](std::string_view text, double size, bool bold) {
      pen.font(size, bold);
      return pen.measure(text).first;
    };
    drawScene(cr, pen,
              sideview::sceneOf(profile_->profile(), width, height, kSmallestFont, measure), x, y);
  }

  static void rule(cairo_t* cr, double x0, double y, double x1, double width) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
  }

  void drawRow(cairo_t* cr, Pen& pen, const CardColumns& chosen, const CardRow& row, double y,
               double height) {
    const std::vector<DrawnColumn>& c = chosen.columns;
    const double fontSize = chosen.fontSize;
    double width = 0;
    for (const DrawnColumn& column : c) width += column.width;
    if (row.shaded) {
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
      cairo_rectangle(cr, kSide, y, width, height);
      cairo_fill(cr);
    }
    pen.font(fontSize, row.bold);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double x = kSide;
    for (const DrawnColumn& column : c) {
      if (column.writeIn) {
        cairo_set_line_width(cr, 0.4);
        cairo_rectangle(cr, x, y, column.width, height);
        cairo_stroke(cr);
      } else if (const std::string text = cellText(table_, chosen.carriedShown, row, column);
                 !text.empty()) {
        pen.text(text, x + kPadding, y + height / 2, column.width - 2 * kPadding, column.align,
                 column.wraps);
      }
      x += column.width;
    }
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.3);
    cairo_move_to(cr, kSide, y + height);
    cairo_line_to(cr, kSide + width, y + height);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }

  // The fuel block, its figures adding up by hand.
  void drawFuel(Pen& pen, const std::vector<log::FuelLine>& lines, double y, double line,
                double fontSize) {
    pen.font(fontSize, true);
    pen.text(layout_.fuelUnit.empty() ? "FUEL" : "FUEL (" + layout_.fuelUnit + ")", kSide,
             y + line / 2, mm(45), Align::left);
    y += line;
    for (const log::FuelLine& fuel : lines) {
      // Extra fuel below 0 is a flight short of the minimum: marked, as
      // standard error says it.
      const bool short_ = fuel.name == "extra" && fuel.figure.starts_with("-");
      pen.font(fontSize, fuel.name == "minimum required" || short_);
      pen.text(fuel.name, kSide, y + line / 2, mm(32), Align::left);
      pen.text(fuel.figure, kSide + mm(32), y + line / 2, mm(14), Align::right);
      if (short_) pen.text("SHORT", kSide + mm(48), y + line / 2, mm(20), Align::left);
      y += line;
    }
  }

  // Date, departure, cruise altitude, TAS, aircraft, fuel on board.
  std::string details() const {
    std::string d =
        "Date " + (card_.date.empty()
                       ? std::string("________")
                       : log::printable(card_.date, 20, log::FormatCharacters::dropped).text);
    d += "    Departure " + (layout_.departure
                                 ? std::string(text::clock(*layout_.departure, layout_.utc).view())
                                 : std::string("______"));
    if (!cruiseLevels_.empty()) {
      d.append("    Cruise ");
      for (std::size_t k = 0; k < cruiseLevels_.size(); ++k) {
        d.append(k == 0 ? "" : "/").append(text::groupedWhole(cruiseLevels_[k]));
      }
      d.append(" ft");
    }
    if (cruiseSpeed_) {
      d += "    TAS " + log::fixedText(*cruiseSpeed_, 0);
      if (layout_.unit != values::DistanceUnit::none) {
        d.append(" ").append(values::symbol(values::speedPer(layout_.unit)));
      }
    }
    if (!card_.aircraft.empty())
      d += "    " + log::printable(card_.aircraft, 60, log::FormatCharacters::dropped).text;
    if (card_.fuelOnBoard) {
      const std::string unit = layout_.fuelUnit.empty() ? "" : " " + layout_.fuelUnit;
      d += "    Fuel " + log::fixedText(*card_.fuelOnBoard, 1) + unit;
      if (card_.taxiFuel > 0 && layout_.fuelOnBoard) {
        d += " (" + log::fixedText(*layout_.fuelOnBoard, 1) + " after taxi)";
      }
    }
    return d;
  }

  // The conventions of the columns `chosen`, and what the table says of
  // the flight.
  std::string conventions(const CardColumns& chosen) const {
    std::string c = "TC, TH true, MH magnetic";
    if (layout_.deviation) c += ", CH compass";
    c += "; WIND from, degrees true; DIST ";
    c += layout_.unit == values::DistanceUnit::none
             ? std::string("in the table's unit, speeds per hour")
             : std::string(values::suffix(layout_.unit)) + ", speeds " +
                   std::string(values::symbol(values::speedPer(layout_.unit)));
    c += "; times H:MM.  ATE, ATA, A.FUEL: as flown.";
    // The terrain's columns the card shows, each said once.
    const auto shown = [&](std::string_view name) {
      return std::any_of(chosen.columns.begin(), chosen.columns.end(), [&](const DrawnColumn& d) {
        return !d.field.column && d.field.carried < table_.carriedNames.size() &&
               table_.carriedNames[d.field.carried] == name;
      });
    };
    const std::pair<std::string_view, const char*> terrain[] = {
        {log::kTerrainNames[0], "the highest terrain beside the leg"},
        {log::kTerrainNames[1], "the safe altitude over it"},
        {log::kTerrainNames[2], "the least clearance under the track"}};
    std::string headings, meanings;
    for (const auto& [name, meaning] : terrain) {
      if (!shown(name)) continue;
      headings.append(headings.empty() ? "" : ", ").append(log::terrainHeading(name));
      meanings.append(meanings.empty() ? "" : ", ").append(meaning);
    }
    if (!headings.empty()) c += "  " + headings + " ft: " + meanings + ".";
    if (!layout_.forecast.empty()) {
      c += "  Winds: " + log::printable(layout_.forecast, 60, log::FormatCharacters::dropped).text +
           ".";
    }
    if (!layout_.daylight.empty()) {
      c += "  Daylight: " +
           log::printable(layout_.daylight, 240, log::FormatCharacters::dropped).text + ".";
    }
    if (!layout_.densityAltitude.empty()) {
      c += "  Density altitude: " +
           log::printable(layout_.densityAltitude, 240, log::FormatCharacters::dropped).text + ".";
    }
    return c;
  }

  text::Writer& out_;
  CardSettings card_;
  log::LogLayout layout_;
  std::optional<log::ShownFigures> shown_;
  std::optional<sideview::SideViewBuilder> profile_;
  CardTable table_;
  std::optional<log::FuelBlock> fuel_;
  std::optional<std::int64_t> fuelTrip_, fuelAlternate_;
  std::string first_, last_;
  std::vector<float> cruiseLevels_;
  std::optional<float> cruiseSpeed_;
  bool anyNotes_ = false, anyCarried_ = false, anyFuel_ = false;
  std::optional<text::Failure> failure_;
};

}  // namespace

std::unique_ptr<log::LogFormat> makeCardOrLog(log::Format format, text::Writer& out,
                                              const CardSettings& card) {
  if (format == log::Format::pdf) return std::make_unique<PdfLog>(out, card);
  return log::makeLogFormat(format, out);
}

}  // namespace vantorel::card
