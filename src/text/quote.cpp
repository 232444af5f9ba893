/*
 * Copies outside text byte by byte, writing those a predicate picks as \xHH.
 */
#include "text/quote.hpp"

namespace vantorel::text {

namespace {

// `text` with the bytes `escape` picks written as \xHH.
template <typename Escape>
void appendEscaped(std::string& out, std::string_view text, Escape escape) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!escape(byte)) {
      out += c;
    } else {
      out += "\\x";
      // 0x1B gives "1" and "B"; the unsigned byte keeps both indices within 0 to 15.
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
  }
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  // The cut counts input bytes, so 32 escaped ones become 128 characters.
  appendEscaped(out, text.substr(0, kQuotedBytes),
                [](unsigned char byte) { return byte < 0x20 || byte >= 0x7F; });
  out += '"';
  return out;
}

std::string oneLine(std::string_view text) {
  std::string out;
  // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
  appendEscaped(out, text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
  return out;
}

}  // namespace vantorel::text
