/*
 * Pins down four comparisons of a typed word with a known one: an edit count, a yes-or-no test for
 * exactly one edit, a narrower test for slips of typing, and the choice of a single closest
 * option. The edit count is the reference that the one-edit test must agree with.
 */
#include "text/similar.hpp"

#include <gtest/gtest.h>

namespace vantorel::text {
namespace {

TEST(Similar, EditDistanceCountsASwapOfNeighboursAsOne) {
  const struct {
    const char *a, *b;
    std::size_t distance;
  } cases[] = {{"kitten", "sitting", 3}, {"--depatr", "--depart", 1},
               {"", "abc", 3},           {"wind_sped", "wind_speed", 1},
               {"ca", "abc", 3},         {"same", "same", 0}};
  // "ca" to "abc" costs 3, not 2: a swapped pair counts as one edit only if nothing is then
  // inserted between its letters. Both orders run because the distance must be symmetric.
  for (const auto& c : cases) {
    EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
    EXPECT_EQ(editDistance(c.b, c.a), c.distance) << c.b << " " << c.a;
  }
}

TEST(Similar, WithinOneEditAgreesWithTheEditDistance) {
  const char* words[] = {"ALPHA", "ALHPA", "ALPH", "ALPHAS", "BLPHA", "LAPHA", "ALPAH",
                         "PHA",   "",      "A",    "AB",     "BA",    "ABC",   "ACB"};
  for (const char* a : words) {
    for (const char* b : words) {
      // Equal words must give false: the loops also pair each word with itself, at distance 0.
      EXPECT_EQ(withinOneEdit(a, b), editDistance(a, b) == 1) << a << " " << b;
    }
  }
}

TEST(Similar, ASlipOfAFingerIsASwapOrADoublingAside) {
  const struct {
    const char* typed;
    const char* meant;
    bool slip;
  } cases[] = {
      {"EDFD", "EDDF", true},   // neighbours swapped
      {"EDMM", "EDDM", true},   // the doubling one place to the right
      {"EEDM", "EDDM", true},   // and to the left
      {"EDFM", "EDDM", false},  // a letter mistyped, no doubling
      {"EDMM", "EDFM", false},
      {"EDDM", "EDDM", false},
      {"EDD", "EDDM", false},
      {"EDDN", "EDDM", false},  // the last letter alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slipOfAFinger(c.typed, c.meant), c.slip) << c.typed << " for " << c.meant;
  }
}

TEST(Similar, NearestIsOneClearChoiceWithinTwoEdits) {
  const std::vector<std::string> options = {"--tas",    "--var",  "--dev",
                                            "--depart", "--fuel", "--fuel-rate"};
  EXPECT_EQ(nearest("--depatr", options), "--depart");
  EXPECT_EQ(nearest("--fuel-rat", options), "--fuel-rate");
  EXPECT_EQ(nearest("--frobnicate", options), std::nullopt);  // too far from all
  EXPECT_EQ(nearest("--vas", options), std::nullopt);         // --tas and --var alike
  // An exact match yields nothing, and --var, two edits away, must not be offered in its place.
  EXPECT_EQ(nearest("--tas", options), std::nullopt);         // no typo
}

}  // namespace
}  // namespace vantorel::text
