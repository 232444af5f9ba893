#include "plan/leg_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "plan/values.hpp"

namespace vantorel::plan {
namespace {

TEST(Values, CellsAreWholeNumbersOfTheDialogue) {
  EXPECT_EQ(parseNumber(" 12.5\t").value, 12.5f);
  EXPECT_EQ(parseNumber("1e").value, 1.0f);
  for (const char* bad : {"", "12kt", "1O0", "12,5", "1 2", "nan", "-"}) {
    EXPECT_FALSE(parseNumber(bad).value) << bad;
    EXPECT_EQ(parseNumber(bad).problem, "is not a number") << bad;
  }
  EXPECT_EQ(parseNumber("1e400").problem, "is out of range");
}

TEST(Values, VariationWindAndClock) {
  EXPECT_EQ(parseVariation("4E").value, 4.0f);
  EXPECT_EQ(parseVariation("3.5w").value, -3.5f);
  EXPECT_EQ(parseVariation("-2").value, -2.0f);
  EXPECT_FALSE(parseVariation("-4E").value);
  EXPECT_FALSE(parseVariation("E").value);
  EXPECT_EQ(parseWind("270/15").value->direction, 270.0f);
  EXPECT_EQ(parseWind("270/15").value->speed, 15.0f);
  EXPECT_FALSE(parseWind("270").value);
  EXPECT_FALSE(parseWind("270/15/3").value);
  EXPECT_EQ(parseClock("9:05").value, 9 * 60 + 5);
  EXPECT_EQ(parseClock("23:59").value, 23 * 60 + 59);
  for (const char* bad : {"24:00", "12:60", "12:5", "123:00", "12", ":30", "1a:00"}) {
    EXPECT_FALSE(parseClock(bad).value) << bad;
  }
}

// Reads every record of `text`, joining cells with "|" and records with "/".
std::string records(const std::string& text, std::string* error = nullptr) {
  text::MemoryInput input(text);
  CsvReader csv(input);
  std::string out;
  while (const auto record = csv.next()) {
    out += std::to_string(record->line) + ":";
    for (std::size_t i = 0; i < record->cells.size(); ++i) out += (i ? "|" : "") + record->cells[i];
    out += "/";
  }
  if (error != nullptr && csv.error()) {
    *error = std::to_string(csv.error()->line) + ": " + csv.error()->message;
  }
  return out;
}

TEST(Csv, QuotesLineEndsAndBlankLines) {
  EXPECT_EQ(records("a,b\r\n\"x,\"\"y\"\"\",\n\n  \n\"two\nlines\",z"),
            "1:a|b/2:x,\"y\"|/5:two\nlines|z/");
  EXPECT_EQ(records("\xEF\xBB\xBF"
                    "a\n"),
            "1:a/");
  EXPECT_EQ(records("\"\"\n"), "1:/");  // a quoted empty cell is not a blank line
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

}  // namespace
}  // namespace vantorel::plan
