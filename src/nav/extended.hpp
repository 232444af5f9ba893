// Extended: a software floating-point type with the x87 extended format's
// semantics: a sign, a 15-bit exponent and a 64-bit significand with an
// explicit integer bit, rounded to nearest even after every operation.
//
// It gives the same bits as x86-64's long double for addition,
// subtraction, multiplication, division, fmod, floor and trunc, comparisons,
// and conversions from and to float, double and integers, including
// infinities, not-a-numbers (payloads and the x87 default NaN), signed
// zeros and subnormals.  It is what the arithmetic works in where the
// hardware long double is another format.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>

namespace vantorel::nav {

class Extended {
 public:
  constexpr Extended() noexcept = default;  // +0
  Extended(float value) noexcept;
  Extended(double value) noexcept;
  template <std::signed_integral I>
  Extended(I value) noexcept : Extended(fromInteger(value < 0, magnitude(value))) {}
  template <std::unsigned_integral I>
  Extended(I value) noexcept : Extended(fromInteger(false, value)) {}

  // The value of an encoding: sign, biased exponent (0 to 32767) and
  // significand with its explicit integer bit.  Encodings the x87 does not
  // produce are taken as the value they denote, in canonical form: an
  // integer bit missing below the top exponent (an unnormal) is normalised,
  // one present with exponent 0 (a pseudo-denormal) gets exponent 1, and
  // at the top exponent (pseudo-infinity and pseudo-NaN) it is set.  So
  // every Extended holds a canonical encoding.
  static constexpr Extended fromBits(bool negative, std::uint16_t exponent,
                                     std::uint64_t significand) noexcept {
    constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;
    if (exponent == 0x7FFF) {
      significand |= integerBit;
    } else if (exponent == 0) {
      if (significand & integerBit) exponent = 1;
    } else if (significand == 0) {
      exponent = 0;
    } else if (!(significand & integerBit)) {
      // Shift up to a normal value, or as far as the smallest exponent,
      // where a value without its integer bit is a subnormal.
      const int shift = std::min(std::countl_zero(significand), exponent - 1);
      significand <<= shift;
      exponent = static_cast<std::uint16_t>(exponent - shift);
      if (!(significand & integerBit)) exponent = 0;
    }
    return raw(negative, exponent, significand);
  }
  constexpr bool negative() const noexcept { return negative_; }
  constexpr std::uint16_t exponent() const noexcept { return exponent_; }
  constexpr std::uint64_t significand() const noexcept { return significand_; }

  // Rounded to nearest even; beyond the range, an infinity.
  explicit operator float() const noexcept;
  explicit operator double() const noexcept;
  // Truncated toward zero.  NaN and values out of the type's range give its
  // smallest value, as the x87 "integer indefinite" does.
  explicit operator std::int64_t() const noexcept;
  explicit operator std::int32_t() const noexcept;

  friend Extended operator+(const Extended& a, const Extended& b) noexcept;
  friend Extended operator-(const Extended& a, const Extended& b) noexcept;
  friend Extended operator*(const Extended& a, const Extended& b) noexcept;
  friend Extended operator/(const Extended& a, const Extended& b) noexcept;
  friend constexpr Extended operator-(const Extended& a) noexcept {
    return raw(!a.negative_, a.exponent_, a.significand_);
  }
  // |x|, and the magnitude of one value with the sign of another.
  friend constexpr Extended fabs(const Extended& x) noexcept {
    return raw(false, x.exponent_, x.significand_);
  }
  friend constexpr Extended copysign(const Extended& magnitude, const Extended& sign) noexcept {
    return raw(sign.negative_, magnitude.exponent_, magnitude.significand_);
  }
  Extended& operator+=(const Extended& b) noexcept { return *this = *this + b; }
  Extended& operator-=(const Extended& b) noexcept { return *this = *this - b; }
  Extended& operator*=(const Extended& b) noexcept { return *this = *this * b; }
  Extended& operator/=(const Extended& b) noexcept { return *this = *this / b; }

  friend bool operator==(const Extended& a, const Extended& b) noexcept;
  friend bool operator<(const Extended& a, const Extended& b) noexcept;
  friend bool operator>(const Extended& a, const Extended& b) noexcept { return b < a; }
  friend bool operator<=(const Extended& a, const Extended& b) noexcept { return a < b || a == b; }
  friend bool operator>=(const Extended& a, const Extended& b) noexcept { return b <= a; }

 private:
  // An encoding already canonical.
  static constexpr Extended raw(bool negative, std::uint16_t exponent,
                                std::uint64_t significand) noexcept {
    Extended x;
    x.negative_ = negative;
    x.exponent_ = exponent;
    x.significand_ = significand;
    return x;
  }
  template <std::signed_integral I>
  static constexpr std::uint64_t magnitude(I value) noexcept {
    const auto u = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    return value < 0 ? ~u + 1 : u;
  }
  static Extended fromInteger(bool negative, std::uint64_t magnitude) noexcept;

  bool negative_ = false;
  std::uint16_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

constexpr bool isnan(const Extended& x) noexcept {
  return x.exponent() == 0x7FFF && (x.significand() << 1) != 0;
}
constexpr bool isinf(const Extended& x) noexcept {
  return x.exponent() == 0x7FFF && (x.significand() << 1) == 0;
}
constexpr bool isfinite(const Extended& x) noexcept { return x.exponent() != 0x7FFF; }
constexpr bool signbit(const Extended& x) noexcept { return x.negative(); }
// The remainder of x / y with the quotient truncated, exact, with the sign
// of x; NaN for an infinite x or a zero y.
Extended fmod(const Extended& x, const Extended& y) noexcept;
// The largest whole number not above x; infinities, zeros and NaN pass.
Extended floor(const Extended& x) noexcept;
// x with its fraction dropped; infinities, zeros and NaN pass.
Extended trunc(const Extended& x) noexcept;

}  // namespace vantorel::nav
