/*
 * Judges whether bytes are well-formed UTF-8, decodes it, and rewrites Windows-1252 and UTF-16 as
 * UTF-8. utf8Length holds the rules: isUtf8 walks a text by the lengths it returns, and
 * codePointAt decodes with such a length and checks nothing itself, so a length of 0 must not
 * reach it. startsUtf16 has to have said yes before fromUtf16 is called. The Windows-1252
 * conversion has a character for each byte value, while the UTF-16 one can fail.
 */
#include "text/utf8.hpp"

#include <cstdint>

namespace vantorel::text {

std::size_t utf8Length(std::string_view s, std::size_t i) noexcept {
  // Past the end this gives 0, which is no continuation byte, so a sequence cut short by the end
  // of `s` is refused.
  const auto at = [&](std::size_t k) {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
  };
  const auto continues = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  const unsigned b = at(0);
  if (b < 0x80) return 1;
  // Two-byte sequences start at 0xC2 because 0xC0 and 0xC1 could begin only overlong forms of
  // ASCII.
  if (b >= 0xC2 && b <= 0xDF && continues(1)) return 2;
  // Two first bytes narrow the second: E0 9F BF would be an overlong U+07FF, and ED A0 80 the
  // surrogate U+D800.
  if (b >= 0xE0 && b <= 0xEF && continues(1) && continues(2) && !(b == 0xE0 && at(1) < 0xA0) &&
      !(b == 0xED && at(1) > 0x9F)) {
    return 3;
  }
  // After 0xF0 the second byte must be 0x90 or more to reach U+10000; after 0xF4, 0x8F or less to
  // stay within U+10FFFF.
  if (b >= 0xF0 && b <= 0xF4 && continues(1) && continues(2) && continues(3) &&
      !(b == 0xF0 && at(1) < 0x90) && !(b == 0xF4 && at(1) > 0x8F)) {
    return 4;
  }
  return 0;
}

// Masks off each byte's marker bits and joins the rest, six bits for each byte after the first: C3
// A9 gives 3 << 6 | 0x29, U+00E9.
char32_t codePointAt(std::string_view s, std::size_t i, std::size_t length) noexcept {
  const auto byte = [&](std::size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]));
  };
  switch (length) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

bool isFormatCharacter(char32_t c) noexcept {
  // The ranges of category Cf in the Unicode Character Database, in order.
  static constexpr char32_t kRanges[][2] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F}};
  if (c < 0xAD) return false;
  for (const auto& [first, last] : kRanges) {
    // Stopping here relies on the ranges being in ascending order: U+0700 ends the search at
    // 0x070F. A range added out of order could be missed.
    if (c < first) return false;
    if (c <= last) return true;
  }
  return false;
}

namespace {

// The characters of bytes 0x80 to 0x9F, where Windows-1252 differs from
// Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string fromWindows1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0xA0 up are their own code points; those from 0x80 to 0x9F go through the table.
    // Byte 0x80 becomes U+20AC, written E2 82 AC.
    const char32_t u = b < 0x80 ? b : b < 0xA0 ? kHighControls[b - 0x80] : b;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

bool isUtf8(std::string_view s) noexcept {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = utf8Length(s, i);
    // A length of 0 must end the loop, since adding it to `i` would never move on.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// UTF-16 with a byte order mark as UTF-8, or why it is not UTF-16.
Result<std::string> fromUtf16(std::string_view bytes) {
  // Reads the first byte unasked and takes anything but 0xFF as big-endian, hence the need for
  // startsUtf16 beforehand.
  const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<std::uint32_t>(little ? a | b << 8 : b | a << 8);
  };
  std::string text;
  std::size_t line = 1;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    std::uint32_t c = unit(i);
    // A high surrogate counts only with a low one right after it: D83D DE00 becomes 0x10000 +
    // (0x3D << 10) + 0x200, U+1F600. The extra step then skips the second unit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
        unit(i + 2) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return Failure{"not UTF-16 text: a lone surrogate", kFailed, line};
    }
    // Counted as the text is read, so a failure names the line it stands on, starting from 1.
    if (c == '\n') ++line;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | c >> 18);
      text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

bool startsUtf16(std::string_view content) noexcept {
  return content.size() >= 2 && ((static_cast<unsigned char>(content[0]) == 0xFF &&
                                  static_cast<unsigned char>(content[1]) == 0xFE) ||
                                 (static_cast<unsigned char>(content[0]) == 0xFE &&
                                  static_cast<unsigned char>(content[1]) == 0xFF));
}

}  // namespace vantorel::text
