// When each row is flown: its length over its groundspeed, which a wind
// along the track adds to or takes from the TAS, closed forms all, to the
// float precision the trip's hours are kept in (1e-5 minutes: a few in
// the eighth digit); still air where the wind is stronger than the TAS;
// and the minutes a row's samples are flown at.
#include <gtest/gtest.h>

#include <vector>

#include "flight/row_times.hpp"

namespace vantorel::flight {
namespace {

// A row of `nm` nautical miles flown east in `wind`.
rows::RouteRow eastward(double nm, rows::RowWind wind = {0, 0}) {
  rows::RouteRow row{"A", "B", 0, {50, 7}, {50, 8}, 90, nm * 1852, table::Phase::cruise};
  row.wind = wind;
  return row;
}

TEST(TimedRows, EachRowTakesItsLengthOverItsGroundspeed) {
  const struct {
    rows::RowWind wind;  // toward, knots
    double minutes;      // for 60 nm at 120 kt TAS
  } cases[] = {
      {{0, 0}, 30},                  // still air
      {{90, 20}, 60.0 / 140 * 60},   // a tailwind
      {{270, 20}, 60.0 / 100 * 60},  // a headwind
      {{270, 150}, 30},              // stronger than the TAS: still air
  };
  for (const auto& c : cases) {
    const std::vector<rows::RouteRow> timed =
        timedRows({eastward(60, c.wind), eastward(30)}, {120, 60}, 600);
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[0].startMinute, 600);
    EXPECT_NEAR(*timed[0].endMinute, 600 + c.minutes, 1e-5) << c.wind.toward << "/" << c.wind.knots;
    // The next row starts where the last ends: 30 nm at 60 kt in still air.
    EXPECT_EQ(timed[1].startMinute, timed[0].endMinute);
    EXPECT_NEAR(*timed[1].endMinute, *timed[0].endMinute + 30, 1e-5);
  }
  EXPECT_TRUE(timedRows({}, {}, 600).empty());
}

TEST(SampleMinutes, EquallySpacedAndRoundedToTheMinute) {
  EXPECT_EQ(sampleMinutes(0, 9, 3), (std::vector<std::int64_t>{0, 3, 6, 9}));
  EXPECT_EQ(sampleMinutes(10.2, 12.6, 2), (std::vector<std::int64_t>{10, 11, 13}));
  EXPECT_EQ(sampleMinutes(5, 5, 1), (std::vector<std::int64_t>{5, 5}));
}

}  // namespace
}  // namespace vantorel::flight
