/*
 * Does 80-bit extended arithmetic with integers alone. The arithmetic operators settle NaNs,
 * infinities and zeros first, then unpack the operands into a 64-bit significand and a power of
 * two. They combine these in 128-bit integers and hand the result to round, which rounds once and
 * builds the encoding. Binary converts to and from float and double, and shares roundToPrecision
 * with round, so both directions follow the same nearest-even rule. The code relies on encodings
 * being canonical, which fromBits ensures.
 */
#include "extended.hpp"

#include <algorithm>
#include <bit>

namespace vantorel::nav {
namespace {

// Wide enough for the full product of two 64-bit significands, or for one significand with 63 or
// 64 extra bits below it.
__extension__ typedef unsigned __int128 Wide;

// A normal value is significand x 2^(exponent - kBias - 63), so 1.0 has exponent 16383 and only
// the integer bit set.
constexpr int kBias = 16383;
constexpr std::uint16_t kSpecial = 0x7FFF;  // the exponent of infinities and NaNs
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The weight of the lowest significand bit of the smallest subnormal.
constexpr std::int64_t kMinLsb = 1 - kBias - 63;

// A finite non-zero value as significand x 2^lsb, the significand's top bit
// set.
struct Unpacked {
  bool negative;
  // The weight of bit 0. For a subnormal it lies below kMinLsb, since unpack shifts the
  // significand up.
  std::int64_t lsb;
  std::uint64_t significand;
};

bool isZero(const Extended& x) { return x.exponent() == 0 && x.significand() == 0; }

// x must not be zero: its lead would be 64, and shifting a 64-bit value by 64 is undefined.
// Exponent 0 has the same scale as exponent 1, hence the substitution; the shift that normalises a
// subnormal is taken off the lsb again, leaving the value unchanged.
Unpacked unpack(const Extended& x) {
  const int lead = std::countl_zero(x.significand());
  const std::int64_t lsb = (x.exponent() == 0 ? 1 : x.exponent()) - kBias - 63;
  return {x.negative(), lsb - lead, x.significand() << lead};
}

Extended infinity(bool negative) { return Extended::fromBits(negative, kSpecial, kIntegerBit); }
Extended zero(bool negative) { return Extended::fromBits(negative, 0, 0); }
// The x87 "real indefinite": what an invalid operation gives.
Extended defaultNan() { return Extended::fromBits(true, kSpecial, kIntegerBit | kQuietBit); }
// Meant for NaNs: sets the quiet bit and keeps the sign and the rest of the payload.
Extended quiet(const Extended& x) {
  return Extended::fromBits(x.negative(), x.exponent(), x.significand() | kQuietBit);
}

// The NaN an operation on NaN operands gives, by the x87's rules: a quiet
// NaN before a signalling one, else the larger significand, quietened.
Extended propagate(const Extended& a, const Extended& b) {
  // At least one operand must be a NaN, so when b is not one, a is.
  if (!isnan(b)) return quiet(a);
  if (!isnan(a)) return quiet(b);
  const bool aQuiet = (a.significand() & kQuietBit) != 0;
  const bool bQuiet = (b.significand() & kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.significand() != b.significand()) {
    return quiet(a.significand() > b.significand() ? a : b);
  }
  // With equal significands the positive NaN wins; if the signs agree too, both are the same.
  return quiet(a.negative() ? b : a);
}

// The position of the highest set bit plus one; 0 for zero.
int bitWidth(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

struct Rounded {
  std::uint64_t significand;  // below 2^precision
  std::int64_t lsb;
};

// Rounds mantissa x 2^lsb (mantissa not zero) to nearest even with
// `precision` significant bits, none below 2^minLsb.  A carry out of the
// top bit comes back as 2^(precision-1) with the lsb one higher.
Rounded roundToPrecision(Wide mantissa, std::int64_t lsb, int precision, std::int64_t minLsb) {
  // The weight of the leading bit. The result's last bit lies precision - 1 places below it, or at
  // minLsb if that is higher, which is how subnormals lose precision.
  const std::int64_t lead = lsb + bitWidth(mantissa) - 1;
  const std::int64_t target = std::max(lead - (precision - 1), minLsb);
  const std::int64_t shift = target - lsb;
  // Nothing lies below the target bit, so the value is exact and only moves up; its top bit still
  // lands within `precision` bits.
  if (shift <= 0) return {static_cast<std::uint64_t>(mantissa << -shift), target};

  Wide kept = 0;
  bool up = false;
  // With precision 2, 10 (binary 1010) is a tie with kept = 2, which is even, and stays 2 x 2^2 =
  // 8. 14 (1110) is a tie with kept = 3, rounds up to 4, and the carry below turns that into 2 x
  // 2^3 = 16. Shifts of 128 or more are kept out of this branch because they are undefined on a
  // 128-bit type. At 128 a tie goes to the even 0, and beyond that the value is less than half a
  // unit.
  if (shift < 128) {
    kept = mantissa >> shift;
    const Wide rest = mantissa & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    up = rest > half || (rest == half && (kept & 1) != 0);
  } else if (shift == 128) {
    const Wide half = Wide{1} << 127;
    up = mantissa > half;
  }
  kept += up;
  std::int64_t resultLsb = target;
  // Only a carry to exactly 2^precision gets here, so the bit shifted out is 0.
  if (kept >> precision) {
    kept >>= 1;
    ++resultLsb;
  }
  return {static_cast<std::uint64_t>(kept), resultLsb};
}

// The Extended nearest to mantissa x 2^lsb.  Bits of the exact value
// below the mantissa, if any, must be folded into its lowest bit.
Extended round(bool negative, std::int64_t lsb, Wide mantissa) {
  // roundToPrecision needs a non-zero mantissa.
  if (mantissa == 0) return zero(negative);
  const Rounded r = roundToPrecision(mantissa, lsb, 64, kMinLsb);
  if (r.significand == 0) return zero(negative);
  // A missing integer bit means that kMinLsb limited the rounding: a subnormal, stored with
  // exponent 0. One that rounds up to 2^63 has the bit and gets exponent 1 below.
  if ((r.significand & kIntegerBit) == 0) return Extended::fromBits(negative, 0, r.significand);
  const std::int64_t exponent = r.lsb + 63 + kBias;
  // Tested after rounding, so a carry past the largest finite value gives infinity too.
  if (exponent >= kSpecial) return infinity(negative);
  return Extended::fromBits(negative, static_cast<std::uint16_t>(exponent), r.significand);
}

// An IEEE binary format with `Precision` significant bits and `ExponentBits`
// exponent bits, held in the unsigned type `Word`.
template <typename Word, int Precision, int ExponentBits>
struct Binary {
  static constexpr int kFractionBits = Precision - 1;
  // 127 for Single and 1023 for Double.
  static constexpr int kBinaryBias = (1 << (ExponentBits - 1)) - 1;
  static constexpr Word kFractionMask = (Word{1} << kFractionBits) - 1;
  static constexpr Word kMaxExponent = (Word{1} << ExponentBits) - 1;

  static Extended toExtended(Word bits) {
    const bool negative = (bits >> (kFractionBits + ExponentBits)) != 0;
    const Word exponent = (bits >> kFractionBits) & kMaxExponent;
    const Word fraction = bits & kFractionMask;
    if (exponent == kMaxExponent) {
      if (fraction == 0) return infinity(negative);
      // Lines up the top fraction bit with bit 62, the quiet bit: for Single, bit 22 moves up by
      // 40. A signalling NaN comes out quiet.
      const std::uint64_t payload = static_cast<std::uint64_t>(fraction) << (63 - kFractionBits);
      return Extended::fromBits(negative, kSpecial, kIntegerBit | kQuietBit | payload);
    }
    if (exponent == 0 && fraction == 0) return zero(negative);
    const Word significand = exponent == 0 ? fraction : fraction | (Word{1} << kFractionBits);
    const std::int64_t lsb =
        static_cast<std::int64_t>(exponent == 0 ? 1 : exponent) - kBinaryBias - kFractionBits;
    // Exact: the significand fits in 64 bits and the exponent is well inside the range, so round
    // only normalises, subnormals included.
    return round(negative, lsb, significand);
  }

  static Word fromExtended(const Extended& x) {
    const Word sign = static_cast<Word>(x.negative()) << (kFractionBits + ExponentBits);
    if (x.exponent() == kSpecial) {
      if ((x.significand() << 1) == 0) return sign | (kMaxExponent << kFractionBits);
      // The left shift drops the integer bit, then the top fraction bits are kept. Setting the
      // quiet bit also stops a payload that is cut to zero from reading as infinity.
      const Word payload = static_cast<Word>((x.significand() << 1) >> (64 - kFractionBits));
      return sign | (kMaxExponent << kFractionBits) | payload | (Word{1} << (kFractionBits - 1));
    }
    if (isZero(x)) return sign;
    const Unpacked u = unpack(x);
    // Rounds straight to the target's precision, with its smallest subnormal bit as the limit, so
    // that a result is not rounded twice.
    const Rounded r =
        roundToPrecision(u.significand, u.lsb, Precision, 1 - kBinaryBias - kFractionBits);
    if (r.significand == 0) return sign;
    const std::int64_t lead = r.lsb + bitWidth(r.significand) - 1;
    // The lead is taken after rounding: a value just under 2^128 can carry to 2^128 in Single,
    // whose largest lead is 127, and becomes infinity.
    if (lead > kBinaryBias) return sign | (kMaxExponent << kFractionBits);
    // Without the implicit bit the result is subnormal, and its significand is the fraction field
    // as it stands.
    if ((r.significand >> kFractionBits) == 0) return sign | static_cast<Word>(r.significand);
    const auto exponent = static_cast<Word>(lead + kBinaryBias);
    return sign | (exponent << kFractionBits) | (static_cast<Word>(r.significand) & kFractionMask);
  }
};

using Single = Binary<std::uint32_t, 24, 8>;
using Double = Binary<std::uint64_t, 53, 11>;

// |a| < |b| for finite non-zero values.
bool smallerMagnitude(const Unpacked& a, const Unpacked& b) {
  // Both significands have bit 63 set, so the leading weights decide unless they are equal.
  const std::int64_t leadA = a.lsb + 63, leadB = b.lsb + 63;
  return leadA != leadB ? leadA < leadB : a.significand < b.significand;
}

// x truncated toward zero; `floorward` instead rounds negative values down.
Extended wholePart(const Extended& x, bool floorward) {
  if (isnan(x)) return quiet(x);
  if (x.exponent() == kSpecial || isZero(x)) return x;
  const int e = x.exponent() - kBias;
  // From 2^63 up the lowest significand bit weighs at least 1, so there is no fraction.
  if (e >= 63) return x;
  // The shift drops the e + 1 integer bits, leaving the fraction. Testing e < 0 first avoids a
  // negative shift count.
  const bool hasFraction = e < 0 || (x.significand() << (e + 1)) != 0;
  const bool up = floorward && x.negative() && hasFraction;
  // Below 1 in magnitude: -0.25 floors to -1 and truncates to -0.
  if (e < 0) return up ? Extended::fromBits(true, kBias, kIntegerBit) : zero(x.negative());
  const int fractionBits = 63 - e;
  const std::uint64_t unit = std::uint64_t{1} << fractionBits;
  const std::uint64_t whole = x.significand() & ~(unit - 1);
  if (!up) return Extended::fromBits(x.negative(), x.exponent(), whole);
  // Adding a unit can carry out of 64 bits, hence Wide. For -3.5, e is 1 and unit 2^62: whole is 3
  // x 2^62, the sum is 2^64, and at lsb -62 that is -4.
  return round(true, e - 63, Wide{whole} + unit);
}

}  // namespace

Extended::Extended(float value) noexcept
    : Extended(Single::toExtended(std::bit_cast<std::uint32_t>(value))) {}

Extended::Extended(double value) noexcept
    : Extended(Double::toExtended(std::bit_cast<std::uint64_t>(value))) {}

Extended Extended::fromInteger(bool negative, std::uint64_t magnitude) noexcept {
  if (magnitude == 0) return Extended{};
  // A 64-bit magnitude fits the significand, so the conversion is exact.
  return round(negative, 0, magnitude);
}

Extended::operator float() const noexcept {
  return std::bit_cast<float>(Single::fromExtended(*this));
}

Extended::operator double() const noexcept {
  return std::bit_cast<double>(Double::fromExtended(*this));
}

Extended::operator std::int64_t() const noexcept {
  constexpr std::int64_t indefinite = INT64_MIN;
  if (exponent_ == kSpecial) return indefinite;
  if (isZero(*this)) return 0;
  const int e = exponent_ - kBias;
  if (e < 0) return 0;
  if (e >= 63) return indefinite;  // also -2^63 itself, which is the same value
  // e is 0 to 62 here, so the magnitude is below 2^63 and can be negated without overflow.
  const std::uint64_t magnitude = significand_ >> (63 - e);
  return negative_ ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

Extended::operator std::int32_t() const noexcept {
  // The 64-bit indefinite value lies below INT32_MIN, so NaN and 64-bit overflow also end in the
  // 32-bit one.
  const auto wide = static_cast<std::int64_t>(*this);
  if (wide < INT32_MIN || wide > INT32_MAX) return INT32_MIN;
  return static_cast<std::int32_t>(wide);
}

Extended operator+(const Extended& a, const Extended& b) noexcept {
  if (isnan(a) || isnan(b)) return propagate(a, b);
  if (isinf(a)) return isinf(b) && a.negative() != b.negative() ? defaultNan() : a;
  if (isinf(b)) return b;
  // Only -0 + -0 gives -0.
  if (isZero(a) && isZero(b)) return zero(a.negative() && b.negative());
  if (isZero(a)) return b;
  if (isZero(b)) return a;

  Unpacked big = unpack(a), small = unpack(b);
  // Puts the larger magnitude first, so the difference below cannot go negative and the result
  // takes that operand's sign.
  if (smallerMagnitude(big, small)) std::swap(big, small);
  // 63 guard bits below the larger operand's last bit; what the smaller
  // loses below them is folded into the lowest bit.
  const Wide top = Wide{big.significand} << 63;
  // Never negative after the swap. Up to 63 the shift loses nothing, as low ends in 63 zero bits.
  // Beyond that a subtraction cancels at most one leading bit, so the folded bit stays well below
  // the rounding point. From 127 on, the smaller operand is only that bit.
  const std::int64_t distance = big.lsb - small.lsb;
  Wide low = Wide{small.significand} << 63;
  if (distance >= 127) {
    low = 1;
  } else if (distance > 0) {
    const bool lost = (low & ((Wide{1} << distance) - 1)) != 0;
    low = (low >> distance) | static_cast<Wide>(lost);
  }
  if (big.negative == small.negative) return round(big.negative, big.lsb - 63, top + low);
  const Wide difference = top - low;
  // Equal magnitudes of opposite sign cancel to +0.
  return difference == 0 ? zero(false) : round(big.negative, big.lsb - 63, difference);
}

Extended operator-(const Extended& a, const Extended& b) noexcept {
  // NaNs must be handled before the negation, which would flip the sign of b's NaN and show in the
  // result.
  if (isnan(a) || isnan(b)) return propagate(a, b);
  return a + -b;
}

Extended operator*(const Extended& a, const Extended& b) noexcept {
  if (isnan(a) || isnan(b)) return propagate(a, b);
  const bool negative = a.negative() != b.negative();
  if (isinf(a) || isinf(b)) return isZero(a) || isZero(b) ? defaultNan() : infinity(negative);
  if (isZero(a) || isZero(b)) return zero(negative);
  const Unpacked ua = unpack(a), ub = unpack(b);
  // The 128-bit product is exact, so the only rounding is in round.
  return round(negative, ua.lsb + ub.lsb, Wide{ua.significand} * ub.significand);
}

Extended operator/(const Extended& a, const Extended& b) noexcept {
  if (isnan(a) || isnan(b)) return propagate(a, b);
  const bool negative = a.negative() != b.negative();
  if (isinf(a)) return isinf(b) ? defaultNan() : infinity(negative);
  if (isinf(b)) return zero(negative);
  if (isZero(b)) return isZero(a) ? defaultNan() : infinity(negative);
  if (isZero(a)) return zero(negative);

  const Unpacked ua = unpack(a), ub = unpack(b);
  // Both top bits are set, so the quotient lies between 2^63 and 2^65 and has at least 64 bits.
  // The four added below give round its tie and remainder information.
  const Wide numerator = Wide{ua.significand} << 64;
  Wide quotient = numerator / ub.significand;
  Wide rest = numerator % ub.significand;
  // Three more quotient bits, then one that is set when anything remains.
  for (int i = 0; i < 3; ++i) {
    rest <<= 1;
    quotient <<= 1;
    if (rest >= ub.significand) {
      rest -= ub.significand;
      quotient |= 1;
    }
  }
  quotient = (quotient << 1) | static_cast<Wide>(rest != 0);
  // The 64 undoes the numerator's shift, and the 4 the bits appended to the quotient.
  return round(negative, ua.lsb - ub.lsb - 64 - 4, quotient);
}

bool operator==(const Extended& a, const Extended& b) noexcept {
  if (isnan(a) || isnan(b)) return false;
  if (isZero(a) && isZero(b)) return true;
  // Canonical encodings make equal values identical field by field, apart from the two zeros
  // handled above.
  return a.negative() == b.negative() && a.exponent() == b.exponent() &&
         a.significand() == b.significand();
}

bool operator<(const Extended& a, const Extended& b) noexcept {
  if (isnan(a) || isnan(b)) return false;
  if (isZero(a) && isZero(b)) return false;
  if (a.negative() != b.negative()) return a.negative();
  const bool smaller = a.exponent() != b.exponent() ? a.exponent() < b.exponent()
                                                    : a.significand() < b.significand();
  const bool same = a.exponent() == b.exponent() && a.significand() == b.significand();
  // For two negatives the order of magnitudes is reversed. Equal values must be excluded first, or
  // that reversal would call them smaller.
  return !same && (smaller != a.negative());
}

Extended fmod(const Extended& x, const Extended& y) noexcept {
  if (isnan(x) || isnan(y)) return propagate(x, y);
  if (isinf(x) || isZero(y)) return defaultNan();
  if (isinf(y) || isZero(x)) return x;
  const Unpacked ux = unpack(x), uy = unpack(y);
  // Past this point |x| >= |y|, so ux.lsb is not below uy.lsb and the loop's count starts at 0 or
  // more.
  if (smallerMagnitude(ux, uy)) return x;
  // |x| = sx 2^(lx - ly) 2^ly: reduce sx 2^(lx - ly) modulo sy, 64 bits at a time.
  std::uint64_t rest = ux.significand % uy.significand;
  // Each step multiplies the remainder by up to 2^64, which still fits in Wide, and reduces it
  // again. For fmod(7, 2), rest starts as 3 x 2^61 with one bit left; doubled and reduced modulo
  // 2^63 it is 2^62, which at lsb -62 is 1.
  for (std::int64_t left = ux.lsb - uy.lsb; left > 0 && rest != 0;) {
    const int step = static_cast<int>(std::min<std::int64_t>(left, 64));
    rest = static_cast<std::uint64_t>((Wide{rest} << step) % uy.significand);
    left -= step;
  }
  return rest == 0 ? zero(x.negative()) : round(x.negative(), uy.lsb, rest);
}

Extended floor(const Extended& x) noexcept { return wholePart(x, true); }

Extended trunc(const Extended& x) noexcept { return wholePart(x, false); }

}  // namespace vantorel::nav
