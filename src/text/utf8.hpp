// Well-formed UTF-8, as RFC 3629 defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/result.hpp"

namespace vantorel::text {

// U+FEFF in UTF-8, which some programs write before a file's text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// `s` without the byte order mark it may begin with.
constexpr std::string_view withoutByteOrderMark(std::string_view s) noexcept {
  return s.starts_with(kByteOrderMark) ? s.substr(kByteOrderMark.size()) : s;
}

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at
// s[i], or 0 when the bytes there are not one.  i < s.size().
std::size_t utf8Length(std::string_view s, std::size_t i) noexcept;

// The code point of the well-formed sequence of `length` bytes (from
// utf8Length) that starts at s[i].
char32_t codePointAt(std::string_view s, std::size_t i, std::size_t length) noexcept;

// True for Unicode's format characters (general category Cf, Unicode
// 15.0): invisible controls of layout such as U+202E RIGHT-TO-LEFT
// OVERRIDE, which reorder the text after them, U+200B ZERO WIDTH SPACE,
// U+FEFF and U+00AD SOFT HYPHEN.
bool isFormatCharacter(char32_t c) noexcept;

// True when the whole of `s` is well-formed UTF-8.
bool isUtf8(std::string_view s) noexcept;

// `s` read as Windows-1252 (the code page of Western European spreadsheets)
// and written as UTF-8; the five bytes the code page leaves undefined are
// the C1 controls of the same number, as the WHATWG decoder has it.
std::string fromWindows1252(std::string_view s);

// Whether `bytes` begin with UTF-16's byte order mark, either way round.
bool startsUtf16(std::string_view bytes) noexcept;

// UTF-16 that begins with its byte order mark, as UTF-8; or why it is not
// UTF-16 (a lone surrogate, at its line).
Result<std::string> fromUtf16(std::string_view bytes);

}  // namespace vantorel::text
