// The console's reading rules: numbers, whole numbers, 1/0 answers and
// separators taken from an input source, and the record of the first read
// that failed.
//
// Every read first skips white space (blank, tab, line feed, vertical tab,
// form feed, carriage return).  Whenever a read is about to wait for input,
// the output is flushed first, so that the prompt shows while it waits; an
// answer already in hand is taken without a flush, so a piped dialogue
// writes its output in one piece at the end.  An answer is one word: it ends at white space or at
// the end of the input, and an answer with anything else glued to it
// ("1.2.3", "100kt", "12,5") is rejected whole at its own question.  The
// white space after an answer is left for the next read, so several answers
// may share a line.  A read that fails, or finds the input at its end, turns
// every later read into one that takes nothing, waits for nothing and
// changes nothing; nothing clears that state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/buffered_input.hpp"
#include "text/streams.hpp"
#include "text/writer.hpp"

namespace vantorel::console {

struct ReadFailure {
  enum class Kind {
    rejected,   // text that is not an acceptable answer
    ended,      // the input ended before the answer
    readError,  // the input could not be read
  };
  Kind kind;
  std::string_view question;  // the question's name, as "Cruising Speed"
  std::string text;           // rejected: its first bytes, up to a blank, at most 32
  int error = 0;              // readError: the errno value
};

// The one-line diagnostic for a failure, without the program name or a line
// break: '"abc" is not a valid answer to "Cruising Speed"'.  Bytes outside
// printable ASCII in the quoted text are written as \xHH.
std::string describe(const ReadFailure& failure);

class Reader {
 public:
  // Reads from `source`; flushes `out` before each wait for input, and
  // reads nothing once `out` has failed.
  Reader(text::InputSource& source, text::Writer& out) : input_(source), out_(out) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // What may directly follow a whole number.
  enum class Follow {
    blank,      // white space or the end of the input, as for every answer
    separator,  // anything: the departure hours, before their separator
  };

  // A decimal number ("+7", "7.", ".5e1", "-3e-1", "1e" all read), rounded
  // to the nearest double and then to float; beyond float range it is an
  // infinity, below it zero.  Fails beyond the double range, when no number
  // starts here, or when the number does not end the answer.  Empty when it
  // failed or took nothing.
  std::optional<float> readNumber(std::string_view question);
  // An optional sign and decimal digits, within -2147483648..2147483647.
  std::optional<std::int32_t> readWhole(std::string_view question, Follow follow = Follow::blank);
  // A whole number that is 0 (no) or 1 (yes); any other value fails.  The
  // input ending here is not counted as a failure of the run.
  std::optional<bool> readAnswer(std::string_view question);
  // The separator between the departure hours and minutes.  When white
  // space follows the hours and a digit or a sign comes next, that white
  // space was the separator ("14 30") and nothing more is taken; otherwise
  // it takes one character, whatever it is, after the white space ("14:30",
  // "14 :30").
  bool skipSeparator(std::string_view question);

  // The first read that failed in a way the run must report, if any.
  const std::optional<ReadFailure>& failure() const { return failure_; }

 private:
  // Steps every read starts with; true when a non-blank character waits.
  bool begin(std::string_view question, bool endIsFailure);
  int peek();
  void take();
  // True when the answer read so far ends here: white space or the end.
  bool answerEnds();
  // An optional sign and digits, saturated beyond 32 bits; empty without a digit.
  std::optional<std::int64_t> scanWhole();
  void reject(std::string_view question);
  void recordEnd(std::string_view question, bool endIsFailure);

  text::BufferedInput input_;
  text::Writer& out_;
  bool failed_ = false;
  bool skippedBlank_ = false;  // the last begin() skipped white space
  std::optional<ReadFailure> failure_;
  std::string token_;  // the first bytes of the current answer
};

}  // namespace vantorel::console
