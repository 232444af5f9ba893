// OpenAir read as the public airspace databases write it, and where a path
// is inside an airspace's shape, against answers known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "geodesy/geodesy.hpp"
#include "spatial/box_index.hpp"

namespace vantorel::airspace {
namespace {

// Metres in a nautical mile. The nav calls here take and give metres, so distances are multiplied
// by it going in and divided by it before a check.
constexpr double kNm = 1852;

// The expected text is a normalised form, not the input: SFC comes back as GND, spaces and AMSL or
// MSL are dropped, and a bare number counts as feet above mean sea level. Flight levels are in
// hundreds of feet, so FL95 is 9500, and metres are converted, 1524 / 0.3048 = 5000.
TEST(OpenAir, LimitsOfEachKind) {
  using Kind = Limit::Kind;
  const struct {
    const char* text;
    Kind kind;
    double feet;
    const char* shown;
  } cases[] = {
      {"GND", Kind::ground, 0, "GND"},
      {"SFC", Kind::ground, 0, "GND"},
      {"UNL", Kind::unlimited, 0, "UNL"},
      {"FL95", Kind::flightLevel, 9500, "FL95"},
      {"FL 65", Kind::flightLevel, 6500, "FL65"},
      {"4500ft", Kind::msl, 4500, "4500ft"},
      {"4500 ft AMSL", Kind::msl, 4500, "4500ft"},
      {"4500 MSL", Kind::msl, 4500, "4500ft"},
      {"3500", Kind::msl, 3500, "3500ft"},
      {"1000 ft AGL", Kind::agl, 1000, "1000ft AGL"},
      {"1000AGL", Kind::agl, 1000, "1000ft AGL"},
      {"1524m", Kind::msl, 1524 / 0.3048, "5000ft"},
  };
  for (const auto& c : cases) {
    const auto limit = limitOf(c.text);
    // Fatal on purpose: the checks below dereference the limit, which is empty when the text was
    // refused.
    ASSERT_TRUE(limit) << c.text;
    EXPECT_EQ(limit->kind, c.kind) << c.text;
    EXPECT_NEAR(limit->feet, c.feet, 1e-9) << c.text;
    EXPECT_EQ(limit->text, c.shown) << c.text;
  }
  // A limit that cannot be read in full gives an empty result, not a guess: no figure after FL, no
  // figure at all, an unknown unit, a minus sign.
  for (const char* wrong : {"", "FL", "high", "4500 furlongs", "-100ft", "FLabc"}) {
    EXPECT_FALSE(limitOf(wrong)) << wrong;
  }
}

// Expected values are decimal degrees, with south and west negative. 48:12:30 is 48 + 12/60 +
// 30/3600, the same as 48 + 12.5/60, so the seconds form and the decimal minutes form must agree.
// Lower-case hemisphere letters and a missing space before the letter are accepted.
TEST(OpenAir, PlacesInEachForm) {
  const struct {
    const char* text;
    double latitude, longitude;
  } cases[] = {
      {"48:12:30 N 011:34:00 E", 48 + 12.5 / 60, 11 + 34.0 / 60},
      {"48:12:30N 011:34:00E", 48 + 12.5 / 60, 11 + 34.0 / 60},
      {"48:12.5 N 11:34.0 W", 48 + 12.5 / 60, -(11 + 34.0 / 60)},
      {"33.5 S 151.25 E", -33.5, 151.25},
      {"16:30:00 s 179:30:00 w", -16.5, -179.5},
  };
  for (const auto& c : cases) {
    const auto p = placeOf(c.text);
    ASSERT_TRUE(p) << c.text;
    EXPECT_NEAR(p->latitude, c.latitude, 1e-12) << c.text;
    EXPECT_NEAR(p->longitude, c.longitude, 1e-12) << c.text;
  }
  // In order: no hemisphere letter on the latitude, latitude beyond 90, minutes beyond 59, text
  // left over after the longitude, and letters without figures.
  for (const char* wrong :
       {"48:12:30 011:34:00 E", "91:00 N 010:00 E", "48:61:00 N 010:00 E", "48 N 10 E X", "N E"}) {
    EXPECT_FALSE(placeOf(wrong)) << wrong;
  }
}

TEST(OpenAir, ADamagedLineLeavesItsAirspaceOutNotTheFile) {
  // Five airspaces with mixed CRLF and LF endings. FIRST and THIRD are whole; SECOND has the
  // hemisphere letter Q, NO SHAPE has no geometry and NO CEILING has no AH. The SP record in THIRD
  // is passed over without a note.
  const OpenAirFile file = readOpenAir(
      "* comment\n"
      "AC D\r\nAN FIRST\r\nAL GND\r\nAH 2500ft\r\nDP 47:00:00 N 008:00:00 E\r\n"
      "DP 47:10:00 N 008:00:00 E\r\nDP 47:10:00 N 008:10:00 E\r\n"
      "AC R\nAN SECOND\nAL GND\nAH FL95\nDP 47:00:00 N 008:00:00 Q\nDP 47:10:00 N 008:00:00 E\n"
      "AC C\nAN THIRD\nAL FL65\nAH FL95\nSP 0,1,0,0,0\nV X=47:00:00 N 008:00:00 E\nDC 3\n"
      "AC Q\nAN NO SHAPE\nAL GND\nAH FL95\n"
      "AC E\nAN NO CEILING\nAL GND\nV X=47:00:00 N 008:00:00 E\nDC 3\n");
  ASSERT_EQ(file.airspaces.size(), 2u);
  EXPECT_EQ(file.airspaces[0].name, "FIRST");
  EXPECT_EQ(file.airspaces[0].polygon.size(), 3u);
  EXPECT_EQ(file.airspaces[1].name, "THIRD");
  // An airspace's line is that of its AC record, counted from 1 with the comment line included.
  EXPECT_EQ(file.airspaces[1].line, 15u);
  // Notes come in file order. An unreadable record is reported at its own line, 13, while
  // something absent has no line of its own and is reported at the AC record, 22 or 26.
  EXPECT_EQ(file.notes,
            (std::vector<std::string>{
                "line 13: \"DP 47:00:00 N 008:00:00 Q\" cannot be read; airspace SECOND left out",
                "line 22: airspace NO SHAPE has no shape (fewer than 3 points); left out",
                "line 26: airspace NO CEILING has no AH limit; left out"}));
}

// A name's control bytes, a NUL among them, are said escaped, so that a
// note stays one line of text.
TEST(OpenAir, ANotesNameIsOneLineWhateverTheFileHolds) {
  using namespace std::string_literals;
  const OpenAirFile file =
      readOpenAir("AC D\nAN A\0B\x1b[2J\nAL GND\nAH FL95\nDP 47:00 N 008:00 E\n"s);
  ASSERT_EQ(file.notes.size(), 1u);
  EXPECT_EQ(file.notes[0],
            "line 1: airspace A\\x00B\\x1B[2J has no shape (fewer than 3 points); left out");
}

// Angles many turns apart draw at most a turn, and ones too far apart to
// say which arc they mean leave their airspace out: the reader once went
// on turning for ever on an arc from 9e22 degrees (found by the fuzzer).
TEST(OpenAir, AnArcOfAnyAnglesEnds) {
  const std::string start = "AC R\nAN ARC\nAL GND\nAH FL95\nV X=47:30:00 N 008:30:00 E\n";
  // Angles beyond ten turns mean no arc: refused, with a note.
  const OpenAirFile far =
      readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 3,90" + std::string(22, '1') + ",0\n");
  EXPECT_TRUE(far.airspaces.empty());
  ASSERT_EQ(far.notes.size(), 1u);
  EXPECT_NE(far.notes[0].find("cannot be read"), std::string::npos) << far.notes[0];
  const OpenAirFile tenTurns = readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 3,3600,90\n");
  const OpenAirFile beyond = readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 3,3601,90\n");
  EXPECT_EQ(tenTurns.airspaces.size(), 1u);
  EXPECT_TRUE(beyond.airspaces.empty());
  const OpenAirFile turns =
      readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 10,0,810\n");  // 2 turns and a quarter
  const OpenAirFile quarter = readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 10,0,90\n");
  ASSERT_EQ(turns.airspaces.size(), 1u);
  ASSERT_EQ(quarter.airspaces.size(), 1u);
  EXPECT_EQ(turns.airspaces[0].polygon.size(), quarter.airspaces[0].polygon.size());
  const std::string huge = "1" + std::string(308, '0');
  const OpenAirFile apart =
      readOpenAir(start + "DP 47:30:00 N 008:30:00 E\nDA 10,-" + huge + "," + huge + "\n");
  EXPECT_TRUE(apart.airspaces.empty());
  ASSERT_EQ(apart.notes.size(), 1u);
  EXPECT_NE(apart.notes[0].find("cannot be read"), std::string::npos) << apart.notes[0];
}

// A longitude is moved to the nearest turn of another however far away it
// is, and what is not finite gives NaN rather than a loop without end.
TEST(NearestTurn, AnyLongitudeEnds) {
  const struct {
    double longitude, near, expected;
  } cases[] = {{190, 0, -170},
               {-170, 179, 190},
               {180, 0, 180},
               {-180, 0, -180},
               {540, 0, 180},
               {721, 0, 1},
               {1e20 + 1, 0, std::remainder(1e20 + 1, 360.0)}};
  for (const auto& c : cases) {
    EXPECT_EQ(nav::nearestTurn(c.longitude, c.near), c.expected) << c.longitude;
  }
  EXPECT_TRUE(std::isnan(nav::nearestTurn(INFINITY, 0)));
  EXPECT_TRUE(std::isnan(nav::nearestTurn(-INFINITY, 10)));
}

TEST(Crossing, ACircleCrossedOnAChordOfKnownLength) {
  // A circle of 5 nm and east-west rows 0, 3 and 4 nm north of its
  // centre: chords of 2 sqrt(25 - h^2) nm, 10, 8 and 6.
  const OpenAirFile file =
      readOpenAir("AC D\nAN CIRCLE\nAL GND\nAH FL65\nV X=47:30:00 N 008:30:00 E\nDC 5\n");
  ASSERT_EQ(file.airspaces.size(), 1u);
  const nav::GeoPoint centre{47.5, 8.5};
  for (const auto& [h, chord] : {std::pair{0.0, 10.0}, {3.0, 8.0}, {4.0, 6.0}}) {
    const nav::GeoPoint middle = geodesy::destination(centre, 0, h * kNm);
    const nav::GeoPoint a = geodesy::destination(middle, 270, 12 * kNm);
    const nav::GeoPoint b = geodesy::destination(middle, 90, 12 * kNm);
    const std::vector<nav::GeoPoint> places =
        geodesy::pointsAlong(a, b, nav::LegPath::greatCircle, 24);
    const double metres = geodesy::measureLeg(a, b, nav::LegPath::greatCircle).metres;
    const auto stretches = stretchesInside(file.airspaces[0].polygon, places, metres);
    ASSERT_EQ(stretches.size(), 1u) << h;
    EXPECT_NEAR((stretches[0].leave - stretches[0].enter) / kNm, chord, 0.02) << h;
    EXPECT_NEAR((stretches[0].enter + stretches[0].leave) / 2 / kNm, 12, 0.02) << h;
  }
}

TEST(Crossing, ArcsRunEitherWay) {
  // A quarter of a 10 nm circle from north to east: clockwise it is the
  // north-east quarter, counter-clockwise the other three.
  const nav::GeoPoint centre{47.5, 8.5};
  const nav::GeoPoint northEast = geodesy::destination(centre, 45, 5 * kNm);
  const nav::GeoPoint southWest = geodesy::destination(centre, 225, 5 * kNm);
  for (const auto& [direction, holdsNorthEast] : {std::pair{"+", true}, {"-", false}}) {
    const std::string text =
        std::string("AC R\nAN PIE\nAL GND\nAH UNL\nV X=47:30:00 N 008:30:00 E\n") +
        "V D=" + direction + "\nDP 47:30:00 N 008:30:00 E\nDA 10,0,90\n";
    const OpenAirFile file = readOpenAir(text);
    ASSERT_EQ(file.airspaces.size(), 1u) << direction;
    EXPECT_EQ(inside(file.airspaces[0].polygon, northEast), holdsNorthEast) << direction;
    EXPECT_EQ(inside(file.airspaces[0].polygon, southWest), !holdsNorthEast) << direction;
  }
  // DB from one point to another, clockwise: the same north-east quarter.
  const OpenAirFile between = readOpenAir(
      "AC R\nAN PIE\nAL GND\nAH UNL\nV X=47:30:00 N 008:30:00 E\nDP 47:30:00 N 008:30:00 E\n"
      "DB 47:39:58 N 008:30:00 E, 47:29:58 N 008:44:45 E\n");
  ASSERT_EQ(between.airspaces.size(), 1u);
  EXPECT_TRUE(inside(between.airspaces[0].polygon, northEast));
  EXPECT_FALSE(inside(between.airspaces[0].polygon, southWest));
}

TEST(BoxIndex, BoxesMeetAcross180) {
  // The index must never leave out a box a row's box meets, whatever the
  // turn each is written in.
  const spatial::Box across = boundsOf({{10, 179}, {11, 179}, {11, -179}, {10, -179}});
  EXPECT_DOUBLE_EQ(across.east, 181);  // continuous past 180
  const spatial::BoxIndex index({across, {10, 11, -541, -539}, {0, 1, 0, 1}});
  std::vector<std::size_t> found;
  const auto meeting = [&](spatial::Box box) {
    index.meeting(box, found);
    std::sort(found.begin(), found.end());
    return found;
  };
  using Found = std::vector<std::size_t>;
  EXPECT_EQ(meeting({10.4, 10.6, -179.5, -178}), (Found{0, 1}));
  EXPECT_EQ(meeting({10.4, 10.6, 178, 179.5}), (Found{0, 1}));
  EXPECT_EQ(meeting({10.4, 10.6, 538, 539.5}), (Found{0, 1}));
  EXPECT_EQ(meeting({10.4, 10.6, -170, -160}), Found{});
  EXPECT_EQ(meeting({12, 13, 179.5, 179.5}), Found{});
  // Touching is meeting; the whole turn meets all it spans.
  EXPECT_EQ(meeting({11, 12, 179.5, 179.5}), (Found{0, 1}));
  EXPECT_EQ(meeting({0.5, 10.5, -180, 180}), (Found{0, 1, 2}));
  EXPECT_EQ(meeting({0.5, 10.5, 200, 900}), (Found{0, 1, 2}));
  // A box that is none (NaN, or south of its north) meets nothing.
  EXPECT_EQ(meeting({NAN, 10.5, 0, 1}), Found{});
  EXPECT_EQ(meeting({1, 0, 0, 1}), Found{});
  spatial::BoxIndex{}.meeting({0, 1, 0, 1}, found);
  EXPECT_EQ(found, Found{});
}

TEST(ShapeSearch, FindsWhatEveryPieceAgainstEveryEdgeFinds) {
  // Circles of 400 points (their edges indexed), of 180 and small polygons
  // (their edges each tried), near 180°, near a pole and at the middle latitudes,
  // and rows through them every way: the index and the search of every
  // edge agree to the bit.
  std::mt19937 random(62);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<nav::GeoPoint>> shapes;
  const nav::GeoPoint centres[] = {{47.5, 8.5}, {-16.5, 179.9}, {84.2, 40}, {0, -179.95}};
  for (const nav::GeoPoint centre : centres) {
    for (int k = 0; k < 40; ++k) {
      const nav::GeoPoint at =
          geodesy::destination(centre, 360 * unit(random), 60 * kNm * unit(random));
      const int points = k % 2 ? (k % 4 == 1 ? 180 : 400) : 4 + k % 5;
      std::vector<nav::GeoPoint> shape;
      for (int p = 0; p < points; ++p) {
        const double radius = (k % 2 ? 5 : 2 + 8 * unit(random)) * kNm;
        shape.push_back(geodesy::destination(at, 360.0 * p / points, radius));
      }
      shapes.push_back(std::move(shape));
    }
  }
  shapes.push_back({{1, 1}, {1, 2}});  // too few points to hold anything
  std::vector<const std::vector<nav::GeoPoint>*> polygons;
  for (const auto& shape : shapes) polygons.push_back(&shape);
  ShapeSearch search(polygons);
  std::size_t inside = 0;
  for (const nav::GeoPoint centre : centres) {
    for (int r = 0; r < 30; ++r) {
      const nav::GeoPoint a =
          geodesy::destination(centre, 360 * unit(random), 80 * kNm * unit(random));
      const nav::GeoPoint b = geodesy::destination(a, 360 * unit(random), 150 * kNm * unit(random));
      const auto path = r % 2 ? nav::LegPath::rhumbLine : nav::LegPath::greatCircle;
      const double metres = geodesy::measureLeg(a, b, path).metres;
      const auto places =
          geodesy::pointsAlong(a, b, path, 1 + static_cast<std::size_t>(metres / kNm));
      std::vector<ShapeStretches> expected;
      for (std::size_t s = 0; s < shapes.size(); ++s) {
        auto stretches = stretchesInside(shapes[s], places, metres);
        if (!stretches.empty()) expected.push_back({s, std::move(stretches)});
      }
      const auto found = search.stretchesInside(places, metres);
      ASSERT_EQ(found.size(), expected.size())
          << r << " near " << centre.latitude << "," << centre.longitude;
      for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].shape, expected[k].shape);
        ASSERT_EQ(found[k].stretches.size(), expected[k].stretches.size());
        for (std::size_t j = 0; j < found[k].stretches.size(); ++j) {
          EXPECT_EQ(found[k].stretches[j].enter, expected[k].stretches[j].enter);
          EXPECT_EQ(found[k].stretches[j].leave, expected[k].stretches[j].leave);
        }
      }
      inside += found.size();
    }
  }
  EXPECT_GT(inside, 40u);  // the rows do pass through shapes
}

TEST(Crossing, APolygonAcross180) {
  const OpenAirFile file = readOpenAir(
      "AC D\nAN FIJI\nAL GND\nAH FL95\nDP 16:00:00 S 179:30:00 E\nDP 16:00:00 S 179:30:00 W\n"
      "DP 17:00:00 S 179:30:00 W\nDP 17:00:00 S 179:30:00 E\n");
  ASSERT_EQ(file.airspaces.size(), 1u);
  const auto& polygon = file.airspaces[0].polygon;
  EXPECT_TRUE(inside(polygon, {-16.5, 180}));
  EXPECT_TRUE(inside(polygon, {-16.5, -179.9}));
  EXPECT_TRUE(inside(polygon, {-16.5, 179.9}));
  EXPECT_FALSE(inside(polygon, {-16.5, 179.0}));
  EXPECT_FALSE(inside(polygon, {-16.5, -179.0}));
  // A row along the parallel from 179°E to 179°W is inside for its middle
  // half: from 0.5° to 1.5° of its 2°.
  const nav::GeoPoint a{-16.5, 179}, b{-16.5, -179};
  const double metres = geodesy::measureLeg(a, b, nav::LegPath::rhumbLine).metres;
  const auto stretches =
      stretchesInside(polygon, geodesy::pointsAlong(a, b, nav::LegPath::rhumbLine, 120), metres);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].enter / metres, 0.25, 1e-6);
  EXPECT_NEAR(stretches[0].leave / metres, 0.75, 1e-6);
}

}  // namespace
}  // namespace vantorel::airspace
