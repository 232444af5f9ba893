#include "text/writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vantorel::text {

void Writer::text(std::string_view literal) {
  while (!literal.empty()) {
    if (used_ == sizeof buffer_) flush();
    if (error_ != 0) return;
    const std::size_t n = std::min(literal.size(), sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, literal.data(), n);
    used_ += n;
    literal.remove_prefix(n);
  }
}

void Writer::number(float value, int significantDigits) {
  if (std::isnan(value)) return text("nan");
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::general, significantDigits);
  text({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void Writer::shortest(float value) {
  if (std::isnan(value)) return text("nan");
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void Writer::fixed(float value, int decimals) {
  if (std::isnan(value)) return text("nan");
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, decimals);
  text({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void Writer::repeat(char c, std::size_t count) {
  for (; count != 0; --count) text({&c, 1});
}

void Writer::whole(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void Writer::endLine() { text("\n"); }

void Writer::flush() {
  if (used_ == 0 || error_ != 0) return;
  error_ = sink_.write({buffer_, used_});
  used_ = 0;
}

}  // namespace vantorel::text
