// The navigation log prints the dialogue's digits: for random legs, each
// row's heading, groundspeed, fuel and time en route are what a run of the
// dialogue prints for the same inputs, with the wind given either way.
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

// "2:05" as the dialogue writes it, "2:5"; empty as "--:--".
std::string dialogueDuration(const std::string& cell) {
  if (cell.empty()) return "--:--";
  const std::size_t colon = cell.find(':');
  return cell.substr(0, colon + 1) + std::to_string(std::stoi(cell.substr(colon + 1)));
}

void compare(bool windFrom) {
  std::mt19937 random(windFrom ? 7 : 11);
  std::vector<Leg> legs;
  std::string table = std::string("tc,tas,") + (windFrom ? "wind_from" : "wind_to") +
                      ",wind_speed,dist,fuel_rate\n";
  for (int i = 0; i < 3000; ++i) {
    Leg leg{randomNumber(random, -400, 800), randomNumber(random, 0, 300),
            randomNumber(random, -400, 800), randomNumber(random, 0, 120),
            randomNumber(random, -50, 1000), randomNumber(random, 0, 60)};
    if (i % 10 == 0) leg.windDirection = leg.course;  // along the course line
    table += leg.course + "," + leg.speed + "," + leg.windDirection + "," + leg.windSpeed + "," +
             leg.distance + "," + leg.rate + "\n";
    legs.push_back(leg);
  }
  navlog::Options options;
  options.format = navlog::Format::csv;
  text::MemoryInput input(table);
  text::StringOutput log, errors;
  navlog::writeLog(options, input, "table", log, errors);

  std::istringstream rows(log.text);
  std::string row;
  std::getline(rows, row);  // the header
  for (const Leg& leg : legs) {
    ASSERT_TRUE(std::getline(rows, row));
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    cells.resize(17);

    const std::string answers = leg.course + " " + leg.speed + " " + leg.windDirection + " " +
                                leg.windSpeed + " 1 " + leg.distance + " " + leg.rate + " 0\n";
    const char* argv[] = {"vantorel", windFrom ? "--wind-from" : nullptr, nullptr};
    text::MemoryInput dialogueInput(answers);
    text::StringOutput out, dialogueErrors;
    console::NoPause pause;
    console::runDialogue(windFrom ? 2 : 1, argv, {dialogueInput, out, dialogueErrors, pause});

    const std::string what = row + " against " + answers;
    ASSERT_EQ(general(cells[4], 6), printed(out.text, "BEARING: --- ")) << what;
    ASSERT_EQ(general(cells[8], 6), printed(out.text, "GROUNDSPEED: ")) << what;
    ASSERT_EQ(general(cells[14], 5), printed(out.text, "Fuel Required:- ")) << what;
    ASSERT_EQ(dialogueDuration(cells[11]), printed(out.text, "Time Taken: --- ")) << what;
  }
}

TEST(NavLogDigits, AreTheDialoguesWithTheWindToward) { compare(false); }
TEST(NavLogDigits, AreTheDialoguesWithTheWindFrom) { compare(true); }

}  // namespace
}  // namespace vantorel
