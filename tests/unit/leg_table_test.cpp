#include "table/leg_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "table/leg_columns.hpp"
#include "text/streams.hpp"
#include "values/units.hpp"

namespace vantorel::table {
namespace {

// Reads every record of `text`, joining cells with "|" and records with "/".
std::string records(const std::string& text, std::string* error = nullptr) {
  text::MemoryInput input(text);
  CsvReader csv(input);
  std::string out;
  for (;;) {
    const auto read = csv.next();
    if (!read) {
      if (error != nullptr)
        *error = std::to_string(read.error().line) + ": " + read.error().message;
      return out;
    }
    if (!*read) return out;
    const CsvRecord& record = **read;
    out += std::to_string(record.line) + ":";
    for (std::size_t i = 0; i < record.cells.size(); ++i) out += (i ? "|" : "") + record.cells[i];
    out += "/";
  }
}

TEST(Csv, QuotesLineEndsAndBlankLines) {
  EXPECT_EQ(records("a,b\r\n\"x,\"\"y\"\"\",\n\n  \n\"two\nlines\",z"),
            "1:a|b/2:x,\"y\"|/5:two\nlines|z/");
  // A lone CR ends a line, in a quoted cell too; rows of empty cells are
  // blank lines.
  EXPECT_EQ(records("a,b\r1,2\r,\r \t, \r\"x\ry\",3\r\n"), "1:a|b/2:1|2/5:x\ry|3/");
  EXPECT_EQ(records("\"last\"\r\n"), "1:last/");
  EXPECT_EQ(records("\xEF\xBB\xBF"
                    "a\n"),
            "1:a/");
  EXPECT_EQ(records("\"\"\n"), "1:/");  // a quoted empty cell is not a blank line
}

// The separator is the first of , ; and tab in the header, outside quotes;
// the others are then text.
TEST(Csv, TheHeaderChoosesTheSeparator) {
  EXPECT_EQ(records("\"a,b\";c,d\n1,5;2\n"), "1:a,b|c,d/2:1,5|2/");
  EXPECT_EQ(records("a\tb;c\n1\t2\n"), "1:a|b;c/2:1|2/");
  EXPECT_EQ(records("\t\n;\na,b\n"), "3:a|b/");  // not a blank line's
  EXPECT_EQ(records("a\n1,2\n"), "1:a/2:1|2/");  // one column: a comma
}

// A cell of 4096 bytes and a line of 64 cells are read; one byte or one
// cell more is refused, quoted or not.
TEST(Csv, LimitsAtAndBeyond) {
  for (const bool quoted : {false, true}) {
    const std::string q = quoted ? "\"" : "";
    std::string error;
    EXPECT_EQ(records(q + std::string(4096, 'x') + q + "\n").size(), 4096u + 3) << quoted;
    records(q + std::string(4097, 'x') + q + "\n", &error);
    EXPECT_EQ(error, "1: a cell is longer than 4096 bytes") << quoted;
  }
  std::string error;
  EXPECT_EQ(records(std::string(1, 'x').append(63, ',').append("\n")).size(), 3u + 63 + 1);
  records(std::string(1, 'x').append(64, ',').append("\n"), &error);
  EXPECT_EQ(error, "1: a line has more than 64 cells");
}

TEST(Csv, MalformedInputIsAnErrorAtItsLine) {
  const struct {
    std::string input;
    const char* error;
  } cases[] = {
      {"a\n\"open\n\n", "2: a quoted cell is not closed"},
      {"a\n\"x\"y\n", "2: text after a quoted cell's closing quote"},
      {std::string(5000, 'x'), "1: a cell is longer than 4096 bytes"},
      {std::string(100, ','), "1: a line has more than 64 cells"},
  };
  for (const auto& c : cases) {
    std::string error;
    records(c.input, &error);
    EXPECT_EQ(error, c.error) << c.input.substr(0, 20);
  }
}

// An input that gives its text, then fails with EIO.
class FailingAfter final : public text::InputSource {
 public:
  explicit FailingAfter(std::string text) : text_(std::move(text)) {}
  text::ReadResult read(char* buffer, std::size_t capacity) override {
    if (given_) return {0, EIO};
    given_ = true;
    const std::size_t n = std::min(capacity, text_.size());
    std::copy_n(text_.data(), n, buffer);
    return {n, 0};
  }

 private:
  std::string text_;
  bool given_ = false;
};

// An input that cannot be read stops the records with the error's own
// text, at no line, each call alike: the whole records before it are
// read, and the reader never takes the error for the end of the table.
TEST(Csv, AReadErrorIsAFailureNotTheEnd) {
  FailingAfter input("a,b\n1,2\n");
  CsvReader csv(input);
  for (const char* line : {"1", "2"}) {
    const auto record = csv.next();
    ASSERT_TRUE(record && *record) << line;
    EXPECT_EQ(std::to_string((*record)->line), line);
  }
  for (int call = 0; call < 2; ++call) {
    const auto stop = csv.next();
    ASSERT_FALSE(stop);
    EXPECT_EQ(stop.error().message, std::generic_category().message(EIO));
    EXPECT_EQ(stop.error().line, 0u);
  }
}

// The legs of `table` read with `overrides`, or the first error's line and
// message; the messages name the overrides' sources as this caller does.
std::string readLegs(const std::string& table, const LegOverrides& overrides,
                     std::vector<PlannedLeg>* legs = nullptr) {
  text::MemoryInput input(table);
  LegTableReader reader(input, overrides, {"the TAS setting", "wind A", "wind B"});
  for (;;) {
    const auto leg = reader.next();
    if (!leg) return std::to_string(leg.error().line) + ": " + leg.error().message;
    if (!*leg) return {};
    if (legs != nullptr) legs->push_back(**leg);
  }
}

// What the command line sets wins over every row's cell, for a what-if: the
// option used to fill only empty cells, and was silently unused otherwise.
TEST(LegTable, OverridesWinOverTheTable) {
  const std::string table =
      "name,tc,dist_km,tas,wind_to,wind_speed,var,dev,fuel_rate\n"
      "A,90,10,,,,,,\n"
      "B,180,5,120,45,30,3E,1W,8\n";
  std::vector<PlannedLeg> legs;
  LegOverrides speedAndWind;
  speedAndWind.tas = values::Speed{100};
  speedAndWind.windFrom = values::Wind{0, values::Speed{10}};
  ASSERT_EQ(readLegs(table, speedAndWind, &legs), "");
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[1].cruisingSpeed, 100.0f);
  EXPECT_EQ(legs[1].windFrom, 0.0f);
  EXPECT_EQ(legs[1].windSpeed, 10.0f);
  EXPECT_EQ(legs[1].variation, 3.0f);  // no override: the table's

  LegOverrides overrides;
  overrides.tas = values::Speed{100, values::SpeedUnit::kmh};
  overrides.windFrom = values::Wind{270, values::Speed{15}};
  overrides.variation = -2;
  overrides.deviation = 1;
  overrides.fuelRate = 9.5f;
  legs.clear();
  ASSERT_EQ(readLegs(table, overrides, &legs), "");
  for (const PlannedLeg& leg : legs) {
    EXPECT_EQ(leg.cruisingSpeed, 100.0f);  // in km/h with km
    EXPECT_EQ(leg.windFrom, 270.0f);       // the option's wind, though the table gives wind_to
    EXPECT_EQ(leg.windToward, 90.0f);
    EXPECT_EQ(leg.windSpeed, 15.0f);
    EXPECT_EQ(leg.variation, -2.0f);
    EXPECT_EQ(leg.deviation, 1.0f);
    EXPECT_EQ(leg.fuelRate, 9.5f);
  }
  EXPECT_EQ(legs[1].windFrom, 270.0f);

  overrides.tas =
      values::Speed{54, values::SpeedUnit::kt};  // knots with distances in km: 100.008 km/h
  legs.clear();
  ASSERT_EQ(readLegs("tc,dist_km\n0,1\n", overrides, &legs), "");
  EXPECT_EQ(legs[0].cruisingSpeed, 100.008f);
}

// A reader names no command-line option of its own: it says what its
// caller calls the missing override.
TEST(LegTable, MessagesNameTheCallersSources) {
  const LegOverrides none;
  LegOverrides tas;
  tas.tas = values::Speed{100};
  const struct {
    const char* table;
    const LegOverrides& overrides;
    const char* error;
  } cases[] = {
      {"tc,dist\n", none, "1: no column \"tas\" and no the TAS setting"},
      {"tc,dist\n", tas, "1: no column \"wind_from\" or \"wind_to\" and no wind A or wind B"},
      {"tc,dist,tas,wind_from,wind_speed\n1,2,,3,4\n", none,
       "2: no value in column \"tas\" and no the TAS setting"},
      {"tc,dist,wind_from,wind_speed\n1,2,,4\n", tas,
       "2: no value in column \"wind_from\" and no wind A or wind B"},
  };
  for (const auto& c : cases) EXPECT_EQ(readLegs(c.table, c.overrides), c.error) << c.table;
}

// Read into one leg's room, row after row, a row keeps nothing of the row
// before: every blank cell is empty again, every text its own.
TEST(LegTable, ARowReadIntoTheSameRoomKeepsNothingOfTheRowBefore) {
  const std::string table =
      "from,name,phase,alt,oat,tc,dist,tas,wind_from,wind_speed,var,dev,fuel_rate,notes,"
      "start_utc,forecast,clearance_ft,start_alt,terrain_profile_ft,daylight,density_alt,mine\n"
      "EDKA,TOC,climb,4500,12,90,10,75,270,15,3E,1W,10,steep,2026-07-14T12:00Z,GFS,800,394,"
      "1200 1300,sunrise,PA 394,carried\n"
      ",NORTH,,,,45,20,110,200,15,,,,,,,,,,,,\n";
  text::MemoryInput input(table);
  LegTableReader reader(input, {}, {"the TAS setting", "wind A", "wind B"});
  PlannedLeg leg{};
  for (int row = 0; row < 2; ++row) {
    const auto read = reader.next(leg);
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_TRUE(*read);
  }
  std::optional<PlannedLeg> fresh;
  {
    text::MemoryInput again(table);
    LegTableReader other(again, {}, {"the TAS setting", "wind A", "wind B"});
    ASSERT_TRUE(other.next());
    auto second = other.next();
    ASSERT_TRUE(second && *second);
    fresh = **second;
  }
  EXPECT_EQ(leg.line, 3u);
  EXPECT_EQ(leg.name, "NORTH");
  EXPECT_EQ(leg.from, "");
  EXPECT_EQ(leg.phase, std::nullopt);
  EXPECT_EQ(leg.altitude, std::nullopt);
  EXPECT_EQ(leg.temperature, std::nullopt);
  EXPECT_EQ(leg.course, 45.0f);
  EXPECT_EQ(leg.windFrom, 200.0f);
  EXPECT_EQ(leg.variation, std::nullopt);
  EXPECT_EQ(leg.deviation, std::nullopt);
  EXPECT_EQ(leg.fuelRate, std::nullopt);
  EXPECT_EQ(leg.notes, "");
  EXPECT_EQ(leg.start, std::nullopt);
  EXPECT_EQ(leg.forecast, "");
  EXPECT_EQ(leg.clearance, std::nullopt);
  EXPECT_EQ(leg.startAltitude, std::nullopt);
  EXPECT_EQ(leg.terrainProfile, "");
  EXPECT_EQ(leg.daylight, "");
  EXPECT_EQ(leg.densityAltitude, "");
  EXPECT_EQ(leg.carried, std::vector<std::string>{""});
  EXPECT_FALSE(leg.alternate);
  // And the same as the leg a fresh room gives.
  EXPECT_EQ(leg.name, fresh->name);
  EXPECT_EQ(leg.carried, fresh->carried);
  EXPECT_EQ(leg.windToward, fresh->windToward);
}

TEST(AirspaceColumn, EntriesAsTheSideViewAndTheCardReadThem) {
  // What is said between the limits and the distances, the last entry's
  // text after its " nm)", and text that is no entry, each kept apart.
  const AirspaceEntries read = airspaceEntries(
      "R AREA (WEST) (GND-1000ft AGL, active MON-FRI 0700-1600, not placed, 0.0-2.5 nm); "
      "D CTR (GND-3500ft, 1-2 nm); NO BRACKETS 3 nm); tail");
  ASSERT_EQ(read.entries.size(), 3u);
  const AirspaceEntry& area = read.entries[0];
  EXPECT_EQ(area.label, "R AREA (WEST)");
  EXPECT_EQ(area.limits, "GND-1000ft AGL");
  EXPECT_EQ(area.along, "0.0-2.5");
  EXPECT_FALSE(area.placed);
  EXPECT_TRUE(read.entries[1].placed);
  EXPECT_EQ(read.entries[1].along, "1-2");
  EXPECT_FALSE(read.entries[2].readable);
  EXPECT_EQ(read.entries[2].onwards, "NO BRACKETS 3 nm); tail");
  EXPECT_EQ(read.rest, "tail");
}

}  // namespace
}  // namespace vantorel::table
