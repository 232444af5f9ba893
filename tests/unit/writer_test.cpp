#include "text/writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/number_format.hpp"

namespace vantorel::text {
namespace {

std::string printed(float value, int digits) {
  StringOutput output;
  Writer out(output);
  out.number(value, digits);
  out.flush();
  return output.text;
}

TEST(Writer, NumbersPrintInGeneralNotation) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int digits;
    const char* text;
  } cases[] = {
      {348.46304f, 6, "348.463"}, {120, 6, "120"},     {20.41241f, 5, "20.412"}, {1e6f, 6, "1e+06"},
      {123456, 6, "123456"},      {1e-5f, 6, "1e-05"}, {99.99999f, 6, "100"},    {-0.0f, 6, "-0"},
      {1e38f, 6, "1e+38"},        {nan, 6, "nan"},     {-nan, 6, "nan"},         {inf, 6, "inf"},
      {-inf, 5, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.value, c.digits), c.text) << c.text;
}

// fixed() makes a few decimals without to_chars; its characters must be
// to_chars' own, ties to even included, at the edges of its fast path and
// across every exponent a float has.
TEST(NumberFormat, FixedIsToCharsFixed) {
  const auto expected = [](float v, int decimals) {
    char chars[400];
    const auto end = std::to_chars(chars, chars + sizeof chars, static_cast<double>(v),
                                   std::chars_format::fixed, decimals)
                         .ptr;
    return std::string(chars, end);
  };
  std::vector<float> values = {0.0f,     -0.0f,    0.5f,    1.5f,     2.5f,    0.125f,
                               0.375f,   -0.04f,   -0.5f,   9.995f,   0.05f,   1e-45f,
                               123.456f, 8.99e12f, 9.0e12f, 9.01e12f, 3.4e38f, -2.675f};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(bits(random));
    if (std::isfinite(v)) values.push_back(v);
  }
  // And the figures a log prints: hundredths and thousandths near ties.
  for (int i = 0; i < 200000; ++i) values.push_back(static_cast<float>(i) / 1000.0f - 100.0f);
  for (const float v : values) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      ASSERT_EQ(std::string(fixed(v, decimals).view()), expected(v, decimals))
          << v << " with " << decimals;
    }
  }
  // A tie is to even, on the binary value: 0.125 is exact, 2.675 is not.
  EXPECT_EQ(std::string(fixed(0.125f, 2).view()), "0.12");
  EXPECT_EQ(std::string(fixed(2.5f, 0).view()), "2");
  EXPECT_EQ(std::string(fixed(-0.04f, 1).view()), "-0.0");
}

// shortest() counts a whole float's digits itself; its characters must be
// to_chars' own, where plain and scientific tie or one is shorter.
TEST(NumberFormat, ShortestIsToCharsShortest) {
  const auto expected = [](float v) {
    char chars[64];
    return std::string(chars, std::to_chars(chars, chars + sizeof chars, v).ptr);
  };
  std::vector<float> values = {0.0f,         -0.0f,        1.0f,    -1.0f, 99999.0f,
                               100000.0f,    -100000.0f,   1e10f,   1e9f,  1.5e9f,
                               999999872.0f, 16777217.0f,  9.9e17f, 1e18f, -1e18f,
                               3.4e38f,      123456789.0f, -0.5f,   1e-45f};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(bits(random));
    if (!std::isnan(v)) values.push_back(v);
    // The same exponent with the bits below the point cleared: a whole float.
    if (std::isfinite(v) && std::fabs(v) >= 1.0f) values.push_back(std::trunc(v));
  }
  for (int i = -300000; i <= 300000; ++i) values.push_back(static_cast<float>(i));
  for (const float v : values) {
    ASSERT_EQ(std::string(shortest(v).view()), expected(v)) << v;
  }
}

// Output is written in one piece when flushed, not line by line.
TEST(Writer, OnlyAFlushWrites) {
  StringOutput output;
  Writer out(output);
  out.text("a\nb ");
  out.whole(-6);
  out.endLine();
  EXPECT_EQ(output.text, "");
  out.flush();
  EXPECT_EQ(output.text, "a\nb -6\n");
}

TEST(Writer, LongOutputArrivesWhole) {
  StringOutput output;
  Writer out(output);
  const std::string line(1000, 'x');
  for (int i = 0; i < 10; ++i) out.text(line);
  out.flush();
  EXPECT_EQ(output.text.size(), 10000u);
}

class FullSink final : public OutputSink {
 public:
  int write(std::string_view) override {
    ++writes;
    return ENOSPC;
  }
  int writes = 0;
};

TEST(Writer, AFailedWriteIsKeptAndNothingMoreIsTried) {
  FullSink sink;
  Writer out(sink);
  out.text("x");
  out.flush();
  out.text("y");
  out.flush();
  EXPECT_EQ(out.error(), ENOSPC);
  EXPECT_EQ(sink.writes, 1);
}

}  // namespace
}  // namespace vantorel::text
