// What --terrain computes without GDAL: the safe altitude's rule, which
// pixels a corridor holds, and the request and answer between vantorel-legs
// and its tiles' reader.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "geodesy/geodesy.hpp"
#include "terrain/corridor.hpp"
#include "terrain/safe_altitude.hpp"
#include "terrain/terrain_wire.hpp"

namespace vantorel::terrain {
namespace {

TEST(SafeAltitude, ThousandFeetAboveTwoThousandAboveFiveThousandRoundedUp) {
  const std::pair<double, double> cases[] = {
      {0, 1000},       // the sea
      {-1400, -400},   // below it (the Dead Sea)
      {4200, 5200},    // a multiple of 100 stays
      {4200.5, 5300},  // the next 100 up
      {4999, 6000},    // 5999 up
      {5000, 6000},    // at 5,000 ft: 1,000 ft
      {5001, 7100},    // above it: 2,000 ft
      {14505, 16600},
  };
  for (const auto& [terrainFeet, safe] : cases) {
    EXPECT_EQ(safeFeet(terrainFeet), safe) << terrainFeet;
  }
}

// The pixels of `grid` whose centres are within `metres` of the segment
// a-b, by the distance on the ellipsoid from each centre to the nearest
// of 2001 points along the segment: slow, and independent of the spans.
std::set<std::pair<int, int>> bruteForce(const RasterGrid& grid, nav::GeoPoint a, nav::GeoPoint b,
                                         double metres) {
  std::set<std::pair<int, int>> inside;
  const geodesy::LegLine line(a, b, nav::LegPath::greatCircle);
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const nav::GeoPoint centre{grid.north - (row + 0.5) * grid.pixelLatitude,
                                 grid.west + (column + 0.5) * grid.pixelLongitude};
      double nearest = HUGE_VAL;
      for (int k = 0; k <= 200; ++k) {
        const nav::GeoPoint p = line.at(line.metres() * k / 200);
        nearest =
            std::min(nearest, geodesy::measureLeg(centre, p, nav::LegPath::greatCircle).metres);
      }
      if (nearest <= metres) inside.insert({row, column});
    }
  }
  return inside;
}

TEST(Corridor, SpansHoldThePixelsWithinTheWidthOfTheSegment) {
  // A 40 x 40 grid of 0.01°, and segments of about a mile in each
  // direction, ending inside it and outside; a pixel on the corridor's
  // edge (within 2 m) may go either way.
  const RasterGrid grid{8.0, 47.4, 0.01, 0.01, 40, 40};
  const struct {
    nav::GeoPoint a, b;
    double metres;
  } cases[] = {
      {{47.2, 8.2}, {47.2, 8.224}, 2000},    // east
      {{47.2, 8.2}, {47.224, 8.2}, 2000},    // north
      {{47.2, 8.2}, {47.215, 8.22}, 1500},   // north-east
      {{47.2, 8.2}, {47.19, 8.18}, 3000},    // south-west
      {{47.39, 8.39}, {47.41, 8.41}, 1000},  // across the corner
      {{47.2, 8.2}, {47.2, 8.2}, 1852},      // a point: a disc
  };
  for (const auto& c : cases) {
    std::set<std::pair<int, int>> spans;
    for (const PixelSpan& span : corridorSpans(grid, c.a, c.b, c.metres)) {
      for (int column = span.first; column <= span.last; ++column) spans.insert({span.row, column});
    }
    const auto within = bruteForce(grid, c.a, c.b, c.metres - 2);
    const auto near = bruteForce(grid, c.a, c.b, c.metres + 2);
    for (const auto& pixel : within)
      EXPECT_TRUE(spans.count(pixel)) << pixel.first << "," << pixel.second;
    for (const auto& pixel : spans)
      EXPECT_TRUE(near.count(pixel)) << pixel.first << "," << pixel.second;
  }
}

TEST(Corridor, APieceWithoutCapsHoldsThePixelsAbeamItAlone) {
  // Eastward, 0.024° long, 2 km wide: the pixel 0.01° beyond its end is
  // within the rounded end, not abeam it; the one at its middle is both.
  const RasterGrid grid{8.0, 47.4, 0.01, 0.01, 40, 40};
  const nav::GeoPoint a{47.205, 8.205}, b{47.205, 8.229};
  const auto holds = [&](Caps caps, int row, int column) {
    for (const PixelSpan& span : corridorSpans(grid, a, b, 2000, caps)) {
      if (span.row == row && span.first <= column && column <= span.last) return true;
    }
    return false;
  };
  // Row 19 is centred on 47.205°; column 23 on 8.235°, column 21 on 8.215°.
  EXPECT_TRUE(holds({true, true}, 19, 23));
  EXPECT_FALSE(holds({true, false}, 19, 23));
  EXPECT_TRUE(holds({false, false}, 19, 21));
  EXPECT_FALSE(holds({false, false}, 19, 19));  // 8.195°, before its start
  EXPECT_TRUE(holds({true, false}, 19, 19));
}

TEST(Corridor, APieceAcross180FindsThePixelsOnBothSides) {
  const RasterGrid east{179.0, -16.0, 0.01, 0.01, 100, 100};   // 179°E to 180°
  const RasterGrid west{-180.0, -16.0, 0.01, 0.01, 100, 100};  // 180° to 179°W
  const nav::GeoPoint a{-16.5, 179.99}, b{-16.5, -179.99};
  EXPECT_FALSE(corridorSpans(east, a, b, 1000).empty());
  EXPECT_FALSE(corridorSpans(west, a, b, 1000).empty());
  const Box box = corridorBox(a, b, 1000);
  EXPECT_LT(box.west, 180);
  EXPECT_GT(box.east, 180);
}

TEST(TerrainWire, RequestAndAnswerReadBackExactly) {
  const TerrainRequest request{
      9260,
      {{{47.123456789012345, 8.1}, {-33.9, 151.17}}, {{0.1, -179.999}, {0.2, 180}, {0.3, 179.5}}}};
  const auto read = requestOf(requestText(request));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->halfWidthMetres, request.halfWidthMetres);
  ASSERT_EQ(read->rows.size(), 2u);
  EXPECT_EQ(read->rows[0][0].latitude, 47.123456789012345);
  EXPECT_EQ(read->rows[1][2].longitude, 179.5);

  const TerrainAnswer answer{
      {{{1234.5, 1000, 990}, {std::nullopt, 3.25, 1}}, {{-12, std::nullopt, std::nullopt, true}}},
      {"N47E009"},
      {"S01W180"},
      {{"n46e008.HGT", 12345}}};
  const auto back = answerOf(answerText(answer));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rows[0][0].corridor, 1234.5);
  EXPECT_EQ(back->rows[0][1].corridor, std::nullopt);
  EXPECT_EQ(back->rows[0][1].track, 3.25);
  EXPECT_EQ(back->rows[0][0].trackLowest, 990);
  EXPECT_EQ(back->rows[1][0].track, std::nullopt);
  EXPECT_FALSE(back->rows[0][0].corridorPartial);
  EXPECT_TRUE(back->rows[1][0].corridorPartial);  // a lower bound, voids around it
  EXPECT_EQ(back->rows[1][0].corridor, -12);
  EXPECT_EQ(back->missing, answer.missing);
  EXPECT_EQ(back->voids, answer.voids);
  ASSERT_EQ(back->misfits.size(), 1u);
  EXPECT_EQ(back->misfits[0].name, "n46e008.HGT");
  EXPECT_EQ(back->misfits[0].bytes, 12345u);
  // Cut short or damaged: no answer.
  const std::string whole = answerText(answer);
  EXPECT_FALSE(answerOf(whole.substr(0, whole.size() - 4)));
  EXPECT_FALSE(answerOf("row 12 x 3\nend\n"));
  EXPECT_FALSE(answerOf("row 12 3\nend\n"));
  EXPECT_FALSE(answerOf("row 1 >2 3\nend\n"));  // a bound is the corridor's alone
  EXPECT_FALSE(requestOf("corridor -1\n"));
  EXPECT_FALSE(requestOf("corridor 10\nrow 91 8 47 8\n"));
}

TEST(TerrainWire, CellsAreNamedAsSrtmTiles) {
  EXPECT_EQ(cellName(47, 8), "N47E008");
  EXPECT_EQ(cellName(-1, -180), "S01W180");
  EXPECT_EQ(cellName(0, 0), "N00E000");
}

}  // namespace
}  // namespace vantorel::terrain
