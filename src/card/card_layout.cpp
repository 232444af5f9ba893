#include "card/card_layout.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "log/shown_text.hpp"
#include "text/characters.hpp"

namespace vantorel::card {
namespace {

// A carried column's name as the card shows it.
std::string carriedName(const CardTable& table, std::size_t carried) {
  return log::printable(table.carriedNames[carried], 40, log::FormatCharacters::dropped).text;
}

std::vector<DrawnColumn> columnsOf(const CardTable& table, const std::vector<CardField>& fields) {
  std::vector<DrawnColumn> columns;
  for (const CardField& field : fields) {
    DrawnColumn c;
    c.field = field;
    if (field.column) {
      const log::LogColumn known = *field.column;
      c.heading = std::string(cardHeading(known));
      c.writeIn = writeIn(known);
      c.wraps = known == log::LogColumn::checkpoint || known == log::LogColumn::notes;
      c.align = c.writeIn                                   ? Align::centre
                : c.wraps || known == log::LogColumn::phase ? Align::left
                                                            : Align::right;
    } else if (const std::string_view terrain =
                   log::terrainHeading(table.carriedNames[field.carried]);
               !terrain.empty()) {
      c.heading = std::string(terrain);  // a number of feet, one line
    } else {
      c.heading = text::upperCase(carriedName(table, field.carried));
      c.wraps = true;
      c.align = Align::left;
    }
    columns.push_back(std::move(c));
  }
  return columns;
}

// Each column's widest text on one line at kLargestFont, its heading's
// bold, the notes with what they carry.
void measureNatural(const CardTable& table, const std::vector<bool>& carriedShown,
                    const MeasureWidth& measure, std::vector<DrawnColumn>& columns) {
  std::unordered_map<std::string, double> widths[2];  // by weight
  const auto width = [&](const std::string& s, bool bold) {
    auto [at, added] = widths[bold ? 1 : 0].try_emplace(s, 0.0);
    if (added) at->second = measure(s, bold);
    return at->second;
  };
  for (DrawnColumn& column : columns) {
    column.headingNatural = width(column.heading, true);
    column.natural = column.headingNatural;
    if (column.writeIn) continue;
    for (const CardRow& row : table.rows) {
      column.natural =
          std::max(column.natural, width(cellText(table, carriedShown, row, column), row.bold));
    }
    column.natural =
        std::max(column.natural,
                 width(cellText(table, carriedShown, table.total, column), table.total.bold));
    for (const CardRow& row : table.alternates) {
      column.natural =
          std::max(column.natural, width(cellText(table, carriedShown, row, column), row.bold));
    }
  }
}

// The narrowest the columns can be at a type size: each one-line column
// its widest text, each box kWriteIn, each wrapped column its heading or
// `leastWrapped` (kNarrowestWrapped, or 0 on a page that holds no more),
// whichever is wider.
double narrowest(std::vector<DrawnColumn>& columns, double fontSize,
                 double leastWrapped = kNarrowestWrapped) {
  const double scale = fontSize / kLargestFont;
  double total = 0;
  for (DrawnColumn& column : columns) {
    const double natural = column.natural * scale + 2 * kPadding;
    const double heading = column.headingNatural * scale + 2 * kPadding;
    column.width = column.writeIn ? std::max(heading, kWriteIn)
                   : column.wraps ? std::max(heading, std::min(natural, leastWrapped))
                                  : natural;
    total += column.width;
  }
  return total;
}

// The widths at a type size within `pageWidth`: the room left is shared
// evenly among the wrapped columns, none taking more than it needs to go
// on one line, and what is left then widens the boxes to write in; false
// when the columns cannot fit.
bool fit(std::vector<DrawnColumn>& columns, double fontSize, double pageWidth,
         double leastWrapped) {
  const double least = narrowest(columns, fontSize, leastWrapped);
  if (least > pageWidth) return false;
  const double scale = fontSize / kLargestFont;
  const auto lacks = [scale](const DrawnColumn& c) {
    return std::max(0.0, c.natural * scale + 2 * kPadding - c.width);
  };
  std::vector<DrawnColumn*> growing;
  std::size_t boxes = 0;
  for (DrawnColumn& column : columns) {
    if (column.wraps && lacks(column) > 0) growing.push_back(&column);
    if (column.writeIn) ++boxes;
  }
  std::sort(growing.begin(), growing.end(),
            [&](const DrawnColumn* a, const DrawnColumn* b) { return lacks(*a) < lacks(*b); });
  double spare = pageWidth - least;
  for (std::size_t k = 0; k < growing.size() && spare > 0; ++k) {
    const double even = spare / static_cast<double>(growing.size() - k);
    const double grows = std::min(lacks(*growing[k]), even);
    growing[k]->width += grows;
    spare -= grows;
  }
  std::size_t wrapped = 0;
  for (const DrawnColumn& column : columns) wrapped += column.wraps ? 1 : 0;
  for (DrawnColumn& column : columns) {
    if (boxes > 0 && column.writeIn) column.width += spare / static_cast<double>(boxes);
    if (boxes == 0 && column.wraps) column.width += spare / static_cast<double>(wrapped);
  }
  return true;
}

// How many lines the widest text of a wrapped column takes, about, once
// fitted at a type size.
double widestLines(const std::vector<DrawnColumn>& columns, double fontSize) {
  double lines = 1;
  for (const DrawnColumn& column : columns) {
    if (column.wraps) {
      const double room = std::max(1.0, column.width - 2 * kPadding);
      lines = std::max(lines, std::ceil(column.natural * fontSize / kLargestFont / room));
    }
  }
  return lines;
}

// The largest type size the columns fit at, the widest wrapped cell taking
// the fewest lines, two being as good as one; the columns then fitted at
// it.  Empty when they fit at none.
std::optional<double> bestSize(std::vector<DrawnColumn>& columns, double width,
                               double leastWrapped = kNarrowestWrapped) {
  std::optional<double> best;
  double fewest = 0;
  for (double size = kLargestFont; size >= kSmallestFont; size -= kFontStep) {
    if (!fit(columns, size, width, leastWrapped)) continue;
    const double lines = std::max(2.0, widestLines(columns, size));
    if (!best || lines < fewest) best = size, fewest = lines;
  }
  if (best) fit(columns, *best, width, leastWrapped);
  return best;
}

// Why the columns cannot be drawn, naming the narrowest page that holds
// them.
std::string tooWide(double needed, bool chosen, Page page) {
  const auto usable = [](Page p) { return pageSize(p).width - 2 * kSide; };
  const auto name = [](Page p) {
    return p == Page::a5   ? std::string("an A5")
           : p == Page::a4 ? std::string("an A4")
                           : "a " + std::string(pageName(p));
  };
  std::string line = std::string(chosen ? "--columns: " : "") + "the card's columns need " +
                     log::fixedText(static_cast<float>(needed / kPointsPerMm), 0) + " mm at " +
                     log::fixedText(static_cast<float>(kSmallestFont), 0) + " pt, more than " +
                     name(page) + " page holds (" +
                     log::fixedText(static_cast<float>(usable(page) / kPointsPerMm), 0) + " mm)";
  for (const Page each : {Page::halfLetter, Page::a5, Page::a4, Page::letter}) {
    if (usable(each) >= needed) {
      return line + ": --page " + std::string(pageName(each)) + " holds them" +
             (chosen ? ", or choose fewer" : ", or choose fewer with --columns");
    }
  }
  return line + ": no page holds them; choose fewer with --columns";
}

}  // namespace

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

std::string cellText(const CardTable& table, const std::vector<bool>& carriedShown,
                     const CardRow& row, const DrawnColumn& column) {
  if (!column.field.column) {
    // A row of none (the totals, an alternate's heading) leaves it blank.
    return column.field.carried < row.carried.size() ? row.carried[column.field.carried] : "";
  }
  std::string text = row.cells[static_cast<std::size_t>(*column.field.column)];
  if (*column.field.column != log::LogColumn::notes) return text;
  for (std::size_t i = 0; i < row.carried.size(); ++i) {
    // The terrain's figures are columns of their own, or not shown.
    if (carriedShown[i] || row.carried[i].empty() ||
        !log::terrainHeading(table.carriedNames[i]).empty() ||
        table.carriedNames[i] == "terrain_partial") {
      continue;
    }
    text.append(text.empty() ? "" : "  ");
    // The airspace's cell says what it is; any other is named.
    if (table.carriedNames[i] != "airspace") text.append(carriedName(table, i)).append(" ");
    text.append(row.carried[i]);
  }
  return text;
}

text::Result<CardColumns> chooseColumns(const CardTable& table, const CardSettings& card,
                                        const CardContent& has, double width,
                                        const MeasureWidth& measure) {
  std::vector<CardField> fields = card.columns;
  const bool chosen = !fields.empty();
  if (!chosen) {
    for (const log::LogColumn column : defaultColumns(card.page, has)) {
      fields.push_back(CardField{.column = column});
    }
    // The terrain's columns, where the table has them, before NOTES.
    const auto notes = std::find_if(fields.begin(), fields.end(), [](const CardField& f) {
      return f.column == log::LogColumn::notes;
    });
    std::vector<CardField> terrain;
    for (const std::string_view name : log::kTerrainNames) {
      const auto at = std::find(table.carriedNames.begin(), table.carriedNames.end(), name);
      if (at == table.carriedNames.end()) continue;
      const auto carried = static_cast<std::size_t>(at - table.carriedNames.begin());
      const bool any = std::any_of(table.rows.begin(), table.rows.end(), [&](const CardRow& r) {
        return carried < r.carried.size() && !r.carried[carried].empty();
      });
      if (any) terrain.push_back(CardField{.column = std::nullopt, .carried = carried});
    }
    fields.insert(notes, terrain.begin(), terrain.end());
    // The airway each leg follows, beside the checkpoint, where a leg is
    // along one.
    const auto airway =
        std::find(table.carriedNames.begin(), table.carriedNames.end(), table::kAirwayColumn);
    const auto checkpoint = std::find_if(fields.begin(), fields.end(), [](const CardField& f) {
      return f.column == log::LogColumn::checkpoint;
    });
    if (airway != table.carriedNames.end() && checkpoint != fields.end()) {
      const auto carried = static_cast<std::size_t>(airway - table.carriedNames.begin());
      fields.insert(checkpoint + 1, CardField{.column = std::nullopt, .carried = carried});
    }
  }
  CardColumns made;
  made.carriedShown.assign(table.carriedNames.size(), false);
  for (const CardField& field : fields) {
    if (!field.column) made.carriedShown[field.carried] = true;
  }
  std::vector<DrawnColumn>& columns = made.columns;
  columns = columnsOf(table, fields);
  measureNatural(table, made.carriedShown, measure, columns);
  for (;;) {
    if (const std::optional<double> size = bestSize(columns, width)) {
      made.fontSize = *size;
      return made;
    }
    auto last = std::find_if(columns.rbegin(), columns.rend(), [&](const DrawnColumn& c) {
      return !chosen && c.field.column && givesWay(*c.field.column, has);
    });
    // Then the terrain's, TERR first and SAFE last, kept out of NOTES.
    for (const std::string_view name : {"TERR", "CLR", "SAFE"}) {
      if (chosen || last != columns.rend()) break;
      last = std::find_if(columns.rbegin(), columns.rend(), [&](const DrawnColumn& c) {
        return !c.field.column && c.heading == name;
      });
    }
    if (last == columns.rend()) break;
    columns.erase(std::next(last).base());
  }
  // A note, a checkpoint or a carried cell never refuses a card: at the
  // last, they wrap as narrow as their headings; and on a narrow page the
  // altitude, which the header and the profile give, makes way for them.
  for (;;) {
    if (const std::optional<double> size = bestSize(columns, width, 0)) {
      made.fontSize = *size;
      return made;
    }
    const auto alt = std::find_if(columns.begin(), columns.end(), [&](const DrawnColumn& c) {
      return !chosen && c.field.column == log::LogColumn::alt;
    });
    if (alt == columns.end()) break;
    columns.erase(alt);
  }
  return text::usageFailure(tooWide(narrowest(columns, kSmallestFont), chosen, card.page));
}

std::vector<std::pair<std::size_t, std::size_t>> paginate(const std::vector<double>& heights,
                                                          double room, double firstPageTop,
                                                          double foot) {
  std::vector<std::pair<std::size_t, std::size_t>> pages;
  const std::size_t n = heights.size();
  std::size_t i = 0;
  for (bool first = true;; first = false) {
    const double here = room - (first ? firstPageTop : 0);
    double used = 0;
    std::size_t k = i;
    while (k < n && used + heights[k] <= here) used += heights[k++];
    if (k == i && k < n) used += heights[k++];  // a row taller than a page
    if (k < n) {
      pages.emplace_back(i, k);
      i = k;
      continue;
    }
    if (used + foot <= here || (n - i <= 1 && !first)) {
      pages.emplace_back(i, n);
      break;
    }
    const std::size_t moving = n - i >= 2 ? std::min<std::size_t>(3, n - i - 1) : n - i;
    pages.emplace_back(i, n - moving);
    i = n - moving;
  }
  return pages;
}

}  // namespace vantorel::card
