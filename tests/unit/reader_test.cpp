/*
 * Drives a Reader with fixed or scripted bytes and checks three things: the value a read returns,
 * the failure it records, and what output had been written when it went back to the input. A read
 * either yields a value or nothing; the recorded failure tells refused text or a broken input from
 * an answer left out at the end. Once a failure is recorded, later reads must return nothing and
 * leave it as it was. The number conversion beneath is also tested alone, against std::from_chars
 * and with its short path held to its long one, down to the last bit.
 */
#include "console/reader.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/decimal.hpp"

namespace vantorel::console {
namespace {

// What a number becomes when it fits a double but not a float: 1e39 is accepted and read as
// infinity. Past the double range it is refused instead, as with 1e400, or 1.7976931348623159e308,
// which lies just above the largest double.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A reader over a fixed input, with the output it flushes.
struct Fixture {
  // Members are initialised in the order they are declared, whatever the order here, so bytes must
  // stay ahead of input, output ahead of out, and in last, since each is built from those before
  // it.
  explicit Fixture(std::string text) : bytes(std::move(text)), input(bytes) {}
  std::string bytes;
  text::MemoryInput input;
  text::StringOutput output;
  text::Writer out{output};
  Reader in{input, out};
};

// An exponent mark with no digits after it is taken with the number and dropped: "1e 2" gives 1
// and then 2, not a refusal. Without a digit before the exponent there is no number at all, so
// "e5" and "+.e1" fail. After a failure the second read finds nothing, even where a good 1
// follows.
TEST(Reader, NumbersTakeTheLongestRunAndLeaveTheBlankAfterIt) {
  const struct {
    const char* input;
    std::optional<float> first;
    std::optional<float> second;  // what the next number read finds
  } cases[] = {
      {"+7 1", 7, 1},
      {"7. 1", 7, 1},
      {".5e1 1", 5, 1},
      {"-3e-1 1", -0.3f, 1},
      {"1e 2", 1, 2},
      {"1e+ 2", 1, 2},
      {"1E2 1", 100, 1},
      {"1e\n2", 1, 2},
      {"1e39 1", kInf, 1},
      {"-1e39 1", -kInf, 1},
      {"1e-400 1", 0, 1},
      {"\t\n\v\f\r 42", 42, std::nullopt},
      {"e5", std::nullopt, std::nullopt},
      {"- 1", std::nullopt, std::nullopt},
      {". 1", std::nullopt, std::nullopt},
      {"+.e1", std::nullopt, std::nullopt},
      {"1e400 1", std::nullopt, std::nullopt},
      {"1.7976931348623159e308", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.in.readNumber("first"), c.first) << c.input;
    EXPECT_EQ(f.in.readNumber("second"), c.second) << c.input;
  }
}

// Once misread as a number and a next answer made of the rest ("1.2.3" as
// 1.2 and 0.3), or blamed on the next question ("1O0").
TEST(Reader, AnAnswerWithTextGluedToItIsRejectedWhole) {
  const struct {
    const char* input;
    const char* quoted;
  } cases[] = {
      {"1.2.3 4", "1.2.3"}, {"1O0", "1O0"}, {"100kt\n", "100kt"}, {"12,5", "12,5"},
      {"0x1A", "0x1A"},     {"7-", "7-"},   {"1e5e5", "1e5e5"},
  };
  // The second read must fail too: the rest of a refused answer, or the 4 after "1.2.3", must not
  // be passed off as the reply to a later question.
  for (const auto& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.in.readNumber("Cruising Speed"), std::nullopt) << c.input;
    ASSERT_TRUE(f.in.failure()) << c.input;
    EXPECT_EQ(describe(*f.in.failure()), std::string(1, '"').append(c.quoted).append(
                                             "\" is not a valid answer to \"Cruising Speed\""))
        << c.input;
    EXPECT_EQ(f.in.readNumber("later"), std::nullopt) << c.input;
  }
}

// The two inputs reach zero by different ways: -1e-400 is already too small for a double, while
// -1e-50 is a good double that vanishes when narrowed to float. Neither counts as a failure.
TEST(Reader, TinyNumbersKeepTheirSign) {
  Fixture f("-1e-400 -1e-50");
  for (int i = 0; i < 2; ++i) {
    const std::optional<float> v = f.in.readNumber("q");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, 0);
    // The comparison with 0 above holds for either zero, so the sign has to be asked for
    // separately.
    EXPECT_TRUE(std::signbit(*v));
  }
  EXPECT_FALSE(f.in.failure());
}

TEST(Reader, LongNumbersConvertCorrectlyRounded) {
  // Enough digits to outrun a fixed digit buffer, with exponents that bring the value back into
  // range. "0.", the zeros and "25" make 25e-100002, which e100002 turns into exactly 25; so
  // neither the digits nor the exponent may be judged out of range before both are known.
  const std::string zeros(100000, '0');
  const struct {
    std::string input;
    std::optional<float> value;
  } cases[] = {
      {"1" + zeros, std::nullopt},  // far beyond the double range
      {"0." + zeros + "1", 0},      // far below it
      {zeros + "25", 25},           // leading zeros
      {"2.5" + zeros + "e-1", 0.25f},
      {"0." + zeros + "25e100002", 25},
      {"1" + zeros + "e-100000", 1},
  };
  for (const auto& c : cases) {
    Fixture f(c.input);
    // Shows the start of the input alone, as a failure would otherwise print some hundred thousand
    // zeros.
    EXPECT_EQ(f.in.readNumber("q"), c.value) << c.input.substr(0, 20);
  }
}

TEST(DecimalScanner, DroppedDigitsStillDecideTheRounding) {
  // 1 + 2^-53 lies halfway between two doubles and rounds to even, down to
  // 1; any non-zero digit after it, however far, rounds it up.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  // Offers the characters one at a time, as a reader would. EXPECT is used because ASSERT returns
  // without a value, which a lambda that returns a result cannot do.
  const auto scan = [](const std::string& text) {
    text::DecimalScanner s;
    for (const char c : text) EXPECT_TRUE(s.offer(c));
    return s.result();
  };
  EXPECT_EQ(scan(half).value, 1.0);
  EXPECT_EQ(scan(half + std::string(2000, '0')).value, 1.0);
  // 1 + 2^-52 is the next double above 1, so a lone 1 after 2000 zeros moves the result by one
  // whole step. The next check adds an exponent, which must not make the scanner forget that
  // digit.
  EXPECT_EQ(scan(half + std::string(2000, '0') + "1").value, 1.0 + 0x1p-52);
  EXPECT_EQ(scan(half + std::string(2000, '0') + "1e0").value, 1.0 + 0x1p-52);
}

// Short numbers take a quicker conversion than long ones; both must round
// exactly as the general one does, at the quick one's edges (15 digits,
// powers of ten up to 22 either way) and just past them.
TEST(DecimalScanner, ShortNumbersRoundAsTheGeneralConversionDoes) {
  // A fixed seed gives the same cases on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::vector<std::string> cases = {"999999999999999e22",
                                    "999999999999999e-22",
                                    "9999999999999999e22",
                                    "1e23",
                                    "1e-23",
                                    "123456789012345e-37",
                                    "0.000000000000000000000000123",
                                    "9007199254740993",
                                    "4.35",
                                    "0.1",
                                    "179.9"};
  for (int i = 0; i < 200000; ++i) {
    // The remainder is taken before the shift: a value below 10^16 loses 0 to 49 low bits. That
    // spreads the lengths from one digit to 16, where a plain remainder would give nearly all long
    // numbers and seldom try the quick conversion.
    const std::uint64_t digits = random() % 10'000'000'000'000'000ULL >> (random() % 50);
    // Powers run from -30 to 30, past 22 on both sides. The cast comes before the subtraction
    // because the remainder is unsigned and would wrap below zero.
    const int power = static_cast<int>(random() % 61) - 30;
    cases.push_back(std::to_string(digits) + "e" + std::to_string(power));
  }
  for (const std::string& text : cases) {
    text::DecimalScanner s;
    for (const char c : text) ASSERT_TRUE(s.offer(c)) << text;
    double expected = 0;
    // The reference conversion. std::from_chars takes no leading plus sign, so a case added above
    // must not start with one.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(s.result().value, expected) << text;
  }
}

// A whole cell that is a short plain decimal is read without the scanner;
// its value, sign of zero included, must be the scanner's, and anything
// else it leaves to the scanner (16 digits, a second point, an exponent).
TEST(DecimalScanner, WholeShortDecimalsReadAsTheScannerReadsThem) {
  // The expected result: the text run through the scanner, stopping at the first character it
  // refuses. With decimalComma a comma is offered as a point, and a point still goes through as
  // itself, so "3,5" and "3.5" look the same to the scanner.
  const auto scanned = [](std::string_view text, bool decimalComma) {
    text::DecimalScanner s;
    std::size_t taken = 0;
    while (taken < text.size() && s.offer(decimalComma && text[taken] == ',' ? '.' : text[taken])) {
      ++taken;
    }
    // A number followed by leftover text is no number here, since the whole cell has to be used
    // up; the value is then 0 so that the bit comparison below has something definite to match.
    return taken == text.size()
               ? s.result()
               : text::DecimalScanner::Result{text::DecimalScanner::Status::none, 0};
  };
  std::vector<std::pair<std::string, bool>> cases = {{"-0", false},
                                                     {"+5", false},
                                                     {"5.", false},
                                                     {".5", false},
                                                     {"-.5", false},
                                                     {".", false},
                                                     {"-", false},
                                                     {"", false},
                                                     {"1.2.3", false},
                                                     {"3,5", false},
                                                     {"3,5", true},
                                                     {"3.5", true},
                                                     {"1,5,0", true},
                                                     {"123456789012345", false},
                                                     {"1234567890123456", false},
                                                     {"0.00000000000001", false},
                                                     {"0.000000000000001", false},
                                                     {"1e5", false},
                                                     {"-0.000", false},
                                                     {"179.9", false},
                                                     {"00000000000000000000001.5", false}};
  std::mt19937_64 random(3);
  for (int i = 0; i < 100000; ++i) {
    // At most 15 digits. Shifts of 50 and more always leave 0, as 10^15 is less than 2^50, so
    // zeros turn up often and, with the minus sign below, so do negative zeros.
    std::string digits = std::to_string(random() % 1'000'000'000'000'000ULL >> (random() % 60));
    // The extra position lets the point land at either end: "12" can become ".12", "1.2" or "12.".
    const auto point = static_cast<std::ptrdiff_t>(random() % (digits.size() + 1));
    digits.insert(digits.begin() + point, '.');
    std::string signedDigits = random() % 2 ? "-" : "";
    signedDigits += digits;
    cases.emplace_back(signedDigits, false);
  }
  for (const auto& [text, comma] : cases) {
    const auto expected = scanned(text, comma);
    const auto got = text::scanWholeNumber(text, comma);
    ASSERT_EQ(got.status, expected.status) << text;
    // Compares bits because == holds between 0.0 and -0.0 and would miss a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(expected.value))
        << text;
  }
}

// Values one past either limit are refused, not wrapped or clamped, and "1.5" is refused, not cut
// to 1. "14:30" fails because a plain whole number must end at a blank or the end of input; the
// departure test below asks for the other behaviour.
TEST(Reader, WholeNumbersAreSignedDigitsWithin32Bits) {
  const struct {
    const char* input;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"+5", 5},
      {"-0", 0},
      {"0x1A", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      {"14:30", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.in.readWhole("q"), c.value) << c.input;
  }
}

// The value counts, not the spelling, so "01" and "+1" are yes. The failure column separates a
// wrong answer from none: empty or blank input also returns nothing, but is not an error.
TEST(Reader, AnswersAreZeroOrOne) {
  const struct {
    const char* input;
    std::optional<bool> value;
    bool failure;
  } cases[] = {
      {"1", true, false},        {"0", false, false},       {"01", true, false},
      {"+1", true, false},       {"2", std::nullopt, true}, {"-1", std::nullopt, true},
      {"y", std::nullopt, true}, {"", std::nullopt, false}, {"  \n", std::nullopt, false},
  };
  for (const auto& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.in.readAnswer("q"), c.value) << c.input;
    EXPECT_EQ(f.in.failure().has_value(), c.failure) << c.input;
  }
  Fixture f("1.5");
  EXPECT_EQ(f.in.readAnswer("q"), std::nullopt);
  ASSERT_TRUE(f.in.failure());
  EXPECT_EQ(describe(*f.in.failure()), R"("1.5" is not a valid answer to "q")");
}

// "14 30" once took the 3 as the separator and read 14:00.
TEST(Reader, DepartureSeparatorIsOneCharacterOrTheBlankBeforeTheMinutes) {
  // When a blank parts the two numbers, a sign after it belongs to the minutes: "14 -5" gives -5,
  // where taking the minus as the separator would give 5. A separator may also have blanks around
  // it, as in "14 : 30".
  const struct {
    const char* input;
    std::optional<std::int32_t> minutes;
  } cases[] = {
      {"14:30", 30},  {"14h30", 30}, {"14.30", 30}, {"14 30", 30},   {"14\n30", 30},
      {"14 :30", 30}, {"14 -5", -5}, {"14\t+5", 5}, {"14 : 30", 30},
  };
  for (const auto& c : cases) {
    Fixture f(c.input);
    // Follow::separator lets the hour end at a character that is not a blank. The three calls must
    // come in this order, as each starts where the one before stopped.
    EXPECT_EQ(f.in.readWhole("h", Reader::Follow::separator), 14) << c.input;
    EXPECT_TRUE(f.in.skipSeparator("s")) << c.input;
    EXPECT_EQ(f.in.readWhole("m"), c.minutes) << c.input;
    EXPECT_FALSE(f.in.failure()) << c.input;
  }
}

// Hands out one line per read, noting what had been written by then.
class LineByLine final : public text::InputSource {
 public:
  LineByLine(std::vector<std::string> lines, const text::StringOutput& shown)
      : lines_(std::move(lines)), shown_(shown) {}
  // Notes the output before handing anything out, so the read that finds the end is recorded too.
  // A line goes out in one piece, so it must fit the caller's buffer. Zero bytes with error 0
  // means the end of input.
  text::ReadResult read(char* buffer, std::size_t) override {
    shownAtRead.push_back(shown_.text);
    if (next_ == lines_.size()) return {0, 0};
    const std::string& line = lines_[next_++];
    std::copy(line.begin(), line.end(), buffer);
    return {line.size(), 0};
  }
  std::vector<std::string> shownAtRead;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const text::StringOutput& shown_;
};

// A prompt must show before the read waits; an answer already typed is
// taken without a write of its own.
TEST(Reader, OutputIsFlushedJustBeforeAReadWaits) {
  text::StringOutput output;
  LineByLine input({"1 2\n", "3\n"}, output);
  text::Writer out(output);
  Reader in(input, out);
  for (const char* prompt : {"a? ", "b? ", "c? "}) {
    out.text(prompt);
    EXPECT_TRUE(in.readNumber(prompt)) << prompt;
  }
  // Two reads for three questions: the first line answers a and b, so "b? " waits in the writer
  // and comes out together with "c? " just before the second read. The newline after 3 ends that
  // number without a third read.
  EXPECT_EQ(input.shownAtRead, (std::vector<std::string>{"a? ", "a? b? c? "}));
}

TEST(Reader, AFailedReadStopsEveryLaterRead) {
  Fixture f("abc 1 2 3");
  EXPECT_EQ(f.in.readNumber("Cruising Speed"), std::nullopt);
  EXPECT_EQ(f.in.readNumber("later"), std::nullopt);
  EXPECT_EQ(f.in.readWhole("later"), std::nullopt);
  EXPECT_EQ(f.in.readAnswer("later"), std::nullopt);
  EXPECT_FALSE(f.in.skipSeparator("later"));
  ASSERT_TRUE(f.in.failure());
  // The message still names the first question, so the later calls have not replaced the failure.
  EXPECT_EQ(describe(*f.in.failure()), R"("abc" is not a valid answer to "Cruising Speed")");
}

TEST(Reader, TheEndOfInputStoresTheLastNumberThenStops) {
  Fixture f("20");
  EXPECT_EQ(f.in.readNumber("Wind Speed"), 20);
  EXPECT_FALSE(f.in.failure());
  EXPECT_EQ(f.in.readAnswer("answer"), std::nullopt);  // no failure at an answer
  EXPECT_FALSE(f.in.failure());
  // The same end of input that passed quietly at the answer is a failure at a number, and the
  // earlier answer has not used it up.
  EXPECT_EQ(f.in.readNumber("Distance"), std::nullopt);
  ASSERT_TRUE(f.in.failure());
  EXPECT_EQ(describe(*f.in.failure()), R"(input ended before "Distance" was answered)");
}

TEST(Reader, RejectedTextIsQuotedUpToABlankAndEscaped) {
  const struct {
    // A std::string, not a char pointer, so that an input can hold a zero byte; that case gives
    // its length of 2 for the same reason.
    std::string input;
    const char* message;
  } cases[] = {
      {"\x01z\x7f\xff\"\\ 5", R"("\x01z\x7F\xFF"\" is not a valid answer to "q")"},
      {std::string("\0a", 2), R"("\x00a" is not a valid answer to "q")"},
      {std::string(1, '-').append(100, 'x'),
       R"("-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" is not a valid answer to "q")"},
      {"1e400\n", R"("1e400" is not a valid answer to "q")"},
  };
  // Bytes that do not print are shown as \x and two capital hex digits, while quotes and
  // backslashes stay as they are. The 101-character input is quoted by its start alone, with no
  // mark where it is cut. "1e400" is well formed and is refused for its size.
  for (const auto& c : cases) {
    Fixture f(c.input);
    EXPECT_EQ(f.in.readNumber("q"), std::nullopt);
    ASSERT_TRUE(f.in.failure());
    EXPECT_EQ(describe(*f.in.failure()), c.message);
  }
}

// An input that records what had been written out each time it was read.
class WatchingInput final : public text::InputSource {
 public:
  WatchingInput(std::vector<std::string> chunks, const std::string& written)
      : chunks_(std::move(chunks)), written_(written) {}
  text::ReadResult read(char* buffer, std::size_t) override {
    seen.push_back(written_);
    if (next_ == chunks_.size()) return {0, 0};
    const std::string& chunk = chunks_[next_++];
    chunk.copy(buffer, chunk.size());
    return {chunk.size(), 0};
  }
  std::vector<std::string> seen;

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  // A reference, so each read sees the text as it stands at that moment; the string must outlive
  // this input.
  const std::string& written_;
};

TEST(Reader, FlushesThePromptAndWaitsOnlyForTheAnswerItNeeds) {
  text::StringOutput output;
  WatchingInput input({"1 2\n", "3\n"}, output.text);
  text::Writer out(output);
  Reader in(input, out);
  out.text("A: ");
  EXPECT_EQ(in.readNumber("A"), 1);
  out.text("B: ");
  EXPECT_EQ(in.readNumber("B"), 2);  // already typed: no new read
  out.text("C: ");
  EXPECT_EQ(in.readNumber("C"), 3);
  EXPECT_EQ(input.seen, (std::vector<std::string>{"A: ", "A: B: C: "}));
}

// Fails at the first read: no bytes, but a non-zero error number, which is what sets it apart from
// the end of input.
class BrokenInput final : public text::InputSource {
 public:
  text::ReadResult read(char*, std::size_t) override { return {0, EISDIR}; }
};

TEST(Reader, AnUnreadableInputIsReportedEvenAtAnAnswer) {
  BrokenInput input;
  text::StringOutput output;
  text::Writer out(output);
  Reader in(input, out);
  EXPECT_EQ(in.readAnswer("Calculate E.T.A."), std::nullopt);
  ASSERT_TRUE(in.failure());
  // The last words are the system's own text for EISDIR, so this expects a C library that phrases
  // it this way.
  EXPECT_EQ(describe(*in.failure()),
            R"(cannot read standard input before "Calculate E.T.A." was answered: Is a directory)");
}

}  // namespace
}  // namespace vantorel::console

namespace vantorel::console {
namespace {

TEST(Reader, EveryOtherByteIsRejectedAndQuotedSafely) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // Skips blanks and the characters that can begin a number. The view stops before the literal's
    // closing zero, so byte 0 is not skipped and gets tested.
    if (std::string_view(" \t\n\v\f\r0123456789+-.").find(c) != std::string_view::npos) continue;
    Fixture f(std::string(1, c) + "7 1");
    EXPECT_EQ(f.in.readNumber("q"), std::nullopt) << b;
    // The digits come from b, not c, because char may be signed and a negative value would index
    // outside the table. For b = 255 both halves are 15, giving \xFF.
    const std::string shown =
        b >= 0x20 && b < 0x7F ? std::string(1, c) : std::string("\\x") + hex[b >> 4] + hex[b & 0xF];
    ASSERT_TRUE(f.in.failure()) << b;
    EXPECT_EQ(describe(*f.in.failure()), "\"" + shown + "7\" is not a valid answer to \"q\"") << b;
  }
}

}  // namespace
}  // namespace vantorel::console
