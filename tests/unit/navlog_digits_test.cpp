// The navigation log prints the dialogue's digits: for random legs, each
// row's heading, groundspeed and fuel are what a run of the dialogue prints
// for the same inputs, with the wind given either way; its time en route is
// the same hours, rounded to the minute where the dialogue cuts them.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialogue.hpp"
#include "navlog/run.hpp"

namespace vantorel {
namespace {

struct Leg {
  std::string course, speed, windDirection, windSpeed, distance, rate;
};

std::string randomNumber(std::mt19937& random, double low, double high) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5g",
                std::uniform_real_distribution<double>(low, high)(random));
  return text;
}

// What the dialogue prints after `label`, up to the end of its line.
std::string printed(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label);
  if (at == std::string::npos) return "?";
  const std::size_t start = at + label.size();
  return out.substr(start, out.find_first_of(" \n", start) - start);
}

std::string general(const std::string& cell, int digits) {
  if (cell == "nan") return "nan";
  float value = 0;
  std::from_chars(cell.data(), cell.data() + cell.size(), value);
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
  return text;
}

// Minutes of "H:MM" (the log) or "H:M" (the dialogue).
long minutes(const std::string& text) {
  const std::size_t colon = text.find(':');
  return std::stol(text.substr(0, colon)) * 60 + std::stol(text.substr(colon + 1));
}

void compare(bool windFrom) {
  std::mt19937 random(windFrom ? 7 : 11);
  std::vector<Leg> legs;
  std::string table = std::string("tc,tas,") + (windFrom ? "wind_from" : "wind_to") +
                      ",wind_speed,dist,fuel_rate\n";
  for (int i = 0; i < 3000; ++i) {
    Leg leg{randomNumber(random, 0, 360),  randomNumber(random, 1, 300),
            randomNumber(random, 0, 360),  randomNumber(random, 0, 120),
            randomNumber(random, 0, 1000), randomNumber(random, 0, 60)};
    if (i % 10 == 0) leg.windDirection = leg.course;  // along the course line
    table += leg.course + "," + leg.speed + "," + leg.windDirection + "," + leg.windSpeed + "," +
             leg.distance + "," + leg.rate + "\n";
    legs.push_back(leg);
  }
  navlog::Options options;
  options.format = log::Format::csv;
  text::MemoryInput input(table);
  text::StringOutput log, errors;
  text::Diagnostics diagnostics("vantorel-navlog", errors);
  ASSERT_TRUE(navlog::writeLog(options, navlog::makeTableLog, input, "table", log, diagnostics))
      << errors.text;

  int unflyable = 0;
  std::istringstream rows(log.text);
  std::string row;
  std::getline(rows, row);  // the header
  for (const Leg& leg : legs) {
    ASSERT_TRUE(std::getline(rows, row)) << errors.text;
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    cells.resize(27);

    const std::string answers = leg.course + " " + leg.speed + " " + leg.windDirection + " " +
                                leg.windSpeed + " 1 " + leg.distance + " " + leg.rate + " 0\n";
    const char* argv[] = {"vantorel", windFrom ? "--wind-from" : nullptr, nullptr};
    text::MemoryInput dialogueInput(answers);
    text::StringOutput out, dialogueErrors;
    platform::NoPause pause;
    console::runDialogue(windFrom ? 2 : 1, argv, {dialogueInput, out, dialogueErrors, pause});

    const std::string what = row + " against " + answers;
    if (cells[25] == "unflyable") {
      // The log leaves empty what the dialogue cannot compute.
      ASSERT_TRUE(cells[9].empty() && cells[16].empty() && cells[22].empty()) << what;
      ASSERT_TRUE(printed(out.text, "BEARING: --- ") == "nan" ||
                  printed(out.text, "GROUNDSPEED: ").find_first_of("-n") == 0 ||
                  printed(out.text, "GROUNDSPEED: ") == "0")
          << what;
      ++unflyable;
      continue;
    }
    ASSERT_EQ(general(cells[9], 6), printed(out.text, "BEARING: --- ")) << what;
    ASSERT_EQ(general(cells[16], 6), printed(out.text, "GROUNDSPEED: ")) << what;
    ASSERT_EQ(general(cells[22], 5), printed(out.text, "Fuel Required:- ")) << what;
    // The same hours: the dialogue cuts them to whole minutes, the log
    // rounds them, so the log is the same minute or the next.
    const long cut = minutes(printed(out.text, "Time Taken: --- "));
    const long rounded = minutes(cells[19]);
    if (rounded < 24 * 60) {
      ASSERT_TRUE(rounded == cut || rounded == cut + 1) << what;
    }
  }
  EXPECT_GT(unflyable, 0);  // the comparison met both kinds of leg
}

TEST(NavLogDigits, AreTheDialoguesWithTheWindToward) { compare(false); }
TEST(NavLogDigits, AreTheDialoguesWithTheWindFrom) { compare(true); }

}  // namespace
}  // namespace vantorel
