// Buffered output, with the number formats the programs print: the
// dialogue's %g rules, the shortest decimals of the tables, whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/streams.hpp"

namespace vantorel::text {

class Writer {
 public:
  explicit Writer(OutputSink& sink) : sink_(sink) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Literal text; a line break inside it does not flush.
  void text(std::string_view literal) {
    if (literal.empty()) return;  // its data() may be null
    if (literal.size() <= sizeof buffer_ - used_) {
      std::memcpy(buffer_ + used_, literal.data(), literal.size());
      used_ += literal.size();
    } else {
      textInPieces(literal);
    }
  }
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
  // Text that does not fit in what is left of the buffer.
  void textInPieces(std::string_view literal);

  OutputSink& sink_;
  char buffer_[65536];
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace vantorel::text
