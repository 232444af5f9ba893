#include "text/utf8.hpp"

namespace vantorel::text {

std::size_t utf8Length(std::string_view s, std::size_t i) noexcept {
  const auto at = [&](std::size_t k) {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
  };
  const auto continues = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  const unsigned b = at(0);
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF && continues(1)) return 2;
  if (b >= 0xE0 && b <= 0xEF && continues(1) && continues(2) && !(b == 0xE0 && at(1) < 0xA0) &&
      !(b == 0xED && at(1) > 0x9F)) {
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4 && continues(1) && continues(2) && continues(3) &&
      !(b == 0xF0 && at(1) < 0x90) && !(b == 0xF4 && at(1) > 0x8F)) {
    return 4;
  }
  return 0;
}

bool isUtf8(std::string_view s) noexcept {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace vantorel::text
