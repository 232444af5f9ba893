// The route readers on the same four-point route as each planner writes
// it, and on what is not a route; the programs' transcripts show the
// messages in place, these show each reader's points.
#include "route/route_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantorel::route {
namespace {

const RouteChoice kNoChoice{{}, {}, "--route", "--track"};

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VANTOREL_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Rhine valley route of the fixtures, in every format: the same
// names and places, and what each format says of altitudes.
TEST(RouteFile, EachFormatGivesTheSamePoints) {
  const struct {
    const char* file;
    std::vector<std::optional<double>> altitudes;  // empty: not checked
  } cases[] = {
      {"route.gpx", {}},     {"route.fpl", {}},
      {"waypoints.csv", {}}, {"route-v11.fms", {394, 4500, 4500, 500}},
      {"route-v3.fms", {}},  {"route.pln", {}},
      {"route.lnmpln", {}},
  };
  const struct {
    const char* name;
    double latitude, longitude;
  } expected[] = {{"START", 50.3667, 7.15},
                  {"NORTH", 50.7833, 7.6167},
                  {"EAST", 50.6, 8.1167},
                  {"HOME", 50.25, 7.6}};
  for (const auto& c : cases) {
    const auto read = readRoute(fixture(c.file), kNoChoice);
    ASSERT_TRUE(read) << c.file << ": " << read.error().message;
    ASSERT_EQ(read->points.size(), 4u) << c.file;
    for (std::size_t i = 0; i < 4; ++i) {
      const Waypoint& p = read->points[i];
      EXPECT_EQ(p.name, expected[i].name) << c.file;
      EXPECT_NEAR(p.place.latitude, expected[i].latitude, 1e-3) << c.file << " " << p.name;
      EXPECT_NEAR(p.place.longitude, expected[i].longitude, 1e-3) << c.file << " " << p.name;
      EXPECT_EQ(p.number, i + 1) << c.file;
      if (!c.altitudes.empty()) {
        EXPECT_EQ(p.altitudeFeet, c.altitudes[i]) << c.file << " " << i;
      }
    }
  }
}

TEST(RouteFile, WhatIsNoRouteIsRefused) {
  const std::string twoRoutes =
      "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
      "<rte><name>One</name><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"2\" lon=\"2\"/></rte>"
      "<rte><name>Two</name><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"3\" lon=\"2\"/></rte></gpx>";
  const struct {
    const char* what;
    std::string content;
    std::size_t line;
    const char* message;
  } cases[] = {
      {"plain text", "hello\n", 0,
       "not a route: neither GPX, a Garmin flight plan, a simulator's plan (.pln, .fms, "
       ".lnmpln) nor a CSV table of waypoints with columns lat and lon"},
      {"a table without longitudes", "name,lat\nA,1\n", 1,
       "no column for the longitude (lon, lng, long or longitude)"},
      {"two routes and no choice", twoRoutes, 0,
       "the file holds 2 routes: 1 \"One\", 2 \"Two\"; choose one with --route N"},
      {"a row short of a cell", "name,lat,lon\nA,1,1\nB,2\n", 3, nullptr},
  };
  for (const auto& c : cases) {
    const auto read = readRoute(c.content, kNoChoice);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.error().line, c.line) << c.what << ": " << read.error().message;
    if (c.message != nullptr) {
      EXPECT_EQ(read.error().message, c.message) << c.what;
    }
  }
}

// A table separated by semicolons takes decimal commas.
TEST(RouteFile, ASemicolonTableTakesDecimalCommas) {
  const auto read = readRoute("name;lat;lon\nA;50,5;7,25\nB;51;8\n", kNoChoice);
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_EQ(read->points.size(), 2u);
  EXPECT_EQ(read->points[0].place.latitude, 50.5);
  EXPECT_EQ(read->points[0].place.longitude, 7.25);
}

}  // namespace
}  // namespace vantorel::route
