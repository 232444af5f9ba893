/*
 * Replaces the used-up block behind peek() with the next one.
 */
#include "text/buffered_input.hpp"

namespace vantorel::text {

int BufferedInput::refill() {
  if (ended_) return -1;
  const ReadResult got = source_.read(buffer_, sizeof buffer_);
  if (got.count == 0) {
    // Latched, so that a source that ended or failed is not read again.
    ended_ = true;
    readError_ = got.error;
    return -1;
  }
  next_ = 0;
  end_ = got.count;
  return static_cast<unsigned char>(buffer_[next_]);
}

}  // namespace vantorel::text
