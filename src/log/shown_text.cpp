/*
 * Writes figures and names as the short texts that go into a log's cells. Numbers pass through
 * text::fixed or to_chars, lose the sign of a negative zero and are put together in a Figure, a
 * fixed buffer that becomes a string once at the end. Names go through printable, which copies
 * plain ASCII in one run and examines the rest one UTF-8 sequence at a time.
 */
#include "log/shown_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/number_format.hpp"
#include "text/utf8.hpp"

namespace vantorel::log {

PrintableText printable(std::string_view s, std::size_t most, FormatCharacters format) {
  PrintableText out;
  // Printable ASCII, most names' every character, goes out as a run: no
  // format character is below U+00AD.
  std::size_t run = 0;
  while (run < s.size() && run < most && s[run] >= 0x20 && s[run] < 0x7F) ++run;
  // A byte from 0x80 up ends the run whether char is signed (negative, below 0x20) or unsigned
  // (not below 0x7F), so here bytes and characters are the same count.
  out.text.assign(s.substr(0, run));
  out.characters = run;
  for (std::size_t i = run; i < s.size() && out.characters < most;) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = text::utf8Length(s, i);
    // A length of 0 is taken as malformed; only one byte is skipped, so reading resumes at the
    // very next one.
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
      // The longest form, "<U+10FFFF>", takes 10 characters and the terminator.
      char shown[16];
      const int length = std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(c));
      const auto size = static_cast<std::size_t>(length);
      // The text ends here even if later characters would fit: with 10 of 12 used, the 8 of
      // "<U+202E>" do not go in.
      if (out.characters + size > most) break;
      out.text.append(shown, size);
      out.characters += size;
    }
  }
  return out;
}

namespace {

// `v`'s fixed text without the sign of a negative zero ("-0", "-0.0").
std::string_view unsignedZero(std::string_view s) {
  // "-0.0" has nothing but zeros and a point after the sign and loses it; "-0.4" and "-inf" keep
  // theirs. The result still points into the caller's text, which must outlive it.
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string_view::npos) {
    s.remove_prefix(1);
  }
  return s;
}

// A short text made in place, each figure's characters copied once.
class Figure {
 public:
  Figure& append(std::string_view s) {
    for (const char c : s) {
      // What does not fit is dropped silently.
      if (size_ < sizeof chars_) chars_[size_++] = c;
    }
    return *this;
  }
  Figure& zeros(std::size_t count) {
    while (count-- > 0 && size_ < sizeof chars_) chars_[size_++] = '0';
    return *this;
  }
  Figure& digits(std::uint64_t v) {
    size_ = static_cast<std::size_t>(std::to_chars(chars_ + size_, chars_ + sizeof chars_, v).ptr -
                                     chars_);
    return *this;
  }
  std::string text() const { return std::string(chars_, size_); }

 private:
  char chars_[64];  // a whole float's 39 digits, its sign and a wind's rest
  std::size_t size_ = 0;
};

std::uint64_t magnitudeOf(std::int64_t v) {
  // Negating as unsigned keeps the lowest int64 value defined, where a signed negation would
  // overflow.
  return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// roundedBearingText's characters, appended to `out`.
void appendRoundedBearing(Figure& out, float v) {
  const text::NumberText fixed = text::fixed(v, 0);
  const std::string_view s = unsignedZero(fixed.view());
  // Non-finite and negative values go out unpadded. Otherwise 0.3 gives "360" and 7 gives "007";
  // nothing is wrapped, so 400 stays "400".
  if (!std::isfinite(v) || s[0] == '-') {
    out.append(s);
  } else if (s == "0") {
    out.append("360");
  } else {
    out.zeros(s.size() < 3 ? 3 - s.size() : 0).append(s);
  }
}

}  // namespace

std::string fixedText(float v, int decimals) {
  const text::NumberText fixed = text::fixed(v, decimals);
  return std::string(unsignedZero(fixed.view()));
}

std::string signedWholeText(float v) {
  const text::NumberText fixed = text::fixed(v, 0);
  const std::string_view s = unsignedZero(fixed.view());
  // Judged on the rounded text, so 0.4 gives "0" and not "+0".
  if (!std::isfinite(v) || s == "0" || s[0] == '-') return std::string(s);
  return Figure().append("+").append(s).text();
}

std::string degreesText(int v) {
  // Zeros before the whole text, its sign included, to three characters.
  char digits[16];
  const auto size =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
  return Figure().zeros(size < 3 ? 3 - size : 0).append({digits, size}).text();
}

std::string roundedBearingText(float v) {
  Figure out;
  appendRoundedBearing(out, v);
  return out.text();
}

std::string angleText(int v) {
  if (v == 0) return "0";
  return Figure().digits(magnitudeOf(v)).append(v > 0 ? "E" : "W").text();
}

std::string tenthsText(std::int64_t v) {
  const std::uint64_t magnitude = magnitudeOf(v);
  Figure out;
  // The sign is written apart because the whole part can be 0: -5 is "-0.5".
  if (v < 0) out.append("-");
  return out.digits(magnitude / 10).append(".").digits(magnitude % 10).text();
}

std::string windText(float from, float speed) {
  const text::NumberText fixed = text::fixed(speed, 0);
  const std::string_view s = unsignedZero(fixed.view());
  // A speed that rounds to 0 counts as calm, whatever the direction.
  if (s == "0") return "000/00";
  Figure out;
  appendRoundedBearing(out, from);
  // A direction of 0.2 and a speed of 7.3 give "360/07".
  return out.append(s.size() < 2 ? "/0" : "/").append(s).text();
}

}  // namespace vantorel::log
