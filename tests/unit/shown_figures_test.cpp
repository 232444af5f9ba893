#include "navlog/shown_figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "text/number_format.hpp"

namespace vantorel::navlog {
namespace {

TEST(ShownFigures, BearingsAreWholeDegreesFrom1To360) {
  const struct {
    float exact;
    int shown;
  } cases[] = {{0.4f, 360}, {359.6f, 360}, {360, 360}, {0.6f, 1}, {205.4f, 205}, {99.7f, 100}};
  for (const auto& c : cases) EXPECT_EQ(shownBearing(c.exact), c.shown) << c.exact;
  EXPECT_EQ(shownBearing(NAN), std::nullopt);
  EXPECT_EQ(shownTurn(355, 5), 10);
  EXPECT_EQ(shownTurn(5, 355), -10);
  EXPECT_EQ(shownTurn(90, 270), 180);
}

// The shown figures are the digits the log prints: whole degrees and
// tenths as text::fixed writes them, ties to even included.
TEST(ShownFigures, RoundingIsThePrintedDigits) {
  const auto printed = [](float v, int decimals) {
    std::string s(text::fixed(v, decimals).view());
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return std::stoll(s);
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> any(-400, 400);
  std::vector<float> values = {0.25f, 0.35f, 2.5f, 3.5f, -0.05f, 179.5f, 359.5f, 0.5f};
  for (int i = 0; i < 100000; ++i) values.push_back(any(random));
  for (const float v : values) {
    ASSERT_EQ(shownTenths(v), printed(v, 1)) << v;
    const long long whole = printed(v, 0);
    const int wrapped = static_cast<int>(((whole % 360) + 360) % 360);
    ASSERT_EQ(shownBearing(v), wrapped == 0 ? 360 : wrapped) << v;
  }
}

// Each heading rounded on its own showed TC 205 + WCA +4 = TH 210 and
// TH 210 - 3W = MH 212: the steps are now the differences of the shown
// headings, each within a degree of its exact value.
TEST(ShownFigures, AHeadingRowAddsUp) {
  plan::PlannedLeg leg{};
  leg.course = 205.4f;
  LogRow row{};
  row.planned = &leg;
  row.heading = 209.8f;   // WCA 4.4
  row.magnetic = 212.3f;  // variation 2.5W
  row.compass = 210.9f;   // deviation 1.4E
  ShownFigures figures(std::nullopt);
  const ShownRow s = figures.next(row);
  EXPECT_EQ(s.course, 205);
  EXPECT_EQ(s.heading, 210);
  EXPECT_EQ(s.wca, 5);
  EXPECT_EQ(s.magnetic, 212);
  EXPECT_EQ(s.variation, -2);  // west
  EXPECT_EQ(s.compass, 211);
  EXPECT_EQ(s.deviation, 1);
  EXPECT_EQ(*s.course + *s.wca, *s.heading);
  EXPECT_EQ(*s.heading - *s.variation, *s.magnetic);
  EXPECT_EQ(*s.magnetic - *s.deviation, *s.compass);
}

// The cases at the edges of the rule: a WCA of -0.5 and +0.5, headings that
// round to 360, variation east and west; on every row the shown figures
// add up and each is within a degree of its exact value.
TEST(ShownFigures, TheEdgesOfTheHeadingRowAddUp) {
  const struct {
    float course, heading, magnetic, compass;
    int tc, wca, th, var, mh, dev, ch;
  } cases[] = {
      {100.4f, 99.9f, 96.9f, 97.9f, 100, 0, 100, 3, 97, -1, 98},       // WCA -0.5, 3E, 1W
      {100.2f, 100.7f, 103.2f, 101.2f, 100, 1, 101, -2, 103, 2, 101},  // WCA +0.5, 2.5W, 2E
      {359.3f, 359.6f, 3.1f, 2.0f, 359, 1, 360, -3, 3, 1, 2},          // TH 360, MH across north
      {0.2f, 10.2f, 6.4f, 6.4f, 360, 10, 10, 4, 6, 0, 6},              // TC 360, 3.8E
      {5.0f, 359.7f, 356.2f, 359.8f, 5, -5, 360, 4, 356, -4, 360},     // CH 360
  };
  for (const auto& c : cases) {
    plan::PlannedLeg leg{};
    leg.course = c.course;
    LogRow row{};
    row.planned = &leg;
    row.heading = c.heading;
    row.magnetic = c.magnetic;
    row.compass = c.compass;
    ShownFigures figures(std::nullopt);
    const ShownRow s = figures.next(row);
    SCOPED_TRACE(c.course);
    EXPECT_EQ(s.course, c.tc);
    EXPECT_EQ(s.wca, c.wca);
    EXPECT_EQ(s.heading, c.th);
    EXPECT_EQ(s.variation, c.var);
    EXPECT_EQ(s.magnetic, c.mh);
    EXPECT_EQ(s.deviation, c.dev);
    EXPECT_EQ(s.compass, c.ch);
    const auto wrap = [](int v) { return (v % 360 + 360 - 1) % 360 + 1; };
    EXPECT_EQ(wrap(*s.course + *s.wca), *s.heading);
    EXPECT_EQ(wrap(*s.heading - *s.variation), *s.magnetic);
    EXPECT_EQ(wrap(*s.magnetic - *s.deviation), *s.compass);
  }
}

// A thousand half-minute legs: each ETE rounded on its own is a minute,
// 1000 in all against a running time of 500.
TEST(ShownFigures, ATimeAndFuelColumnAddUpOverAThousandLegs) {
  plan::PlannedLeg leg{};
  for (const std::optional<float> onBoard : {std::optional<float>(), std::optional<float>(200)}) {
    ShownFigures figures(onBoard);
    std::int64_t minutes = 0, fuel = 0;
    for (int k = 1; k <= 1000; ++k) {
      LogRow row{};
      row.planned = &leg;
      row.ete = 1;                                          // 0.5 rounded
      row.time = static_cast<std::int64_t>(k / 2 + k % 2);  // the exact k/2, a half up
      row.fuel = 0.15f;
      row.fuelUsed = static_cast<float>(0.15 * k);
      if (onBoard) row.fuelLeft = *onBoard - *row.fuelUsed;
      const ShownRow s = figures.next(row);
      ASSERT_TRUE(s.eteMinutes && s.fuelTenths);
      EXPECT_LE(std::abs(*s.eteMinutes - 1), 1);
      EXPECT_LE(std::abs(*s.fuelTenths - 2), 1);  // 0.15 is 1.5 tenths
      minutes += *s.eteMinutes;
      fuel += *s.fuelTenths;
      EXPECT_EQ(minutes, *row.time) << k;
    }
    LogTotal total{};
    total.fuelUsed = 150;
    if (onBoard) total.fuelLeft = 50;
    EXPECT_EQ(figures.totalFuelTenths(total), fuel);
    EXPECT_EQ(fuel, 1500);
  }
}

}  // namespace
}  // namespace vantorel::navlog
