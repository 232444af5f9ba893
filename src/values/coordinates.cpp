#include "values/coordinates.hpp"

#include "text/characters.hpp"
#include "text/decimal.hpp"

namespace vantorel::values {
namespace {

using text::isDigit;
using text::isWhiteSpace;

// The length of the mark at the start of `s` that ends a part: ° (in UTF-8,
// or stored twice encoded as Â°), d, *, ' or "; 0 when there is none.
std::size_t markLength(std::string_view s) {
  if (s.starts_with("\xC2\xB0")) return 2;
  if (s.starts_with("\xC3\x82\xC2\xB0")) return 4;
  if (!s.empty() && (s[0] == 'd' || s[0] == '*' || s[0] == '\'' || s[0] == '"')) return 1;
  return 0;
}

// Degrees, minutes and seconds without a hemisphere letter; with
// `needsMark`, at least one part must end in a mark.
std::optional<double> sexagesimal(std::string_view text, bool decimalComma, bool needsMark) {
  double parts[3] = {0, 0, 0};
  int count = 0;
  bool fraction = false;
  bool marked = false;
  while (!text.empty()) {
    if (count == 3 || fraction) return std::nullopt;  // a fraction only on the last part
    std::size_t n = 0;
    while (n < text.size() &&
           (isDigit(text[n]) || text[n] == '.' || (decimalComma && text[n] == ','))) {
      ++n;
    }
    const std::string_view number = text.substr(0, n);
    if (number.empty()) return std::nullopt;
    const std::optional<double> value = text::finiteNumber(number, decimalComma);
    if (!value) return std::nullopt;
    fraction = number.find_first_of(".,") != std::string_view::npos;
    parts[count++] = *value;
    text.remove_prefix(n);
    const std::size_t mark = markLength(text);
    marked = marked || mark != 0;
    text.remove_prefix(mark);
    std::size_t blanks = 0;
    while (blanks < text.size() && isWhiteSpace(text[blanks])) ++blanks;
    text.remove_prefix(blanks);
    if (mark == 0 && blanks == 0 && !text.empty()) return std::nullopt;
  }
  if (count == 0 || parts[1] >= 60 || parts[2] >= 60 || (needsMark && !marked)) {
    return std::nullopt;
  }
  return parts[0] + parts[1] / 60 + parts[2] / 3600;
}

}  // namespace

std::optional<double> parseCoordinate(std::string_view text, Axis axis, bool decimalComma) {
  text = text::trimmed(text);
  if (text.empty()) return std::nullopt;
  const char positive = axis == Axis::latitude ? 'N' : 'E';
  const char negative = axis == Axis::latitude ? 'S' : 'W';
  // Capitals only: a lower-case e is an exponent's mark, never east.
  const auto hemisphere = [&](char c) -> int { return c == positive ? 1 : c == negative ? -1 : 0; };
  int sign = hemisphere(text.front());
  if (sign != 0) {
    text.remove_prefix(1);
  } else if ((sign = hemisphere(text.back())) != 0) {
    text.remove_suffix(1);
  }
  text = text::trimmed(text);
  if (sign == 0) {
    // Decimal degrees, signed; or degrees and minutes with marks, north or east.
    if (const std::optional<double> value = text::finiteNumber(text, decimalComma)) return *value;
    return sexagesimal(text, decimalComma, true);
  }
  const std::optional<double> value = sexagesimal(text, decimalComma, false);
  if (!value) return std::nullopt;
  return sign * *value;
}

}  // namespace vantorel::values
