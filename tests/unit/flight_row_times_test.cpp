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

// A row of `nm` nautical miles flown east.
rows::RouteRow eastward(double nm) {
  return {"A", "B", 0, {50, 7}, {50, 8}, 90, nm * 1852, table::Phase::cruise};
}

TEST(RowStarts, EachRowTakesItsLengthOverItsGroundspeed) {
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
    const std::vector<double> starts =
        rowStarts({eastward(60), eastward(30)}, {c.wind, {0, 0}}, {120, 60}, 600);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], 600);
    EXPECT_NEAR(starts[1], 600 + c.minutes, 1e-5) << c.wind.toward << "/" << c.wind.knots;
    EXPECT_NEAR(starts[2], starts[1] + 30, 1e-5);  // 30 nm at 60 kt in still air
  }
  EXPECT_EQ(rowStarts({}, {}, {}, 600), std::vector<double>{600});  // the arrival alone
}

TEST(SampleMinutes, EquallySpacedAndRoundedToTheMinute) {
  EXPECT_EQ(sampleMinutes(0, 9, 3), (std::vector<std::int64_t>{0, 3, 6, 9}));
  EXPECT_EQ(sampleMinutes(10.2, 12.6, 2), (std::vector<std::int64_t>{10, 11, 13}));
  EXPECT_EQ(sampleMinutes(5, 5, 1), (std::vector<std::int64_t>{5, 5}));
}

}  // namespace
}  // namespace vantorel::flight
