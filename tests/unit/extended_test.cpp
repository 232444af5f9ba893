// The software extended type against the hardware's x87 long double: every
// operation on millions of random operands, specials and boundaries among
// them, must give the same bits.
#include "nav/extended.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vantorel::nav {
namespace {

#if LDBL_MANT_DIG == 64

// The significand's top bit. The x87 format stores this leading one explicitly, unlike float and
// double, so it must be set in normal numbers, infinities and NaNs.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Operand pairs per operation; VANTOREL_DIFFERENTIAL_PAIRS overrides.
std::size_t pairs() {
  // Read anew by each sweep. A smaller number shortens the run, at the price of fewer operands
  // tried.
  const char* text = std::getenv("VANTOREL_DIFFERENTIAL_PAIRS");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 10'000'000;
}

// The 80 meaningful bits of a value. Comparing these instead of the numbers tells -0 from 0 and
// lets a NaN equal a NaN with the same sign and payload.
struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Bits&) const = default;
};

// Takes the value apart by its little-endian x87 layout: eight bytes of significand, then two of
// sign and exponent. The remaining bytes of a long double are padding with no set content, so they
// must stay out of the comparison.
Bits bitsOf(long double x) {
  unsigned char raw[sizeof x];
  std::memcpy(raw, &x, sizeof x);
  Bits b{};
  std::memcpy(&b.significand, raw, 8);
  std::memcpy(&b.signAndExponent, raw + 8, 2);
  return b;
}

// The exponent is the biased 15-bit field, which leaves bit 15 free for the sign, as in the
// hardware's layout.
Bits bitsOf(const Extended& x) {
  return {static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | x.exponent()), x.significand()};
}

// The reverse of bitsOf: builds the hardware value from the same bits, so both sides of a
// comparison start from identical operands. Copying bytes avoids a numeric conversion, which could
// round or quiet a NaN.
long double native(const Extended& x) {
  unsigned char raw[sizeof(long double)] = {};
  const Bits b = bitsOf(x);
  std::memcpy(raw, &b.significand, 8);
  std::memcpy(raw + 8, &b.signAndExponent, 2);
  long double v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

std::string show(const Bits& b) {
  std::ostringstream out;
  out << std::hex << b.signAndExponent << ":" << b.significand;
  return out.str();
}

// Random valid encodings: every exponent, subnormals, zeros, infinities,
// quiet and signalling NaNs with payloads, values near each other and near
// the format's and float's and double's limits.
class Operands {
 public:
  // Each test passes its own fixed seed, so a failing run repeats with the same operands.
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  // Picks a range of exponents first, then lets encoded() fill the significand. One draw in ten is
  // a special value; the other ranges sit where rounding, overflow or underflow is likely, which
  // uniform exponents would seldom reach.
  Extended any() {
    switch (random_() % 10) {
      case 0:
        return special();
      case 1:
      case 2:
        // The modulus leaves out 0x7FFF, the exponent of infinities and NaNs, which come from
        // special() alone.
        return encoded(static_cast<std::uint16_t>(random_() % 0x7FFF));
      case 3:
        // 16383 is the exponent bias, so this spans 2^-160 to 2^159, past both ends of float's
        // range.
        return encoded(static_cast<std::uint16_t>(16383 - 160 + random_() % 320));
      case 4:
        return encoded(static_cast<std::uint16_t>(random_() % 80));  // subnormal range
      case 5:
        // The top 80 finite exponents, where sums and products overflow.
        return encoded(static_cast<std::uint16_t>(0x7FFE - random_() % 80));
      case 6:
        // From 2^-1082 to 2^-963, around double's smallest normal, 2^-1022, and below its smallest
        // subnormal, 2^-1074. Conversions here must round to a subnormal or to zero.
        return encoded(static_cast<std::uint16_t>(16383 - 1022 - 60 + random_() % 120));
      case 7:
        // The same for float, whose smallest normal is 2^-126 and smallest subnormal 2^-149.
        return encoded(static_cast<std::uint16_t>(16383 - 126 - 30 + random_() % 60));
      default:
        return encoded(static_cast<std::uint16_t>(16383 - 70 + random_() % 140));
    }
  }

  // A value close to `x` in magnitude, for cancellation and ties.
  Extended near(const Extended& x) {
    // An infinity or NaN has no finite neighbour, so it gets an unrelated partner, as does one
    // finite value in four.
    if (x.exponent() == 0x7FFF || random_() % 4 == 0) return any();
    // From -70 to 69 binary orders. The significand has 64 bits, so this covers operands that
    // overlap as well as ones too far apart to share a bit.
    const int shift = static_cast<int>(random_() % 140) - 70;
    // Keeps the shifted exponent finite and not negative before it is narrowed to 16 bits.
    const int e = std::clamp(static_cast<int>(x.exponent()) + shift, 0, 0x7FFE);
    // Flips only low bits, as many as the random shift leaves, so the leading bits often agree and
    // a subtraction cancels them.
    std::uint64_t s = x.significand() ^ (random_() >> (random_() % 64));
    // One time in three, a significand within two units in the last place instead. Wrapping past
    // either end does no harm, since normalised() sets or clears the top bit afterwards.
    if (random_() % 3 == 0) s = x.significand() + (random_() % 5) - 2;
    return normalised(random_() % 2 != 0, static_cast<std::uint16_t>(e), s);
  }

  Extended second(const Extended& first) { return random_() % 2 ? near(first) : any(); }

  // Lets a check draw further choices from the same stream, which keeps the whole sweep repeatable
  // from its seed.
  std::mt19937_64& random() { return random_; }

 private:
  // Half the draws keep a plain random significand; the rest take patterns that random bits rarely
  // form. Zero becomes a power of two once the top bit is set, and all ones makes a round-up carry
  // through the whole significand into the exponent.
  Extended encoded(std::uint16_t exponent) {
    std::uint64_t s = random_();
    switch (random_() % 8) {
      case 0:
        s = 0;
        break;
      case 1:
        s = ~std::uint64_t{0};
        break;
      case 2:
        // Short significands give exact results and ties between two neighbours, which test
        // rounding to even.
        s &= ~std::uint64_t{0} << (random_() % 64);
        break;  // trailing zeros
      case 3:
        s |= ~std::uint64_t{0} >> (random_() % 64);
        break;  // trailing ones
      default:
        break;
    }
    return normalised(random_() % 2 != 0, exponent, s);
  }

  // Keeps the encoding canonical: top bit clear for exponent 0, set for the others. The hardware
  // treats other encodings with a nonzero exponent as invalid operands, while Extended takes them
  // as their value, so they would show up as false mismatches.
  static Extended normalised(bool negative, std::uint16_t exponent, std::uint64_t s) {
    if (exponent == 0) return Extended::fromBits(negative, 0, s & ~kTop);
    return Extended::fromBits(negative, exponent, s | kTop);
  }

  Extended special() {
    const bool negative = random_() % 2 != 0;
    // Shifted by at least two, so the payload stays clear of the leading bit and of the quiet bit
    // below it.
    const std::uint64_t payload = random_() >> (2 + random_() % 62);
    switch (random_() % 9) {
      case 0:
        return Extended::fromBits(negative, 0, 0);
      case 1:
        return Extended::fromBits(negative, 0x7FFF, kTop);
      case 2:
        // A quiet NaN: kTop >> 1 is the bit that marks it quiet.
        return Extended::fromBits(negative, 0x7FFF, kTop | (kTop >> 1) | payload);
      case 3:
        // A signalling NaN, with the quiet bit clear. A payload of 0 would make this an infinity,
        // so 1 takes its place.
        return Extended::fromBits(negative, 0x7FFF, kTop | (payload == 0 ? 1 : payload));
      case 4:
        return Extended::fromBits(negative, 0, 1);  // smallest subnormal
      case 5:
        return Extended::fromBits(negative, 0, ~kTop);  // largest subnormal
      case 6:
        return Extended::fromBits(negative, 1, kTop);  // smallest normal
      case 7:
        return Extended::fromBits(negative, 0x7FFE, ~std::uint64_t{0});  // largest
      default:
        return Extended::fromBits(negative, 16383, kTop);  // one
    }
  }

  std::mt19937_64 random_;
};

// Runs `check` pairs() times on one stream of operands; it describes a
// mismatch, or returns "".  Stops after ten mismatches.
void sweep(std::uint64_t seed, const std::function<std::string(Operands&)>& check) {
  Operands operands(seed);
  int failures = 0;
  // The count is fetched once, before the loop, not on each pass.
  for (std::size_t i = 0, n = pairs(); i < n && failures < 10; ++i) {
    const std::string mismatch = check(operands);
    if (!mismatch.empty()) {
      ADD_FAILURE() << mismatch;
      ++failures;
    }
  }
}

// Builds the description only on a mismatch, so the millions of matching cases do not pay for
// formatting.
std::string unless(bool same, const std::function<std::string()>& describe) {
  return same ? std::string() : describe();
}

using Binary = std::function<long double(long double, long double)>;
using SoftBinary = std::function<Extended(const Extended&, const Extended&)>;

// Runs one operation both ways on the same operands and compares the result's bits. With nearOnly
// the second operand comes from near(), which still gives an unrelated value about one time in
// four.
void compareBinary(const char* name, std::uint64_t seed, const Binary& hard, const SoftBinary& soft,
                   bool nearOnly = false) {
  sweep(seed, [&](Operands& operands) {
    const Extended a = operands.any();
    const Extended b = nearOnly ? operands.near(a) : operands.second(a);
    const Bits want = bitsOf(hard(native(a), native(b))), got = bitsOf(soft(a, b));
    return unless(want == got, [&] {
      return std::string(name) + "(" + show(bitsOf(a)) + ", " + show(bitsOf(b)) +
             ") = " + show(want) + ", software gives " + show(got);
    });
  });
}

TEST(ExtendedMatchesHardware, Addition) {
  compareBinary("add", 1, std::plus<long double>(),
                [](const Extended& a, const Extended& b) { return a + b; });
}

TEST(ExtendedMatchesHardware, Subtraction) {
  compareBinary("sub", 2, std::minus<long double>(),
                [](const Extended& a, const Extended& b) { return a - b; });
}

TEST(ExtendedMatchesHardware, Multiplication) {
  compareBinary("mul", 3, std::multiplies<long double>(),
                [](const Extended& a, const Extended& b) { return a * b; });
}

TEST(ExtendedMatchesHardware, Division) {
  compareBinary("div", 4, std::divides<long double>(),
                [](const Extended& a, const Extended& b) { return a / b; });
}

TEST(ExtendedMatchesHardware, Remainder) {
  // Mostly operands within a few hundred binary orders of each other: the
  // hardware takes about one step per 64 orders between them.
  compareBinary(
      "fmod", 5, [](long double a, long double b) { return std::fmod(a, b); },
      [](const Extended& a, const Extended& b) { return fmod(a, b); }, true);
}

TEST(ExtendedMatchesHardware, NaNOperandsOfEveryKind) {
  // Quiet and signalling, either sign, equal and unequal payloads, in both
  // orders: which NaN the hardware passes on.
  std::vector<Extended> nans;
  // For each sign, payload 0 gives one NaN and payloads 1 and 0x1234 give a quiet and a signalling
  // one: five per sign, ten in all.
  for (const bool negative : {false, true}) {
    for (const std::uint64_t payload :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x1234}}) {
      nans.push_back(Extended::fromBits(negative, 0x7FFF, kTop | (kTop >> 1) | payload));
      // Payload 0 without the quiet bit would encode infinity, so it is skipped.
      if (payload != 0) nans.push_back(Extended::fromBits(negative, 0x7FFF, kTop | payload));
    }
  }
  // One ordinary number, so that a NaN is also met with a non-NaN on either side.
  nans.push_back(Extended(1.5));
  const std::pair<Binary, SoftBinary> operations[] = {
      {std::plus<long double>(), [](const Extended& a, const Extended& b) { return a + b; }},
      {std::minus<long double>(), [](const Extended& a, const Extended& b) { return a - b; }},
      {std::multiplies<long double>(), [](const Extended& a, const Extended& b) { return a * b; }},
      {std::divides<long double>(), [](const Extended& a, const Extended& b) { return a / b; }},
      {[](long double a, long double b) { return std::fmod(a, b); },
       [](const Extended& a, const Extended& b) { return fmod(a, b); }},
  };
  int operation = 0;
  for (const auto& [hard, soft] : operations) {
    for (const Extended& a : nans) {
      for (const Extended& b : nans) {
        // Bits are compared because a NaN is unequal to itself, and because its sign and payload
        // are the point here.
        EXPECT_EQ(bitsOf(hard(native(a), native(b))), bitsOf(soft(a, b)))
            << "operation " << operation << " on " << show(bitsOf(a)) << ", " << show(bitsOf(b));
      }
    }
    ++operation;
  }
}

TEST(ExtendedMatchesHardware, Comparisons) {
  sweep(6, [](Operands& operands) {
    const Extended a = operands.any();
    // One time in eight both operands are the same value, since random pairs would hardly ever be
    // equal. A NaN drawn this way must still compare unequal to itself.
    const Extended b = operands.random()() % 8 == 0 ? a : operands.second(a);
    const long double x = native(a), y = native(b);
    const bool want[] = {x == y, x<y, x> y, x <= y, x >= y};
    const bool got[] = {a == b, a<b, a> b, a <= b, a >= b};
    return unless(std::memcmp(want, got, sizeof want) == 0,
                  [&] { return "comparing " + show(bitsOf(a)) + " with " + show(bitsOf(b)); });
  });
}

// The one-operand counterpart of compareBinary.
void compareUnary(const char* name, std::uint64_t seed,
                  const std::function<long double(long double)>& hard,
                  const std::function<Extended(const Extended&)>& soft) {
  sweep(seed, [&](Operands& operands) {
    const Extended a = operands.any();
    const Bits want = bitsOf(hard(native(a))), got = bitsOf(soft(a));
    return unless(want == got, [&] {
      return std::string(name) + "(" + show(bitsOf(a)) + ") = " + show(want) + ", software gives " +
             show(got);
    });
  });
}

// The comparison by bits covers signed zeros too: trunc(-0.5) must give -0, not 0.
TEST(ExtendedMatchesHardware, FloorAndTrunc) {
  compareUnary(
      "floor", 7, [](long double a) { return std::floor(a); },
      [](const Extended& a) { return floor(a); });
  compareUnary(
      "trunc", 8, [](long double a) { return std::trunc(a); },
      [](const Extended& a) { return trunc(a); });
}

TEST(ExtendedMatchesHardware, ConversionsToFloatAndDouble) {
  sweep(9, [](Operands& operands) {
    const Extended a = operands.any();
    const long double x = native(a);
    // Compared as integers, so that NaN payloads and signed zeros count as well as the rounding.
    const bool same = std::bit_cast<std::uint32_t>(static_cast<float>(x)) ==
                          std::bit_cast<std::uint32_t>(static_cast<float>(a)) &&
                      std::bit_cast<std::uint64_t>(static_cast<double>(x)) ==
                          std::bit_cast<std::uint64_t>(static_cast<double>(a));
    return unless(same, [&] { return "converting " + show(bitsOf(a)) + " to float or double"; });
  });
}

TEST(ExtendedMatchesHardware, ConversionsFromFloatDoubleAndIntegers) {
  sweep(10, [](Operands& operands) {
    std::mt19937_64& random = operands.random();
    const std::uint64_t r = random();
    // The float takes the low 32 bits and the 32-bit integer the high 32, so the two are
    // independent within one draw. The double uses all 64, which means NaNs and subnormals of both
    // types turn up.
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(r));
    const auto d = std::bit_cast<double>(r);
    // The random shift gives integers of many lengths; unshifted ones would nearly all be close to
    // the 64-bit limit.
    const auto i64 = static_cast<std::int64_t>(r >> (random() % 64));
    const auto i32 = static_cast<std::int32_t>(r >> 32);
    const std::int64_t signed64 = random() % 2 ? i64 : -i64;
    // Each of these types fits in a 64-bit significand, so the conversions are exact and no
    // rounding is involved.
    const bool same = bitsOf(static_cast<long double>(f)) == bitsOf(Extended(f)) &&
                      bitsOf(static_cast<long double>(d)) == bitsOf(Extended(d)) &&
                      bitsOf(static_cast<long double>(signed64)) == bitsOf(Extended(signed64)) &&
                      bitsOf(static_cast<long double>(i32)) == bitsOf(Extended(i32));
    return unless(same, [&] { return "converting from the bits " + std::to_string(r); });
  });
}

TEST(ExtendedMatchesHardware, ConversionsToIntegersWithinRange) {
  sweep(11, [](Operands& operands) {
    const Extended a = operands.any();
    const long double x = native(a);
    // Converting an out-of-range value to a built-in integer is undefined in C++, so such operands
    // are drawn but not compared.
    const bool in64 = !std::isnan(x) && std::fabs(x) < 0x1p63L;
    // Conversion cuts toward zero, so values down to just above -2^31 - 1 still fit: -2147483648.5
    // becomes -2147483648. A NaN fails both comparisons and is left out.
    const bool in32 = x > -0x1p31L - 1 && x < 0x1p31L;
    const bool same = (!in64 || static_cast<std::int64_t>(x) == static_cast<std::int64_t>(a)) &&
                      (!in32 || static_cast<std::int32_t>(x) == static_cast<std::int32_t>(a));
    return unless(same, [&] { return "converting " + show(bitsOf(a)) + " to an integer"; });
  });
}

#else

// Takes the place of the sweeps where long double has another format, so the report shows them as
// skipped and not as absent.
TEST(ExtendedMatchesHardware, NeedsX87LongDouble) {
  GTEST_SKIP() << "long double here is not the x87 format to compare with";
}

#endif

// Needs no x87, so it also runs where the sweeps are skipped.
TEST(Extended, WorkedValues) {
  EXPECT_EQ(static_cast<double>(Extended(1) / Extended(3)), 1.0 / 3.0);
  EXPECT_EQ(static_cast<float>(Extended(0.1f) + Extended(0.2f)), 0.1f + 0.2f);
  EXPECT_EQ(static_cast<std::int64_t>(floor(Extended(-2.5))), -3);
  EXPECT_EQ(static_cast<std::int32_t>(trunc(Extended(-2.5))), -2);
  EXPECT_EQ(static_cast<double>(fmod(Extended(725), Extended(360))), 5.0);
  // 360 divides -360 exactly, and the zero remainder keeps the sign of the dividend.
  EXPECT_TRUE(signbit(fmod(Extended(-360), Extended(360))));
  EXPECT_TRUE(isnan(Extended(0) / Extended(0)));
  EXPECT_TRUE(isinf(Extended(1) / Extended(0)));
  EXPECT_TRUE(Extended(-0.0) == Extended(0));
  EXPECT_TRUE(Extended(-1) < Extended(-0.5));
}

}  // namespace
}  // namespace vantorel::nav

namespace vantorel::nav {
namespace {

// A non-canonical encoding from fromBits once reached the arithmetic and
// shifted by 64 (UndefinedBehaviorSanitizer); each is now its value.
TEST(Extended, EncodingsTheX87DoesNotProduceAreTakenAsTheirValue) {
  constexpr std::uint64_t top = std::uint64_t{1} << 63;
  // Each encoding is paired with the canonical one of equal value. Unnormal one has exponent 3 and
  // a significand shifted down by 3, so 2^3 * 2^-3 = 1. For the unnormal subnormal, exponent 0 is
  // scaled like exponent 1, so a 1 at exponent 3 is worth 2^2 = 4 units at exponent 0.
  const struct {
    const char* name;
    Extended encoded;
    Extended value;
  } cases[] = {
      {"unnormal zero", Extended::fromBits(false, 5, 0), Extended(0)},
      {"unnormal one", Extended::fromBits(false, 16383 + 3, top >> 3), Extended(1)},
      {"unnormal subnormal", Extended::fromBits(true, 3, 1), -Extended::fromBits(false, 0, 4)},
      {"pseudo-denormal", Extended::fromBits(false, 0, top), Extended::fromBits(false, 1, top)},
      {"pseudo-infinity", Extended::fromBits(false, 0x7FFF, 0), Extended(1.0) / Extended(0)},
  };
  for (const auto& c : cases) {
    // The fields themselves must match, so the encoding has to be brought to canonical form and
    // not merely compare equal. The addition then shows that arithmetic works on it.
    EXPECT_EQ(c.encoded.negative(), c.value.negative()) << c.name;
    EXPECT_EQ(c.encoded.exponent(), c.value.exponent()) << c.name;
    EXPECT_EQ(c.encoded.significand(), c.value.significand()) << c.name;
    EXPECT_EQ(static_cast<double>(c.encoded + Extended(1.0)),
              static_cast<double>(c.value + Extended(1.0)))
        << c.name;
  }
  EXPECT_TRUE(isnan(Extended::fromBits(false, 0x7FFF, 5)));  // pseudo-NaN
}

}  // namespace
}  // namespace vantorel::nav
