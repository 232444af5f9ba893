#include "text/number_format.hpp"

#include <charconv>
#include <cmath>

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

NumberText shortest(float value) { return formatted(value, value); }

NumberText shortest(double value) { return formatted(value, value); }

NumberText fixed(float value, int decimals) {
  return formatted(value, static_cast<double>(value), std::chars_format::fixed, decimals);
}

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
