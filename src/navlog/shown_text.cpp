/*
 * Turns names and figures into the strings a printed log shows. Floats go through fixedText, which
 * settles the sign of zero; signedWholeText, roundedBearingText and windText then test that text
 * and not the float, so what they choose agrees with the digits printed. The integer functions
 * take figures already rounded and only lay them out.
 */
#include "navlog/shown_text.hpp"

#include <cmath>
#include <cstdio>

#include "text/number_format.hpp"
#include "text/utf8.hpp"

namespace vantorel::navlog {

PrintableText printable(std::string_view s, std::size_t most, FormatCharacters format) {
  PrintableText out;
  // Printable ASCII, most names' every character, goes out as a run: no
  // format character is below U+00AD.
  std::size_t run = 0;
  while (run < s.size() && run < most && s[run] >= 0x20 && s[run] < 0x7F) ++run;
  out.text.assign(s.substr(0, run));
  out.characters = run;
  for (std::size_t i = run; i < s.size() && out.characters < most;) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = text::utf8Length(s, i);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      out.text += '?';
      ++out.characters;
      ++i;
      continue;
    }
    const char32_t c = text::codePointAt(s, i, n);
    i += n;
    if (!text::isFormatCharacter(c)) {
      out.text.append(s.substr(i - n, n));
      ++out.characters;
    } else if (format == FormatCharacters::shown) {
      char shown[16];
      const int length = std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(c));
      const auto size = static_cast<std::size_t>(length);
      // "<U+202E>" takes 8 characters, so with `most` at 12 and 5 already out, 13 is too many and
      // the text ends here, even if a shorter character follows.
      if (out.characters + size > most) break;
      out.text.append(shown, size);
      out.characters += size;
    }
  }
  return out;
}

std::string fixedText(float v, int decimals) {
  std::string s(text::fixed(v, decimals).view());
  // -0.04 at one decimal comes out as "-0.0" and loses its sign; "-0.1" holds a 1 and keeps it.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

std::string signedWholeText(float v) {
  std::string s = fixedText(v, 0);
  if (!std::isfinite(v) || s == "0" || s[0] == '-') return s;
  return std::string(1, '+').append(s);
}

std::string degreesText(int v) {
  std::string s = std::to_string(v);
  return s.size() < 3 ? std::string(3 - s.size(), '0').append(s) : s;
}

std::string roundedBearingText(float v) {
  std::string s = fixedText(v, 0);
  if (!std::isfinite(v) || s[0] == '-') return s;
  if (s == "0") return "360";
  return s.size() < 3 ? std::string(3 - s.size(), '0').append(s) : s;
}

std::string angleText(int v) {
  if (v == 0) return "0";
  const long magnitude = v < 0 ? -static_cast<long>(v) : v;
  return std::to_string(magnitude) + (v > 0 ? "E" : "W");
}

std::string tenthsText(std::int64_t v) {
  const std::uint64_t magnitude =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::string s = v < 0 ? "-" : "";
  return s.append(std::to_string(magnitude / 10))
      .append(".")
      .append(std::to_string(magnitude % 10));
}

std::string windText(float from, float speed) {
  std::string s = fixedText(speed, 0);
  // Tested after rounding: a speed of 0.4 is a calm too, and its direction is dropped.
  if (s == "0") return "000/00";
  return roundedBearingText(from).append(s.size() < 2 ? "/0" : "/").append(s);
}

}  // namespace vantorel::navlog
