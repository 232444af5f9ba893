// The shown figures as the printed logs write them (the text log and the
// card): whole degrees with three digits, variations with E or W, winds as
// ddd/ss, tenths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantorel::log {

// What a printed log does with Unicode's invisible format characters
// (text::isFormatCharacter), which can reorder the text after them: the
// text log shows each as "<U+202E>", the card leaves them out.
enum class FormatCharacters { shown, dropped };

// Text on one line, cut to `most` characters (UTF-8 sequences counted as
// one), with control characters and malformed bytes shown as "?", so that
// it can neither move the cursor nor widen its column, and is valid
// UTF-8, and with its format characters shown or dropped; with the count
// of characters.  A shown format character is cut whole or not at all.
struct PrintableText {
  std::string text;
  std::size_t characters = 0;
};
PrintableText printable(std::string_view s, std::size_t most, FormatCharacters format);

// `v` with `decimals` decimals, as text::fixed writes it, but never "-0".
std::string fixedText(float v, int decimals);
// A whole number with its sign, "+5", "-3", or "0".
std::string signedWholeText(float v);
// A shown bearing, 1..360, with three digits: "036", "360".
std::string degreesText(int v);
// An exact bearing rounded to whole degrees, three digits, 360 for north
// (or "nan", "inf": what the log shows for a course it cannot round).
std::string roundedBearingText(float v);
// A shown variation or deviation, whole degrees: "4E", "3W", "0".
std::string angleText(int v);
// Tenths with one decimal: -12 is "-1.2".
std::string tenthsText(std::int64_t v);
// ddd/ss: where the wind blows from and its whole speed, at least two
// digits; a calm as 000/00.
std::string windText(float from, float speed);

}  // namespace vantorel::log
