/*
 * Writes a double as hexadecimal text and reads it back.
 */
#include "text/wire.hpp"

#include <cstdio>

namespace vantorel::text {

std::string hexText(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

std::optional<double> hexValue(std::string_view text) {
  double v = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // from_chars takes hexadecimal digits without "0x", and the sign stands before that prefix, so
  // both come off first: "-0x1.8p+1" is read as 3, then negated.
  if (text.starts_with("0x")) text.remove_prefix(2);
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::hex);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

}  // namespace vantorel::text
