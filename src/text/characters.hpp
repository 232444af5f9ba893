// The characters the readers tell apart, the same in every locale.
#pragma once

#include <string>
#include <string_view>

namespace vantorel::text {

constexpr bool isDigit(int c) noexcept { return c >= '0' && c <= '9'; }

// A blank inside a line: a space or a tab.
constexpr bool isBlank(int c) noexcept { return c == ' ' || c == '\t'; }

// White space: a blank, a line feed, a vertical tab, a form feed or a
// carriage return.
constexpr bool isWhiteSpace(int c) noexcept {
  return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An ASCII letter in upper case; any other byte as it is.
constexpr char upperCase(char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upperCase(c);
  return out;
}
// An ASCII letter in lower case; any other byte as it is.
constexpr char lowerCase(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerCase(c);
  return out;
}

// The text without the characters `strip` takes at either end.
template <typename Strip>
constexpr std::string_view trimmedBy(std::string_view s, Strip strip) noexcept {
  while (!s.empty() && strip(s.front())) s.remove_prefix(1);
  while (!s.empty() && strip(s.back())) s.remove_suffix(1);
  return s;
}

// The text without blanks (space, tab) at either end: a cell's value.
constexpr std::string_view trimmedBlanks(std::string_view s) noexcept {
  return trimmedBy(s, [](char c) { return isBlank(c); });
}

// The text without white space at either end.
constexpr std::string_view trimmed(std::string_view s) noexcept {
  return trimmedBy(s, [](char c) { return isWhiteSpace(c); });
}

}  // namespace vantorel::text
