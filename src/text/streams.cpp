#include "text/streams.hpp"

#include <algorithm>
#include <cstring>

namespace vantorel::text {

ReadResult MemoryInput::read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min(capacity, rest_.size());
  if (n != 0) std::memcpy(buffer, rest_.data(), n);
  rest_.remove_prefix(n);
  return {n, 0};
}

}  // namespace vantorel::text
