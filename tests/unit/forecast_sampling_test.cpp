// How a forecast file answers a route, from its index alone (which fields
// each sample point needs, and what it refuses), and the child's answer to
// the parent, which must come back exact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "weather/forecast.hpp"
#include "weather/part_wire.hpp"
#include "weather/sampling.hpp"

namespace vantorel::weather {
namespace {

// Two degrees square from 50N 0E, north to south, a point a degree.
constexpr Grid kGrid{3, 3, 50, 0, 48, 2, 0, 0, 0};

// u, v and t at each of `hectopascals`, valid at minute 0, numbered as a
// file's messages.
std::map<FieldKey, std::size_t> fieldsAt(const std::vector<double>& hectopascals) {
  std::map<FieldKey, std::size_t> messages;
  for (const double hPa : hectopascals) {
    for (const char kind : {'u', 'v', 't'}) messages.emplace(FieldKey{kind, hPa * 100, 0}, 0);
  }
  for (auto& [key, number] : messages) number = messages.size();
  return messages;
}

// A short leg at `feet` from `from`, at the file's one time.
ForecastRequest legAt(double feet, nav::GeoPoint from = {49.5, 0.5}) {
  const nav::GeoPoint to{from.latitude - 0.1, from.longitude + 0.1};
  return {"f.grib2",
          {legSamples(from, to, nav::LegPath::rhumbLine, 5000, feet, feet)},
          std::nullopt,
          "--time"};
}

std::set<std::string> names(const std::vector<FieldKey>& fields) {
  std::set<std::string> said;
  for (const FieldKey& f : fields) {
    std::string name(1, f.kind);
    name += std::to_string(std::lround(f.pascals / 100));
    said.insert(name);
  }
  return said;
}

// 5,000 ft lies between 850 and 700 hPa: the winds and temperatures of
// those two levels, and no other.
TEST(ForecastSampling, APointNeedsTheLevelsAroundIt) {
  const auto found = samplingFor(legAt(5000), kGrid, fieldsAt({925, 850, 700, 500}));
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_EQ(names(found->fields),
            (std::set<std::string>{"u850", "v850", "t850", "u700", "v700", "t700"}));
  EXPECT_TRUE(found->temperatures);
  EXPECT_EQ(found->cells.size(), 2u);  // the leg's two ends
}

// A missing temperature drops the temperatures, not the winds; a missing
// wind is refused, naming it.
TEST(ForecastSampling, AMissingFieldAtANeededLevel) {
  auto noTemperature = fieldsAt({850, 700});
  noTemperature.erase({'t', 70000, 0});
  const auto winds = samplingFor(legAt(5000), kGrid, noTemperature);
  ASSERT_TRUE(winds) << winds.error().message;
  EXPECT_FALSE(winds->temperatures);
  for (const char* wind : {"u850", "v850", "u700", "v700"}) {
    EXPECT_EQ(names(winds->fields).count(wind), 1u) << wind;
  }

  auto noWind = fieldsAt({850, 700});
  noWind.erase({'v', 70000, 0});
  const auto refused = samplingFor(legAt(5000), kGrid, noWind);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message.rfind("f.grib2: no v field at 700 hPa", 0), 0u)
      << refused.error().message;
}

TEST(ForecastSampling, WhatTheFileCannotGiveIsRefused) {
  const struct {
    const char* what;
    ForecastRequest request;
    const char* begins;
  } cases[] = {
      {"above the highest level", legAt(20000), "leg 1 at 20000 ft lies above"},
      {"far below the lowest", legAt(0), "leg 1 at 0 ft lies more than 2000 ft below"},
      {"outside the area", legAt(12000, {10, 1}), "f.grib2: leg 1 lies outside the forecast's"},
  };
  for (const auto& c : cases) {
    const auto refused = samplingFor(c.request, kGrid, fieldsAt({700, 500}));
    ASSERT_FALSE(refused) << c.what;
    EXPECT_EQ(refused.error().message.rfind(c.begins, 0), 0u)
        << c.what << ": " << refused.error().message;
  }
}

// The levels around the other altitudes a later round can fly (a field's
// at the end of a climb) are read too, and no more.
TEST(ForecastSampling, TheReadCoversTheOtherAltitudes) {
  const auto messages = fieldsAt({1000, 925, 850, 700, 500});
  ForecastRequest request = legAt(5000);
  const auto found = samplingFor(request, kGrid, messages);
  ASSERT_TRUE(found) << found.error().message;
  request.alsoFeet = {3000};  // between 925 and 850 hPa
  const std::set<std::string> read = names(fieldsToRead(*found, request, messages));
  EXPECT_EQ(read, (std::set<std::string>{"u925", "v925", "t925", "u850", "v850", "t850", "u700",
                                         "v700", "t700"}));
}

ForecastPart samplePart() {
  ForecastPart part;
  part.file = "f.grib2";
  part.grid = {1440, 721, 90, 0, -90, 359.75, 0, 1, 0};
  part.messages = {{{'u', 85000, 29000000}, 1}, {{'t', 70000.5, -3}, 7}};
  part.nodes = {{0, 0}, {4, 154}, {1439, 720}};
  part.values = {
      {{'u', 85000, 29000000}, {-0.0, 1.0 / 3, kMissing}},
      {{'t', 70000.5, -3}, {std::numeric_limits<double>::denorm_min(), 273.15, -1e-300}}};
  return part;
}

// Every number comes back with its every bit: the child's answer is the
// file's own values.
TEST(PartWire, ARoundTripIsExact) {
  const ForecastPart part = samplePart();
  const std::optional<ForecastPart> back = partOf(partText(part), "f.grib2");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->file, part.file);
  EXPECT_EQ(back->grid, part.grid);
  EXPECT_EQ(back->messages.size(), part.messages.size());
  for (const auto& [key, number] : part.messages) EXPECT_EQ(back->messages.at(key), number);
  EXPECT_EQ(back->nodes, part.nodes);
  ASSERT_EQ(back->values.size(), part.values.size());
  for (const auto& [key, values] : part.values) {
    const std::vector<double>& got = back->values.at(key);
    ASSERT_EQ(got.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(std::signbit(got[i]), std::signbit(values[i])) << i;
      EXPECT_EQ(got[i], values[i]) << i;
    }
  }
}

// A damaged answer is no part, never a part with wrong values.
TEST(PartWire, ADamagedAnswerIsRefused) {
  const std::string text = partText(samplePart());
  const std::size_t values = text.find("values\n") + 7;
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut in its values", text.substr(0, text.size() - 1)},
      {"a value too many", text + std::string(8, '\0')},
      {"cut before its values", text.substr(0, values - 1)},
      {"without its grid", text.substr(text.find('\n') + 1)},
      {"an unknown line", "what 1\n" + text},
      {"a word too many", text.substr(0, text.find('\n')) + " 1" + text.substr(text.find('\n'))},
      {"an error's answer", "error f.grib2: not GRIB\n"},
      {"nothing", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(partOf(c.text, "f.grib2")) << c.what;
}

}  // namespace
}  // namespace vantorel::weather
