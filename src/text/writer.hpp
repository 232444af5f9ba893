// Buffered output in the console's printing rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/streams.hpp"

namespace vantorel::text {

class Writer {
 public:
  explicit Writer(OutputSink& sink) : sink_(sink) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Literal text; a line break inside it does not flush.
  void text(std::string_view literal);
  // A number in %g notation with the given count of significant digits
  // (widened to double first); "nan" for any NaN, "inf" and "-inf".
  void number(float value, int significantDigits);
  // The shortest decimal that reads back as the same float; "nan" for any
  // NaN, "inf" and "-inf".
  void shortest(float value);
  // A whole number in plain decimal, "-" when negative.
  void whole(std::int64_t value);
  // `count` copies of one character (padding).
  void repeat(char c, std::size_t count);
  // One line break.  The output is flushed where someone would otherwise
  // wait for it: before a read waits for input, before the pause, and at
  // the end of the run.
  void endLine();
  // Hands everything buffered to the sink in one write.
  void flush();

  // The errno value of the first write that failed, or 0.  After a failure
  // nothing more is written.
  int error() const { return error_; }

 private:
  OutputSink& sink_;
  char buffer_[65536];
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace vantorel::text
