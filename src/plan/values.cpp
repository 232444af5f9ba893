/*
 * Reads numbers, variations, winds and clock times from text, each returning either a value or the
 * words that say why there is none. Those words are phrased to follow the quoted text in a
 * caller's message. Variations and winds cut off their own notation and leave the rest to
 * parseNumber(), while clock times are read digit by digit.
 */
#include "plan/values.hpp"

#include "nav/precision.hpp"
#include "plan/csv.hpp"
#include "text/decimal.hpp"

namespace vantorel::plan {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Parsed<float> parseNumber(std::string_view text) {
  text = trimmedCell(text);
  text::DecimalScanner scanner;
  std::size_t taken = 0;
  while (taken < text.size() && scanner.offer(text[taken])) ++taken;
  const text::DecimalScanner::Result number = scanner.result();
  // The scanner has to accept the whole text, so a number with something after it is refused. This
  // comes before the range test: such a text is no number, whatever its size.
  if (taken != text.size() || number.status == text::DecimalScanner::Status::none) {
    return {std::nullopt, "is not a number"};
  }
  if (number.status == text::DecimalScanner::Status::outOfRange) {
    return {std::nullopt, "is out of range"};
  }
  return {nav::toFloat(number.value), {}};
}

Parsed<float> parseVariation(std::string_view text) {
  text = trimmedCell(text);
  if (!text.empty()) {
    const char side = text.back();
    const bool east = side == 'E' || side == 'e';
    const bool west = side == 'W' || side == 'w';
    if (east || west) {
      // A side names the sign: "-4E" says it twice.
      const bool signed_ = text.front() == '+' || text.front() == '-';
      // The letter is cut off first, so the E of "4E" is not offered to the scanner as part of the
      // number. West counts as negative: "3.5W" gives -3.5.
      const Parsed<float> magnitude = parseNumber(text.substr(0, text.size() - 1));
      if (signed_ || !magnitude.value)
        return {std::nullopt, "is not a variation such as 4E or 3.5W"};
      return {west ? -*magnitude.value : *magnitude.value, {}};
    }
  }
  const Parsed<float> signedValue = parseNumber(text);
  // Compares with the exact wording parseNumber() returns, so the two must change together. An
  // out-of-range number keeps its own message.
  if (!signedValue.value && signedValue.problem == "is not a number") {
    return {std::nullopt, "is not a variation such as 4E or 3.5W"};
  }
  return signedValue;
}

// Splits at the first slash; a later one stays in the speed part. The parts are views into the
// caller's text, which must outlive them.
std::optional<WindText> splitWind(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return WindText{trimmedCell(text.substr(0, slash)), trimmedCell(text.substr(slash + 1))};
}

Parsed<Wind> parseWind(std::string_view text) {
  const std::optional<WindText> parts = splitWind(text);
  if (!parts) return {std::nullopt, "is not a wind such as 270/15"};
  const Parsed<float> direction = parseNumber(parts->direction);
  const Parsed<float> speed = parseNumber(parts->speed);
  // Either part failing gives the same message, even when the number was only out of range.
  if (!direction.value || !speed.value) return {std::nullopt, "is not a wind such as 270/15"};
  return {Wind{*direction.value, *speed.value}, {}};
}

Parsed<std::int32_t> parseClock(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon this is the whole text and the minutes are empty, which the length test below
  // refuses.
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes =
      colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
  const auto allDigits = [](std::string_view s) {
    for (const char c : s) {
      if (!isDigit(c)) return false;
    }
    return true;
  };
  // One or two digits of hours and exactly two of minutes, with no blanks around them: "9:05"
  // passes and gives 545, "9:5" does not.
  if (hours.empty() || hours.size() > 2 || minutes.size() != 2 || !allDigits(hours) ||
      !allDigits(minutes)) {
    return {std::nullopt, "is not a time such as 14:30"};
  }
  const int h = hours.size() == 1 ? hours[0] - '0' : (hours[0] - '0') * 10 + (hours[1] - '0');
  const int m = (minutes[0] - '0') * 10 + (minutes[1] - '0');
  if (h > 23 || m > 59) return {std::nullopt, "is not a time of day (00:00 to 23:59)"};
  return {h * 60 + m, {}};
}

}  // namespace vantorel::plan
