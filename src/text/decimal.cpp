#include "text/decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "text/characters.hpp"

namespace vantorel::text {
namespace {

// Far beyond any exponent a double can reach with kKeptDigits + 1 digits,
// and far from the limits of std::int64_t.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

void saturatingStep(std::int64_t& value, int step) noexcept {
  if (value > -kExponentLimit && value < kExponentLimit) value += step;
}

// The powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Where the digits make an integer of at most 2^53 and the power of ten is
// at most 22 either way, both are doubles exactly, so one multiplication or
// division rounds the value correctly: the common short number, without
// the general conversion.
std::optional<double> exactlyRounded(const char* digits, std::size_t length,
                                     std::int64_t power) noexcept {
  if (length > 15 || power < -22 || power > 22) return std::nullopt;
  std::uint64_t integer = 0;  // below 10^15 < 2^53
  for (std::size_t i = 0; i < length; ++i) {
    integer = integer * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  }
  const double m = static_cast<double>(integer);
  return power < 0 ? m / kPowersOfTen[-power] : m * kPowersOfTen[power];
}

}  // namespace

void DecimalScanner::mantissaDigit(char c) noexcept {
  digits_ = true;
  if (kept_ == 0 && c == '0') {
    if (point_) saturatingStep(scale_, -1);  // a leading zero only moves the point
    return;
  }
  if (kept_ < kKeptDigits) {
    significant_[kept_++] = c;
    if (point_) saturatingStep(scale_, -1);
    return;
  }
  if (c != '0') droppedNonZero_ = true;
  if (!point_) saturatingStep(scale_, +1);
}

bool DecimalScanner::offer(char c) noexcept {
  const bool first = !started_;
  started_ = true;
  switch (state_) {
    case State::mantissa:
      if (isDigit(c)) {
        mantissaDigit(c);
        return true;
      }
      if (first && (c == '+' || c == '-')) {
        negative_ = c == '-';
        return true;
      }
      if (c == '.' && !point_) {
        point_ = true;
        return true;
      }
      if ((c == 'e' || c == 'E') && digits_) {
        state_ = State::exponentMark;
        return true;
      }
      break;
    case State::exponentMark:
      if (c == '+' || c == '-') {
        exponentNegative_ = c == '-';
        state_ = State::exponentSign;
        return true;
      }
      [[fallthrough]];
    case State::exponentSign:
    case State::exponentDigits:
      if (isDigit(c)) {
        state_ = State::exponentDigits;
        exponentDigits_ = true;
        if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + (c - '0');
        return true;
      }
      break;
    case State::done:
      break;
  }
  state_ = State::done;
  return false;
}

DecimalScanner::Result DecimalScanner::result() const noexcept {
  if (!digits_) return {Status::none, 0};
  const double zero = negative_ ? -0.0 : 0.0;
  if (kept_ == 0) return {Status::number, zero};

  // Only an exponent with digits belongs to the number.
  const std::int64_t exponent = !exponentDigits_ ? 0 : exponentNegative_ ? -exponent_ : exponent_;
  std::int64_t power = scale_ + exponent;
  if (!droppedNonZero_) {
    if (const std::optional<double> exact = exactlyRounded(significant_, kept_, power)) {
      return {Status::number, negative_ ? -*exact : *exact};
    }
  }

  // The kept digits, then one non-zero digit standing for any dropped ones,
  // which is all correct rounding needs to know of them.
  char text[kKeptDigits + 32];
  std::memcpy(text, significant_, kept_);
  std::size_t length = kept_;
  if (droppedNonZero_) {
    text[length++] = '1';
    --power;
  }
  const std::int64_t leadingPower = power + static_cast<std::int64_t>(length) - 1;
  if (leadingPower > 400) return {Status::outOfRange, 0};
  if (leadingPower < -400) return {Status::number, zero};

  text[length++] = 'e';
  const auto written = std::to_chars(text + length, text + sizeof text, power);
  double magnitude = 0;
  const auto parsed = std::from_chars(text, written.ptr, magnitude);
  if (parsed.ec == std::errc::result_out_of_range) {
    if (leadingPower > 0) return {Status::outOfRange, 0};
    return {Status::number, zero};
  }
  return {Status::number, negative_ ? -magnitude : magnitude};
}

namespace {

// A plain decimal of at most 15 digits (a sign, digits, at most one point,
// no exponent), read as the scanner reads it: its digits make an integer
// below 2^53 and its decimals a power of ten a double holds exactly, so
// one division rounds it correctly.  Empty for any other text.
std::optional<double> shortPlainDecimal(std::string_view text, char point) noexcept {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  std::uint64_t integer = 0;
  std::size_t digits = 0, decimals = 0;
  bool pointSeen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      if (pointSeen) ++decimals;
    } else if (c == point && !pointSeen) {
      pointSeen = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > 15) return std::nullopt;
  const double magnitude = static_cast<double>(integer) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

}  // namespace

DecimalScanner::Result scanWholeNumber(std::string_view text, bool decimalComma) noexcept {
  if (const std::optional<double> plain = shortPlainDecimal(text, decimalComma ? ',' : '.')) {
    return {DecimalScanner::Status::number, *plain};
  }
  DecimalScanner scanner;
  std::size_t taken = 0;
  while (taken < text.size() &&
         scanner.offer(decimalComma && text[taken] == ',' ? '.' : text[taken])) {
    ++taken;
  }
  if (taken != text.size()) return {DecimalScanner::Status::none, 0};
  return scanner.result();
}

std::optional<double> finiteNumber(std::string_view text, bool decimalComma) noexcept {
  const DecimalScanner::Result number = scanWholeNumber(text, decimalComma);
  if (number.status != DecimalScanner::Status::number || !std::isfinite(number.value)) {
    return std::nullopt;
  }
  return number.value;
}

}  // namespace vantorel::text
