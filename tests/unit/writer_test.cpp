#include "text/writer.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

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
