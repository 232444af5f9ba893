#include "text/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vantorel::text {
namespace {

// to_chars would print a NaN's sign ("-nan"); every NaN prints as "nan".
template <typename Value, typename... Format>
NumberText formatted(Value value, Format... format) {
  NumberText text;
  if (std::isnan(value)) {
    text.chars[0] = 'n', text.chars[1] = 'a', text.chars[2] = 'n';
    text.size = 3;
    return text;
  }
  const auto end = std::to_chars(text.chars, text.chars + sizeof text.chars, format...).ptr;
  text.size = static_cast<std::size_t>(end - text.chars);
  return text;
}

}  // namespace

NumberText general(float value, int significantDigits) {
  return formatted(value, static_cast<double>(value), std::chars_format::general,
                   significantDigits);
}

NumberText shortest(double value) { return formatted(value, value); }

namespace {

// Writes the digits of `digits` with a point `places` (0 to 3) from the
// right, after a minus sign when `negative`, at `out`; returns the end.
char* pointedAt(char* out, std::uint64_t digits, std::size_t places, bool negative) {
  char reversed[24];
  std::size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  while (count <= places) reversed[count++] = '0';  // a digit before the point
  if (negative) *out++ = '-';
  for (std::size_t i = count; i-- > 0;) {
    *out++ = reversed[i];
    if (i == places && places != 0) *out++ = '.';
  }
  return out;
}

NumberText pointed(std::uint64_t digits, std::size_t places, bool negative) {
  NumberText text;
  text.size =
      static_cast<std::size_t>(pointedAt(text.chars, digits, places, negative) - text.chars);
  return text;
}

// A whole float's shortest text is either its exact digits (to_chars
// prefers them on a tie) or its shortest scientific form.  to_chars finds
// the digits of a whole float above 2^24 by a long exact path and those of
// a small one by its general search; here both are a count.
constexpr float kPlainBelow = 1e5f;  // "1e+05" is shorter than "100000"
constexpr float kWholeBelow = 1e18f;

std::size_t digitCount(std::uint64_t value) {
  std::size_t count = 1;
  while (value >= 10) value /= 10, ++count;
  return count;
}

constexpr double kPowersOfTen[] = {1, 10, 100, 1000};

// A float times 10^3 or less is exact in a double (24 significant bits
// and 10 more), so a few decimals can be rounded from it directly, ties to
// even as to_chars does; the digits then fit in 64 bits below this.
constexpr double kExactBelow = 9.0e15;

// `value` with `decimals` (0 to 3) places, where |value| * 10^decimals is
// below kExactBelow: the same characters as to_chars, made without it.
NumberText fewDecimals(float value, int decimals) {
  const double scaled =
      std::fabs(static_cast<double>(value)) * kPowersOfTen[static_cast<std::size_t>(decimals)];
  const double whole = std::floor(scaled);
  const double rest = scaled - whole;  // exact
  auto digits = static_cast<std::uint64_t>(whole);
  if (rest > 0.5 || (rest == 0.5 && digits % 2 == 1)) ++digits;
  return pointed(digits, static_cast<std::size_t>(decimals), std::signbit(value));
}

}  // namespace

char* shortestAt(char* first, float value) {
  const float size = std::fabs(value);
  if (size < kWholeBelow && value != 0.0f) {
    const auto digits = static_cast<std::uint64_t>(size);
    if (static_cast<float>(digits) == size) {
      const bool negative = value < 0.0f;
      if (size < kPlainBelow) return pointedAt(first, digits, 0, negative);
      char* const end =
          std::to_chars(first, first + kShortestChars, value, std::chars_format::scientific).ptr;
      const std::size_t plain = digitCount(digits) + (negative ? 1 : 0);
      if (plain > static_cast<std::size_t>(end - first)) return end;
      return pointedAt(first, digits, 0, negative);
    }
  }
  if (std::isnan(value)) {
    first[0] = 'n', first[1] = 'a', first[2] = 'n';
    return first + 3;
  }
  return std::to_chars(first, first + kShortestChars, value).ptr;
}

NumberText shortest(float value) {
  NumberText text;
  text.size = static_cast<std::size_t>(shortestAt(text.chars, value) - text.chars);
  return text;
}

NumberText fixed(float value, int decimals) {
  if (decimals >= 0 && decimals <= 3 && std::fabs(value) * 1000.0 < kExactBelow) {
    return fewDecimals(value, decimals);
  }
  return formatted(value, static_cast<double>(value), std::chars_format::fixed, decimals);
}

std::string groupedWhole(double value) { return std::string(grouped(std::llround(value)).view()); }

NumberText grouped(long long value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  NumberText out;
  const char* first = digits;
  if (*first == '-') out.chars[out.size++] = *first++;
  const auto count = static_cast<std::size_t>(end - first);
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0 && (count - i) % 3 == 0) out.chars[out.size++] = ',';
    out.chars[out.size++] = first[i];
  }
  (void)error;
  return out;
}

}  // namespace vantorel::text
