// The weather's stages on a flight's rows, without a forecast, so that
// every answer is a closed form: the options' one wind on every row; from
// a start, each row timed in its own wind, one after another; the route
// and each alternate flown by the same stage, the alternates from the
// arrival; and the flight joined with its alternates, each row keeping its
// own times and its leg numbered on from the route's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flight/alternates.hpp"
#include "flight/profiled_rows.hpp"
#include "flight/row_weather.hpp"

namespace vantorel::flight {
namespace {

// A row of `nm` nautical miles flown east, as the route's legs are before
// their weather is known.
rows::RouteRow eastward(std::string from, std::string to, std::size_t leg, double nm) {
  return {std::move(from), to, leg, {50, 7}, {50, 8}, 90, nm * 1852, table::Phase::cruise};
}

// Still air or the options' one wind, the cruise at 120 kt; with --depart
// at 2026-07-14T10:00Z when `departs`.
WeatherSource source(rows::RowWind wind, bool departs) {
  WeatherRequest request{"",
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         nav::LegPath::rhumbLine,
                         values::DistanceUnit::nm};
  if (departs) request.departure = values::Instant{2026, 7, 14, 600};
  return {request, wind, PhaseSpeeds{std::nullopt, 120, std::nullopt}};
}

// 2026-07-14T10:00Z in minutes since 1970.
const double kDeparture = static_cast<double>(values::minutesSinceEpoch({2026, 7, 14, 600}));

TEST(WeatherOn, WithoutAForecastEveryRowHasTheOptionsWindAndIsTimedOnlyFromAStart) {
  const std::vector<rows::RouteRow> legs{eastward("A", "B", 0, 60), eastward("B", "C", 1, 30)};
  const auto untimed = weatherOn(source({90, 20}, false), legs, std::nullopt);
  ASSERT_TRUE(untimed);
  EXPECT_FALSE(untimed->validity);
  for (const rows::RouteRow& row : untimed->rows) {
    EXPECT_EQ(row.wind.toward, 90);
    EXPECT_EQ(row.wind.knots, 20);
    EXPECT_FALSE(row.air);
    EXPECT_FALSE(row.startMinute || row.endMinute);
  }
  // A 20 kt tailwind: 140 kt over the ground, 60 nm in 25:43, then 30 nm.
  const auto timed = weatherOn(source({90, 20}, true), legs, kDeparture);
  ASSERT_TRUE(timed);
  const std::vector<rows::RouteRow>& rows = timed->rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].startMinute, kDeparture);
  EXPECT_NEAR(*rows[0].endMinute - kDeparture, 60.0 / 140 * 60, 1e-5);
  EXPECT_EQ(rows[1].startMinute, rows[0].endMinute);
  EXPECT_NEAR(*rows[1].endMinute - *rows[1].startMinute, 30.0 / 140 * 60, 1e-5);
}

TEST(MinutesFlown, TheRowsOwnTimesElseTimedFromNothing) {
  const std::vector<rows::RouteRow> legs{eastward("A", "B", 0, 60), eastward("B", "C", 1, 30)};
  const WeatherSource departing = source({270, 30}, true), timeless = source({270, 30}, false);
  // A 30 kt headwind: 90 kt over the ground, 90 nm in an hour.
  const auto timed = weatherOn(departing, legs, kDeparture);
  const auto untimed = weatherOn(timeless, legs, std::nullopt);
  ASSERT_TRUE(timed && untimed);
  EXPECT_NEAR(minutesFlown(departing, timed->rows), 60, 1e-5);
  EXPECT_NEAR(minutesFlown(timeless, untimed->rows), 60, 1e-5);
  EXPECT_EQ(minutesFlown(timeless, {}), 0);
}

// An alternate of one leg from the destination "C" to `to`.
Alternate alternateTo(const std::string& to, double nm) {
  const auto point = [](const std::string& name) {
    return route::Waypoint{name, {50, 8}, 1, 1, std::nullopt};
  };
  Legs legs{{eastward("C", to, 0, nm)}, {4500.0}, 4500.0};
  return {"--alternate \"" + to + "\"", {{point("C"), point(to)}, 4500.0, {}}, legs, std::nullopt};
}

TEST(WithAlternates, EachAlternateFlownFromTheArrivalFollowsTheRouteWithItsOwnTimes) {
  const WeatherSource still = source({0, 0}, true);
  const std::vector<rows::RouteRow> legs{eastward("A", "B", 0, 60), eastward("B", "C", 1, 30)};
  auto route = flyLegs(legs, std::nullopt, still, kDeparture);
  ASSERT_TRUE(route);
  const double arrival = *route->rows.back().endMinute;
  EXPECT_NEAR(arrival - kDeparture, 45, 1e-5);  // 90 nm at 120 kt

  const std::vector<Alternate> alternates{alternateTo("X", 12), alternateTo("Y", 24)};
  std::vector<FlownRows> flown;
  for (const Alternate& alternate : alternates) {
    auto flew = flyLegs(alternate.legs.rows, alternate.profile, still, arrival);
    ASSERT_TRUE(flew);
    flown.push_back(*std::move(flew));
  }
  const auto point = [](const std::string& name) {
    return route::Waypoint{name, {50, 7}, 1, 1, std::nullopt};
  };
  const RoutePoints points{{point("A"), point("B"), point("C")}, 4500.0, {}};
  const Legs routeLegs{legs, {4500.0, 4500.0}, 4500.0};
  const WholeFlight whole =
      withAlternates(*std::move(route), routeLegs, points, alternates, std::move(flown));

  EXPECT_EQ(whole.routeRows, 2u);
  const std::vector<rows::RouteRow>& rows = whole.flown.rows;
  ASSERT_EQ(rows.size(), 4u);
  ASSERT_EQ(whole.legs.altitudes.size(), 4u);
  const struct {
    std::size_t leg;
    const char* to;
    double startAfter, minutes;  // after the departure
  } expected[] = {{0, "B", 0, 30}, {1, "C", 30, 15}, {2, "X", 45, 6}, {3, "Y", 45, 12}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].leg, expected[i].leg);
    EXPECT_EQ(rows[i].to, expected[i].to);
    // A leg's end is still the point after its start.
    EXPECT_EQ(whole.points[rows[i].leg + 1].name, expected[i].to);
    EXPECT_NEAR(*rows[i].startMinute - kDeparture, expected[i].startAfter, 1e-5);
    EXPECT_NEAR(*rows[i].endMinute - *rows[i].startMinute, expected[i].minutes, 1e-5);
  }
}

}  // namespace
}  // namespace vantorel::flight
