/*
 * Copies bytes held in memory out to a reader, and drains any source chunk by chunk until it ends,
 * fails or passes a limit.
 */
#include "text/streams.hpp"

#include <algorithm>
#include <cstring>

namespace vantorel::text {

ReadResult MemoryInput::read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min(capacity, rest_.size());
  // An empty view may have a null data(), which memcpy must not be given.
  if (n != 0) std::memcpy(buffer, rest_.data(), n);
  rest_.remove_prefix(n);
  return {n, 0};
}

WholeInput readWhole(InputSource& source, std::size_t maxBytes) {
  WholeInput whole;
  char chunk[65536];
  for (;;) {
    const ReadResult got = source.read(chunk, sizeof chunk);
    if (got.error != 0) {
      whole.error = got.error;
      return whole;
    }
    if (got.count == 0) return whole;
    // The chunk that would cross the limit is dropped whole; exactly maxBytes still passes.
    if (whole.bytes.size() + got.count > maxBytes) {
      whole.tooLarge = true;
      return whole;
    }
    whole.bytes.append(chunk, got.count);
  }
}

}  // namespace vantorel::text
