// The card's layout without cairo: which columns fit a page, at which
// type size, and which rows go on each page, with text measured by a
// stand-in that gives every character the same width.
#include "card/card_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace vantorel::card {
namespace {

// Every character 6 points wide at the largest type, bold or not.
double sixPoints(const std::string& text, bool) { return 6.0 * static_cast<double>(text.size()); }

double usable(Page page) { return pageSize(page).width - 2 * kSide; }

double totalWidth(const std::vector<DrawnColumn>& columns) {
  return std::accumulate(columns.begin(), columns.end(), 0.0,
                         [](double sum, const DrawnColumn& c) { return sum + c.width; });
}

// Two legs whose every cell is `cell`.
CardTable tableOf(const std::string& cell) {
  CardTable table;
  for (int leg = 0; leg < 2; ++leg) {
    CardRow row;
    row.cells.fill(cell);
    table.rows.push_back(row);
  }
  table.total.bold = true;
  return table;
}

CardSettings onPage(Page page, std::vector<CardField> columns = {}) {
  CardSettings card;
  card.page = page;
  card.columns = std::move(columns);
  return card;
}

DrawnColumn showing(CardField field) {
  DrawnColumn column;
  column.field = field;
  return column;
}

bool shows(const CardColumns& chosen, log::LogColumn column) {
  return std::any_of(chosen.columns.begin(), chosen.columns.end(),
                     [&](const DrawnColumn& c) { return c.field.column == column; });
}

// Short figures: the page's default set at the largest type, the room to
// spare going to the boxes to write in, so the columns fill the page.
TEST(CardLayout, ShortFiguresFitAtTheLargestTypeAndFillThePage) {
  const CardContent has{.altitude = true, .variation = true, .notes = true};
  const auto chosen =
      chooseColumns(tableOf("12"), CardSettings{}, has, usable(Page::a5), sixPoints);
  ASSERT_TRUE(chosen) << chosen.error().message;
  EXPECT_EQ(chosen->fontSize, kLargestFont);
  EXPECT_EQ(chosen->columns.size(), defaultColumns(Page::a5, has).size());
  EXPECT_NEAR(totalWidth(chosen->columns), usable(Page::a5), 1e-9);
}

// On A4 the default set has the planning columns; figures too wide for
// them all make the planning columns give way, the last first, and never
// the ones a pilot flies with.
TEST(CardLayout, PlanningColumnsGiveWayToWideFigures) {
  const CardContent has{.altitude = true, .variation = true};
  const auto roomy =
      chooseColumns(tableOf("12"), onPage(Page::a4), has, usable(Page::a4), sixPoints);
  ASSERT_TRUE(roomy);
  EXPECT_TRUE(shows(*roomy, log::LogColumn::tc));
  const auto crowded =
      chooseColumns(tableOf("1234567"), onPage(Page::a4), has, usable(Page::a4), sixPoints);
  ASSERT_TRUE(crowded) << crowded.error().message;
  EXPECT_LT(crowded->columns.size(), roomy->columns.size());
  EXPECT_EQ(crowded->fontSize, kSmallestFont);
  for (const log::LogColumn flown :
       {log::LogColumn::checkpoint, log::LogColumn::dist, log::LogColumn::ete}) {
    EXPECT_TRUE(shows(*crowded, flown)) << static_cast<int>(flown);
  }
  for (const DrawnColumn& c : crowded->columns) {
    if (!shows(*roomy, *c.field.column)) ADD_FAILURE() << "a column the roomy card lacks";
  }
}

// A chosen column exactly as wide as an A5 page at the smallest type fits;
// a hair wider is refused as a usage error naming the page that holds it.
TEST(CardLayout, ChosenColumnsAtAndBeyondThePageWidth) {
  const CardSettings one = onPage(Page::a5, {CardField{.column = log::LogColumn::dist}});
  const double limit = (usable(Page::a5) - 2 * kPadding) * kLargestFont / kSmallestFont;
  for (const double over : {-0.001, 0.001}) {
    const auto wide = [&](const std::string& text, bool) {
      return text == cardHeading(log::LogColumn::dist) ? 10.0 : limit + over;
    };
    const auto chosen = chooseColumns(tableOf("x"), one, {}, usable(Page::a5), wide);
    if (over < 0) {
      ASSERT_TRUE(chosen) << chosen.error().message;
      EXPECT_EQ(chosen->fontSize, kSmallestFont);
      continue;
    }
    ASSERT_FALSE(chosen);
    EXPECT_EQ(chosen.error().status, text::kUsageError);
    EXPECT_EQ(chosen.error().message,
              "--columns: the card's columns need 132 mm at 8 pt, more than an A5 page holds "
              "(132 mm): --page a4 holds them, or choose fewer");
  }
}

// A carried column without a column of its own goes into NOTES after its
// name; with one, it stays out of them.
TEST(CardLayout, CarriedCellsJoinTheNotes) {
  CardTable table = tableOf("");
  table.carriedNames = {"freq"};
  table.rows[0].cells[static_cast<std::size_t>(log::LogColumn::notes)] = "VMC";
  table.rows[0].carried = {"117.30"};
  const DrawnColumn notes = showing(CardField{.column = log::LogColumn::notes});
  EXPECT_EQ(cellText(table, {false}, table.rows[0], notes), "VMC  freq 117.30");
  EXPECT_EQ(cellText(table, {true}, table.rows[0], notes), "VMC");
  const DrawnColumn freq = showing(CardField{.column = std::nullopt, .carried = 0});
  EXPECT_EQ(cellText(table, {true}, table.rows[0], freq), "117.30");
}

// The airway a leg follows stands beside the checkpoint in the default
// set, out of the notes; a table without one has no such column.
TEST(CardLayout, TheAirwayStandsBesideTheCheckpoint) {
  CardTable table = tableOf("1");
  table.carriedNames = {"freq", "airway"};
  for (CardRow& row : table.rows) row.carried = {"", "T99"};
  for (const Page page : kPages) {
    auto chosen = chooseColumns(table, onPage(page), CardContent{}, usable(page), sixPoints);
    ASSERT_TRUE(chosen);
    const auto& columns = chosen->columns;
    ASSERT_GE(columns.size(), 2u);
    EXPECT_EQ(columns[0].field.column, log::LogColumn::checkpoint);
    EXPECT_EQ(columns[1].field, (CardField{.column = std::nullopt, .carried = 1}));
    EXPECT_EQ(chosen->carriedShown, (std::vector<bool>{false, true}));
  }
  table.carriedNames = {"freq"};
  for (CardRow& row : table.rows) row.carried = {""};
  auto without = chooseColumns(table, onPage(Page::a5), CardContent{}, usable(Page::a5), sixPoints);
  ASSERT_TRUE(without);
  EXPECT_TRUE(std::none_of(without->columns.begin(), without->columns.end(),
                           [](const DrawnColumn& c) { return !c.field.column; }));
}

TEST(CardLayout, RowsArePaginatedWithTheFootOnTheLastPage) {
  using Pages = std::vector<std::pair<std::size_t, std::size_t>>;
  const struct {
    const char* what;
    std::vector<double> heights;
    double firstPageTop, foot;
    Pages pages;
  } cases[] = {
      {"all on one page with the foot", {20, 20}, 0, 20, {{0, 2}}},
      {"the foot exactly fills the page", {20, 20}, 0, 60, {{0, 2}}},
      // Guards the foot alone on a page: rows move over with it.
      {"the foot a point too tall", {20, 20, 20, 20}, 0, 21, {{0, 1}, {1, 4}}},
      {"the first page's details take room", {20, 20, 20, 20, 20}, 50, 0, {{0, 2}, {2, 5}}},
      {"no legs", {}, 0, 20, {{0, 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paginate(c.heights, 100, c.firstPageTop, c.foot), c.pages) << c.what;
  }
}

}  // namespace
}  // namespace vantorel::card
