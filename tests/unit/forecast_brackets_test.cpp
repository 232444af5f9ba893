// Where a forecast's values are taken for a point and a time: the grid
// cell around a place, the validity times around the flight's and the
// levels around a pressure, each against answers worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "values/instant.hpp"
#include "weather/brackets.hpp"
#include "weather/grid.hpp"

namespace vantorel::weather {
namespace {

// GFS's 0.25-degree grid: north to south, east from the prime meridian,
// round the earth.
constexpr Grid kGfs{1440, 721, 90, 0, -90, 359.75, 0, 0, 0};
// An ECMWF-style area from 60N 10W to 40N 10E.
constexpr Grid kArea{81, 81, 60, -10, 40, 10, 0, 0, 0};

struct CellCase {
  const char* what;
  Grid grid;
  nav::GeoPoint p;
  std::optional<GridCell> cell;
};

TEST(GridCell, FourPointsAroundThePlace) {
  const CellCase cases[] = {
      {"on a grid point", kGfs, {51.5, 1}, GridCell{4, 5, 154, 155, 0, 0}},
      {"inside a cell", kGfs, {51.4, 1.1}, GridCell{4, 5, 154, 155, 0.4, 0.4}},
      // Guards the wrap: west of the prime meridian is the last column,
      // and its cell closes on the first.
      {"west of 0 on a global grid", kGfs, {51.5, -0.1}, GridCell{1439, 0, 154, 155, 0.6, 0}},
      {"the south pole, the last row", kGfs, {-90, 0}, GridCell{0, 1, 720, 720, 0, 0}},
      {"an area's corner", kArea, {40, 10}, GridCell{80, 80, 80, 80, 0, 0}},
      {"an area's first point", kArea, {60, -10}, GridCell{0, 1, 0, 1, 0, 0}},
      // Just beyond an area that does not go round the earth.
      {"east of the area", kArea, {50, 10.01}, std::nullopt},
      {"south of the area", kArea, {39.99, 0}, std::nullopt},
      {"north of the area", kArea, {60.01, 0}, std::nullopt},
      {"scanned south to north",
       Grid{81, 81, 40, -10, 60, 10, 0, 1, 0},
       {45, 0},
       GridCell{40, 41, 20, 21, 0, 0}},
      {"scanned east to west",
       Grid{81, 81, 60, 10, 40, -10, 1, 0, 0},
       {60, 5},
       GridCell{20, 21, 0, 1, 0, 0}},
      {"a grid of one column", Grid{1, 81, 60, 0, 40, 0, 0, 0, 0}, {50, 0}, std::nullopt},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<GridCell> cell = cellOf(c.grid, c.p);
    ASSERT_EQ(cell.has_value(), c.cell.has_value());
    if (!cell) continue;
    EXPECT_EQ(cell->i0, c.cell->i0);
    EXPECT_EQ(cell->i1, c.cell->i1);
    EXPECT_EQ(cell->j0, c.cell->j0);
    EXPECT_EQ(cell->j1, c.cell->j1);
    EXPECT_NEAR(cell->fx, c.cell->fx, 1e-9);
    EXPECT_NEAR(cell->fy, c.cell->fy, 1e-9);
  }
}

// Every place on a line lies in a cell whose four points are among the
// line's nodes: checked at a thousand places along lines that cross the
// prime meridian, the 180th meridian and the polar rows, and run along a
// row and off an area's edge.
TEST(GridCell, TheNodesAlongALineHoldEveryCellOnIt) {
  struct Line {
    const char* what;
    Grid grid;
    nav::GeoPoint from, to;
    nav::LegPath path;
  };
  const Line lines[] = {
      {"across the prime meridian", kGfs, {51.5, -2.3}, {48.7, 2.4}, nav::LegPath::rhumbLine},
      {"across 180", kGfs, {-17.8, 177.4}, {-13.8, -171.8}, nav::LegPath::greatCircle},
      {"over the pole", kGfs, {80, 10}, {75, -170}, nav::LegPath::greatCircle},
      {"along a row", kGfs, {50, 1}, {50, 9}, nav::LegPath::rhumbLine},
      {"inside an area", kArea, {41, -9}, {59, 9}, nav::LegPath::greatCircle},
      {"off an area's edge", kArea, {50, 0}, {50, 12}, nav::LegPath::rhumbLine},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.what);
    const std::vector<GridNode> nodes = nodesAlong(line.grid, line.from, line.to, line.path);
    ASSERT_TRUE(std::is_sorted(nodes.begin(), nodes.end()));
    const auto has = [&](std::size_t i, std::size_t j) {
      return std::binary_search(nodes.begin(), nodes.end(), GridNode{i, j});
    };
    const double metres = geodesy::measureLeg(line.from, line.to, line.path).metres;
    std::size_t inside = 0;
    for (int k = 0; k <= 1000; ++k) {
      const nav::GeoPoint p = geodesy::pointAlong(line.from, line.to, line.path, metres * k / 1000);
      const std::optional<GridCell> c = cellOf(line.grid, p);
      if (!c) continue;
      ++inside;
      EXPECT_TRUE(has(c->i0, c->j0) && has(c->i1, c->j0) && has(c->i0, c->j1) && has(c->i1, c->j1))
          << "at " << p.latitude << ", " << p.longitude;
    }
    EXPECT_GT(inside, 0u);
  }
}

std::int64_t at(const char* text) { return values::minutesSinceEpoch(*values::parseInstant(text)); }

struct TimeCase {
  const char* what;
  std::set<std::int64_t> times;
  std::optional<std::int64_t> minute;
  // The bracket's times and weight, or the message.
  std::int64_t before, after;
  double weight;
  std::string note;  // or the message when the bracket fails
  bool fails = false;
};

TEST(TimeBracket, TheValidityTimesAroundTheFlight) {
  const std::int64_t t12 = at("2026-07-14T12:00Z"), t15 = at("2026-07-14T15:00Z");
  const TimeCase cases[] = {
      {"one time, none asked", {t12}, std::nullopt, t12, t12, 0, ""},
      {"between two", {t12, t15}, at("2026-07-14T13:00Z"), t12, t15, 1.0 / 3, ""},
      {"on the later", {t12, t15}, t15, t15, t15, 0, ""},
      {"on the earlier", {t12, t15}, t12, t12, t12, 0, ""},
      // The nearby limit at N and N + 1 minutes.
      {"one time, 3:00 after it",
       {t12},
       t15,
       t12,
       t12,
       0,
       "forecast valid 12:00Z, flight at 15:00Z: 3:00 from it"},
      {"one time, 3:01 after it",
       {t12},
       t15 + 1,
       0,
       0,
       0,
       "the flight's time, 2026-07-14T15:01Z, is outside the forecast's (2026-07-14T12:00Z) and "
       "more than 3:00 from it",
       true},
      {"one time, 3:00 before it",
       {t15},
       t12,
       t15,
       t15,
       0,
       "forecast valid 15:00Z, flight at 12:00Z: 3:00 from it"},
      {"before the first of two",
       {t12, t15},
       t12 - 1,
       0,
       0,
       0,
       "the flight's time, 2026-07-14T11:59Z, is outside the forecast's (2026-07-14T12:00Z, "
       "2026-07-14T15:00Z)",
       true},
      {"after the last of two",
       {t12, t15},
       t15 + 1,
       0,
       0,
       0,
       "the flight's time, 2026-07-14T15:01Z, is outside the forecast's (2026-07-14T12:00Z, "
       "2026-07-14T15:00Z)",
       true},
      {"two times, none asked",
       {t12, t15},
       std::nullopt,
       0,
       0,
       0,
       "f.grib2: the file holds 2 validity times (2026-07-14T12:00Z, 2026-07-14T15:00Z): give "
       "--time",
       true},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bracket = timeBracket(c.times, c.minute, "f.grib2", "--time");
    if (c.fails) {
      ASSERT_FALSE(bracket);
      EXPECT_EQ(bracket.error().message, c.note);
      continue;
    }
    ASSERT_TRUE(bracket) << bracket.error().message;
    const TimeBracket& b = *bracket;
    EXPECT_EQ(b.before, c.before);
    EXPECT_EQ(b.after, c.after);
    EXPECT_EQ(b.minute, c.minute.value_or(c.before));
    EXPECT_NEAR(b.weight, c.weight, 1e-15);
    EXPECT_EQ(b.note.value_or(""), c.note);
  }
}

TEST(LevelBracket, TheLevelsAroundAPressure) {
  const std::set<double> levels{70000, 85000};
  struct Case {
    const char* what;
    double pascals;
    std::optional<LevelBracket> bracket;
    double lowerWeight;
  };
  const Case cases[] = {
      {"on a level", 85000, LevelBracket{85000, 85000, 85000}, 0},
      // Linear in log pressure: the geometric mean lies half way.
      {"between", std::sqrt(70000.0 * 85000.0), LevelBracket{85000, 70000, 0}, 0.5},
      {"below the lowest", 90000, LevelBracket{85000, 85000, 90000}, 0},
      {"above the highest", 69999, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<LevelBracket> b = levelBracket(levels, c.pascals);
    ASSERT_EQ(b.has_value(), c.bracket.has_value());
    if (!b) continue;
    EXPECT_EQ(b->lower, c.bracket->lower);
    EXPECT_EQ(b->upper, c.bracket->upper);
    EXPECT_EQ(b->pascals, c.pascals);
    EXPECT_NEAR(lowerWeight(*b), c.lowerWeight, 1e-12);
  }
}

TEST(LevelBracket, ThePublishedLevelsToAdd) {
  const std::set<double> levels{70000, 85000};
  EXPECT_EQ(levelsToAdd(95000, levels), ": add 900 hPa, 925 hPa, 950 hPa");
  EXPECT_EQ(levelsToAdd(94000, levels), ": add 900 hPa, 925 hPa, 950 hPa");
  EXPECT_EQ(levelsToAdd(62000, levels), ": add 650 hPa, 600 hPa");
  EXPECT_EQ(levelsToAdd(110000, levels),
            ": add 900 hPa, 925 hPa, 950 hPa, 975 hPa, 1000 hPa");  // beyond every one
  EXPECT_EQ(levelText(85050), "85050 Pa");
}

}  // namespace
}  // namespace vantorel::weather
