#include "log/shown_figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "card/card_columns.hpp"
#include "log/printed.hpp"
#include "log/shown_text.hpp"
#include "text/number_format.hpp"

namespace vantorel::log {
namespace {

TEST(ShownFigures, BearingsAreWholeDegreesFrom1To360) {
  const struct {
    float exact;
    int shown;
  } cases[] = {{0.4f, 360}, {359.6f, 360}, {360, 360}, {0.6f, 1}, {205.4f, 205}, {99.7f, 100}};
  for (const auto& c : cases) EXPECT_EQ(shownBearing(c.exact), c.shown) << c.exact;
  EXPECT_EQ(shownBearing(NAN), std::nullopt);
  EXPECT_EQ(shownAngle(NAN), std::nullopt);
  EXPECT_EQ(turned(355, 5), 360);
  EXPECT_EQ(turned(5, -10), 355);
  EXPECT_EQ(turned(90, 180), 270);
}

// The printed logs' texts of the shown figures, at their edges: a negative
// zero loses its sign, north is 360, a calm is 000/00, and what cannot be
// rounded is shown as it is.
TEST(ShownText, FiguresAreWrittenAsThePrintedLogsShowThem) {
  const struct {
    std::string got, expected;
  } cases[] = {
      {fixedText(-0.04f, 1), "0.0"},
      {fixedText(-0.0f, 0), "0"},
      {fixedText(-0.6f, 0), "-1"},
      {fixedText(12.25f, 1), "12.2"},
      {fixedText(-INFINITY, 1), "-inf"},
      {fixedText(NAN, 0), "nan"},
      {signedWholeText(4.6f), "+5"},
      {signedWholeText(-0.4f), "0"},
      {signedWholeText(-3.2f), "-3"},
      {signedWholeText(INFINITY), "inf"},
      {degreesText(5), "005"},
      {degreesText(36), "036"},
      {degreesText(360), "360"},
      {degreesText(1234), "1234"},
      {degreesText(-5), "0-5"},
      {roundedBearingText(0.2f), "360"},
      {roundedBearingText(-0.2f), "360"},
      {roundedBearingText(35.5f), "036"},
      {roundedBearingText(-3.0f), "-3"},
      {roundedBearingText(NAN), "nan"},
      {angleText(0), "0"},
      {angleText(4), "4E"},
      {angleText(-13), "13W"},
      {tenthsText(-12), "-1.2"},
      {tenthsText(7), "0.7"},
      {tenthsText(0), "0.0"},
      {windText(270, 15), "270/15"},
      {windText(5, 5), "005/05"},
      {windText(123, 0.4f), "000/00"},
      {windText(0, 120), "360/120"},
      {windText(NAN, 10), "nan/10"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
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

// The rule worked on paper: the course and the corrections rounded, the
// headings derived.  WCA and DEV at +-0.5 (ties to even, as printed), a
// variation of 1.9E (once shown as 1E, the difference of two rounded
// headings), TH and CH across north.  Each heading stays within 1, 1.5
// and 2 degrees of its exact value.
TEST(ShownFigures, TheCorrectionsAreRoundedAndTheHeadingsDerived) {
  const struct {
    float course, wca, variation, deviation;
    int tc, shownWca, th, var, mh, dev, ch;
  } cases[] = {
      {100.4f, -0.5f, 3.0f, -1.0f, 100, 0, 100, 3, 97, -1, 98},     // WCA -0.5 to 0
      {100.2f, 0.5f, -2.5f, 2.0f, 100, 0, 100, -2, 102, 2, 100},    // WCA +0.5 to 0, 2.5W to 2W
      {100.2f, 1.5f, -2.5f, 0.5f, 100, 2, 102, -2, 104, 0, 104},    // 1.5 to 2, DEV 0.5 to 0
      {36.3f, -6.6f, 1.9f, -1.5f, 36, -7, 29, 2, 27, -2, 29},       // 1.9E is 2E
      {359.3f, 0.6f, -3.4f, 1.0f, 359, 1, 360, -3, 3, 1, 2},        // TH 360, MH across north
      {0.2f, 10.2f, 3.8f, 0.0f, 360, 10, 10, 4, 6, 0, 6},           // TC 360
      {5.0f, -5.3f, 4.0f, -4.2f, 5, -5, 360, 4, 356, -4, 360},      // CH 360
      {180.0f, 179.6f, 0.0f, 0.0f, 180, 180, 360, 0, 360, 0, 360},  // a WCA of 180
  };
  for (const auto& c : cases) {
    table::PlannedLeg leg{};
    leg.course = c.course;
    leg.variation = c.variation;
    leg.deviation = c.deviation;
    LogRow row{};
    row.planned = &leg;
    row.wca = c.wca;
    ShownFigures figures(std::nullopt);
    const ShownRow s = figures.next(row);
    SCOPED_TRACE(c.course);
    EXPECT_EQ(s.course, c.tc);
    EXPECT_EQ(s.wca, c.shownWca);
    EXPECT_EQ(s.heading, c.th);
    EXPECT_EQ(s.variation, c.var);
    EXPECT_EQ(s.magnetic, c.mh);
    EXPECT_EQ(s.deviation, c.dev);
    EXPECT_EQ(s.compass, c.ch);
    const auto off = [](int shown, float exact) {
      const float d = std::fmod(std::fabs(static_cast<float>(shown) - exact), 360.0f);
      return std::min(d, 360 - d);
    };
    const float heading = c.course + c.wca, magnetic = heading - c.variation;
    EXPECT_LE(off(*s.heading, heading), 1.0f);
    EXPECT_LE(off(*s.magnetic, magnetic), 1.5f);
    EXPECT_LE(off(*s.compass, magnetic - c.deviation), 2.0f);
  }
}

// A constant variation of 17.3E shows as 17E on every row, whatever the
// headings' fractions (the differences of rounded headings gave 17E and
// 18E by turns).
TEST(ShownFigures, AConstantVariationShowsTheSameOnEveryRow) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> any(0, 360), correction(-20, 20);
  ShownFigures figures(std::nullopt);
  for (int k = 0; k < 1000; ++k) {
    table::PlannedLeg leg{};
    leg.course = any(random);
    leg.variation = 17.3f;
    LogRow row{};
    row.planned = &leg;
    row.wca = correction(random);
    const ShownRow s = figures.next(row);
    ASSERT_EQ(s.variation, 17);
    ASSERT_EQ(turned(*s.heading, -17), s.magnetic);
  }
}

// Legs of 10.55, 10.55, 10.55: each rounded on its own is 10.6 (31.8 in
// all) against a total of 31.6; shown as steps of the rounded distance
// flown, they add up to it.
TEST(ShownFigures, TheDistancesAddUpToTheDistanceFlown) {
  table::PlannedLeg leg{};
  leg.distance = 10.55f;
  ShownFigures figures(std::nullopt);
  std::int64_t sum = 0;
  float flown = 0;
  for (int k = 0; k < 3; ++k) {
    flown += leg.distance;
    LogRow row{};
    row.planned = &leg;
    row.distanceFlown = flown;
    const ShownRow s = figures.next(row);
    sum += *s.distanceTenths;
    EXPECT_EQ(s.flownTenths, sum);
    EXPECT_LE(std::abs(*s.distanceTenths - 105), 1);
  }
  EXPECT_EQ(sum, *shownTenths(flown));
}

// A thousand half-minute legs: each ETE rounded on its own is a minute,
// 1000 in all against a running time of 500.
TEST(ShownFigures, ATimeAndFuelColumnAddUpOverAThousandLegs) {
  table::PlannedLeg leg{};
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
    EXPECT_EQ(shownTotalFuel(total, onBoard), fuel);
    EXPECT_EQ(fuel, 1500);
  }
}

// The card sets the tops of climb and descent in bold: a change of level's
// TOC2 and TOD2 were set as plain cruise rows.
TEST(CardRows, TopsOfClimbAndDescentByName) {
  for (const char* top : {"TOC", "TOD", "TOC2", "TOD3", "TOC12"}) {
    EXPECT_TRUE(table::isTopName(top)) << top;
  }
  for (const char* other : {"", "TO", "TOCK", "TOC2A", "STOC", "toc", "EAST"}) {
    EXPECT_FALSE(table::isTopName(other)) << other;
  }
}

}  // namespace
}  // namespace vantorel::log
