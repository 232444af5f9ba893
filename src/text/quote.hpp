// Quoting of outside text in diagnostics.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorel::text {

// The most bytes of outside text a diagnostic quotes.
inline constexpr std::size_t kQuotedBytes = 32;

// `text` between double quotes, cut to its first kQuotedBytes bytes, with
// each byte outside printable ASCII written as \xHH, so that a diagnostic
// is one line of plain text whatever the input held.
std::string quoted(std::string_view text);

// Each value's text, separated by ", ": "850 hPa, 700 hPa".
template <typename Values, typename Text>
std::string joined(const Values& values, Text text) {
  std::string list;
  for (const auto& v : values) list.append(list.empty() ? "" : ", ").append(text(v));
  return list;
}

// `text` whole, with each control byte (below 0x20, and 0x7F) written as
// \xHH, so that it stays on one line.
std::string oneLine(std::string_view text);

}  // namespace vantorel::text
