// Scanning of decimal numbers, one character at a time, in memory that does
// not grow with the number's length, with correctly rounded conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantorel::text {

class DecimalScanner {
 public:
  // Offers the next input character.  Returns true when it continues the
  // run of characters that can make up a number (an optional sign, digits
  // with at most one ".", and after a digit an "e" or "E" with an optional
  // sign and digits); the caller then consumes it.  Returns false, and
  // stays so, at the first character that cannot.
  bool offer(char c) noexcept;

  enum class Status { none, number, outOfRange };
  struct Result {
    Status status;  // none: no prefix of the run is a number
    double value;   // the nearest double, for Status::number
  };
  // The value of the longest prefix of the run that forms a number: a
  // dangling exponent mark or sign is ignored.  Beyond the double range it
  // is outOfRange; below it, a zero of the number's sign.
  Result result() const noexcept;

 private:
  enum class State { mantissa, exponentMark, exponentSign, exponentDigits, done };
  // Significant digits a double's correct rounding can depend on; further
  // digits only matter as being all zero or not.
  static constexpr std::size_t kKeptDigits = 768;

  void mantissaDigit(char c) noexcept;

  State state_ = State::mantissa;
  bool started_ = false;
  bool negative_ = false;
  bool point_ = false;
  bool digits_ = false;
  bool droppedNonZero_ = false;
  bool exponentNegative_ = false;
  bool exponentDigits_ = false;
  std::size_t kept_ = 0;
  std::int64_t scale_ = 0;     // value = kept digits x 10^(scale_ + exponent)
  std::int64_t exponent_ = 0;  // the written exponent, saturated
  char significant_[kKeptDigits];
};

// The whole of `text` as one number, as the scanner reads it; Status::none
// when any of the text is left over.  With `decimalComma`, a "," stands
// for the point.
DecimalScanner::Result scanWholeNumber(std::string_view text, bool decimalComma = false) noexcept;

// The whole of `text` as a finite number, correctly rounded; empty when it
// is not one or is beyond the range of a double.
std::optional<double> finiteNumber(std::string_view text, bool decimalComma = false) noexcept;

}  // namespace vantorel::text
