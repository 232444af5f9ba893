/*
 * Turns typed numbers, variations, speeds, winds and times into values, or into a failure whose
 * message completes a sentence about the text ("is not a number"). The floating-point values pass
 * through parseNumber, and parseWind builds on splitWind and parseSpeed, which in turn uses
 * splitSpeed. Clock times and durations take a path of their own through whole hours and minutes
 * and end as a count of minutes. The parsers of numbers, speeds, winds and variations do not apply
 * the ranges in `outside`, which is a separate step for the caller.
 */
#include "values/from_text.hpp"

#include <algorithm>
#include <cmath>

#include "nav/precision.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"

namespace vantorel::values {
namespace {

using text::isDigit;

}  // namespace

text::Result<float> parseNumber(std::string_view text, bool decimalComma) {
  const text::DecimalScanner::Result number =
      text::scanWholeNumber(text::trimmedBlanks(text), decimalComma);
  if (number.status == text::DecimalScanner::Status::none) {
    // parseVariation and parseSpeed compare this message word for word to put their own in its
    // place, so a change here must be made there too.
    return text::Failure{"is not a number"};
  }
  if (number.status == text::DecimalScanner::Status::outOfRange) {
    return text::Failure{"is out of range"};
  }
  return nav::toFloat(number.value);
}

// East is positive and west negative: "4E" gives 4 and "3.5W" gives -3.5. Without a letter the
// number's own sign decides.
text::Result<float> parseVariation(std::string_view text, bool decimalComma) {
  text = text::trimmedBlanks(text);
  if (!text.empty()) {
    const char side = text.back();
    // A final "e" can be taken as east because an exponent would need digits after it.
    const bool east = side == 'E' || side == 'e';
    const bool west = side == 'W' || side == 'w';
    if (east || west) {
      // A side names the sign: "-4E" says it twice.
      const bool signed_ = text.front() == '+' || text.front() == '-';
      const text::Result<float> magnitude =
          parseNumber(text.substr(0, text.size() - 1), decimalComma);
      if (signed_ || !magnitude) return text::Failure{"is not a variation such as 4E or 3.5W"};
      return west ? -*magnitude : *magnitude;
    }
  }
  const text::Result<float> signedValue = parseNumber(text, decimalComma);
  // Only the message for text that is no number is replaced; "is out of range" goes through as it
  // is. With a side letter, either failure gets the variation message.
  if (!signedValue && signedValue.error().message == "is not a number") {
    return text::Failure{"is not a variation such as 4E or 3.5W"};
  }
  return signedValue;
}

std::optional<WindText> splitWind(std::string_view text) {
  // Splits at the first slash; a second one stays in the speed part.
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return WindText{text::trimmedBlanks(text.substr(0, slash)),
                  text::trimmedBlanks(text.substr(slash + 1))};
}

SpeedText splitSpeed(std::string_view text) {
  text = text::trimmedBlanks(text);
  std::size_t letters = 0;
  while (letters < text.size()) {
    // Counts letters back from the end, so "105kt" gives 2 and the suffix "kt", leaving "105" as
    // the number.
    const char c = text[text.size() - 1 - letters];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    ++letters;
  }
  const std::string_view suffix = text.substr(text.size() - letters);
  std::optional<SpeedUnit> unit = speedUnitOf(suffix);
  // Pilots write knots "kts" as often as "kt".
  if (!unit && suffix.size() == 3 && speedUnitOf(suffix.substr(0, 2)) == SpeedUnit::kt &&
      (suffix[2] == 's' || suffix[2] == 'S')) {
    unit = SpeedUnit::kt;
  }
  if (unit) return {text::trimmedBlanks(text.substr(0, text.size() - letters)), *unit};
  // An unknown suffix stays in the number part, so that parseNumber sees it instead of it being
  // dropped unnoticed.
  return {text, SpeedUnit::none};
}

text::Result<Speed> parseSpeed(std::string_view text) {
  const SpeedText parts = splitSpeed(text);
  const text::Result<float> number = parseNumber(parts.number);
  if (!number) {
    return text::Failure{number.error().message == "is not a number"
                             ? "is not a speed such as 105, 105kt, 195kmh or 120mph"
                             : number.error().message};
  }
  // The unit is passed on beside the number; nothing is converted here.
  return Speed{*number, parts.unit};
}

text::Result<Wind> parseWind(std::string_view text) {
  const std::optional<WindText> parts = splitWind(text);
  if (!parts) return text::Failure{"is not a wind such as 270/15 or 270/15kt"};
  const text::Result<float> direction = parseNumber(parts->direction);
  const text::Result<Speed> speed = parseSpeed(parts->speed);
  // Both halves are parsed before either is judged, and a failure in one or both gives the same
  // message about the whole wind.
  if (!direction || !speed) {
    return text::Failure{"is not a wind such as 270/15 or 270/15kt"};
  }
  return Wind{*direction, *speed};
}

namespace {

// "H:MM" as its hours and minutes, each all digits, the minutes two of them
// and below 60; empty when the text is not of that form or has more than
// `maxHourDigits` digits of hours.
struct HoursAndMinutes {
  std::int32_t hours, minutes;
};
std::optional<HoursAndMinutes> splitTime(std::string_view text, std::size_t maxHourDigits) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view hours = text.substr(0, colon), minutes = text.substr(colon + 1);
  const auto allDigits = [](std::string_view s) {
    for (const char c : s) {
      if (!isDigit(c)) return false;
    }
    return true;
  };
  // allDigits holds for an empty text, so empty hours need their own test. The limit on hour
  // digits also keeps the sum below from overflowing: four digits reach at most 9999.
  if (hours.empty() || hours.size() > maxHourDigits || minutes.size() != 2 || !allDigits(hours) ||
      !allDigits(minutes)) {
    return std::nullopt;
  }
  std::int32_t h = 0;
  for (const char c : hours) h = h * 10 + (c - '0');
  return HoursAndMinutes{h, (minutes[0] - '0') * 10 + (minutes[1] - '0')};
}

// A time as the dialogue reads a departure: the hours, then blanks and the
// minutes ("14 30"), or blanks, one separator of any other kind, blanks and
// the minutes ("14:30", "14h30", "14.30", "14 :30"); the hours and the
// minutes one or two digits each ("9:5").
std::optional<HoursAndMinutes> dialogueClock(std::string_view text) {
  std::size_t at = 0;
  const auto blanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  };
  // Takes up to three digits so that a third can be noticed and refused; stopping at two would
  // leave it to be mistaken for what follows.
  const auto digits = [&]() -> std::optional<std::int32_t> {
    std::int32_t n = 0;
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]) && at - start < 3) n = n * 10 + (text[at++] - '0');
    if (at == start || at - start > 2) return std::nullopt;
    return n;
  };
  const std::optional<std::int32_t> hours = digits();
  if (!hours) return std::nullopt;
  blanks();
  // One separator of any kind but a blank or a digit; blanks alone do too.
  if (at < text.size() && !isDigit(text[at])) {
    ++at;
    blanks();
  } else if (at == 0 || !(text[at - 1] == ' ' || text[at - 1] == '\t')) {
    return std::nullopt;  // "1430" is read as the pilots' four digits
  }
  const std::optional<std::int32_t> minutes = digits();
  // Everything must be used up: "14:30x" fails here, and so does a blank after the minutes.
  if (!minutes || at != text.size()) return std::nullopt;
  return HoursAndMinutes{*hours, *minutes};
}

}  // namespace

text::Result<ClockTime> parseClock(std::string_view text) {
  const bool utc = text.ends_with('Z') || text.ends_with('z');
  // The Z comes off first so that "1300Z" still counts as four digits below.
  if (utc) text.remove_suffix(1);
  std::optional<HoursAndMinutes> time;
  // Four digits are tried first because dialogueClock refuses more than two in a row.
  if (text.size() == 4 && std::all_of(text.begin(), text.end(), isDigit)) {
    time = HoursAndMinutes{(text[0] - '0') * 10 + (text[1] - '0'),
                           (text[2] - '0') * 10 + (text[3] - '0')};
  } else {
    time = dialogueClock(text);
  }
  if (!time) return text::Failure{"is not a time such as 13:00, 9:5, 14h30, 1300 or 1300Z"};
  // Checks both forms, since neither has limited its values yet: "1375" arrives as 13 and 75 and
  // is refused, as is "24:00". "14:30" passes and becomes 14 * 60 + 30 = 870.
  if (time->hours > 23 || time->minutes > 59) {
    return text::Failure{"is not a time of day (00:00 to 23:59)"};
  }
  return ClockTime{time->hours * 60 + time->minutes, utc};
}

text::Result<std::int32_t> parseDuration(std::string_view text) {
  const std::optional<HoursAndMinutes> time = splitTime(text::trimmedBlanks(text), 4);
  // The limit on minutes is applied here, as two digits can reach 99. Hours may pass 23, up to
  // four digits, so the largest result is 9999 * 60 + 59 = 599999, well within 32 bits.
  if (!time || time->minutes > 59) return text::Failure{"is not a time such as 0:45"};
  return time->hours * 60 + time->minutes;
}

// Returns the complaint, or an empty view when the value fits. Both ends of the direction and
// variation ranges are allowed, so 0 and 360 both pass.
std::string_view outside(float value, Limits limits) noexcept {
  // NaN has to be caught first: comparisons such as value < 0 are false for it, so it would pass
  // most of the cases below.
  if (!std::isfinite(value)) return "is out of range";
  switch (limits) {
    case Limits::finite:
      break;
    case Limits::notNegative:
      if (value < 0) return "is below 0";
      break;
    case Limits::positive:
      if (!(value > 0)) return "is not above 0";
      break;
    case Limits::direction:
      if (value < 0 || value > 360) return "is not a direction from 0 to 360";
      break;
    case Limits::variation:
      if (value < -180 || value > 180) return "is not between 180W and 180E";
      break;
  }
  return {};
}

}  // namespace vantorel::values
