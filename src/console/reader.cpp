/*
 * Takes answers off the input one character at a time, looking with peek() before it consumes with
 * take(). A read starts with begin(), which skips blanks and empties token_, and a bad answer goes
 * to reject(), which completes token_ for the message. Two members outlive a single read: failed_
 * stops all later reads, while failure_ keeps the first failure worth reporting. An output error
 * sets failed_ alone, since the writer holds that error itself.
 */
#include "console/reader.hpp"

#include <system_error>

#include "nav/precision.hpp"
#include "text/characters.hpp"
#include "text/decimal.hpp"
#include "text/quote.hpp"

namespace vantorel::console {
namespace {

bool isBlank(int c) noexcept { return text::isWhiteSpace(c); }

}  // namespace

std::string describe(const ReadFailure& failure) {
  std::string line;
  switch (failure.kind) {
    case ReadFailure::Kind::rejected:
      line = text::quoted(failure.text);
      line += " is not a valid answer to \"";
      line += failure.question;
      line += '"';
      break;
    case ReadFailure::Kind::ended:
      line = "input ended before \"";
      line += failure.question;
      line += "\" was answered";
      break;
    case ReadFailure::Kind::readError:
      line = "cannot read standard input before \"";
      line += failure.question;
      line += "\" was answered: ";
      line += std::generic_category().message(failure.error);
      break;
  }
  return line;
}

int Reader::peek() {
  if (!input_.buffered()) {
    if (input_.ended() || failed_) return -1;
    // About to wait for input: show what has been written first, and read
    // nothing once it cannot be shown.
    out_.flush();
    if (out_.error() != 0) {
      failed_ = true;
      return -1;
    }
  }
  return input_.peek();
}

// Consumes a character even when token_ is full, so a long answer is still read to its end while
// only its first bytes are kept for the message.
void Reader::take() {
  const char c = input_.take();
  if (token_.size() < text::kQuotedBytes) token_ += c;
}

// Keeps an earlier failure if there is one. A read error is recorded even when endIsFailure is
// false, so an optional question excuses a plain end of input but not a broken one.
void Reader::recordEnd(std::string_view question, bool endIsFailure) {
  if (failure_) return;
  if (input_.readError() != 0) {
    failure_ = ReadFailure{ReadFailure::Kind::readError, question, {}, input_.readError()};
  } else if (endIsFailure) {
    failure_ = ReadFailure{ReadFailure::Kind::ended, question, {}};
  }
}

bool Reader::begin(std::string_view question, bool endIsFailure) {
  // Checked here as well as in peek(), which looks at the output only when no input is buffered;
  // otherwise answers already in hand would still be taken after a write error.
  if (out_.error() != 0) failed_ = true;
  if (failed_ || input_.ended()) {
    if (!failed_) recordEnd(question, endIsFailure);
    return false;
  }
  int c = peek();
  skippedBlank_ = false;
  while (isBlank(c)) {
    // Goes to input_ directly, because take() would put the blanks into token_.
    input_.take();
    skippedBlank_ = true;
    c = peek();
  }
  if (c < 0) {
    if (!failed_) recordEnd(question, endIsFailure);
    return false;
  }
  token_.clear();
  return true;
}

bool Reader::answerEnds() {
  const int c = peek();
  return c < 0 || isBlank(c);
}

// Adds the rest of the word to what was already taken, so that "12x" is quoted whole although
// scanWhole() stopped after "12". Past the size limit the remainder stays unread, which does no
// harm because failed_ keeps later reads from seeing it.
void Reader::reject(std::string_view question) {
  for (int c = peek(); token_.size() < text::kQuotedBytes && c >= 0 && !isBlank(c); c = peek())
    take();
  failed_ = true;
  if (!failure_) failure_ = ReadFailure{ReadFailure::Kind::rejected, question, token_};
}

std::optional<float> Reader::readNumber(std::string_view question) {
  if (!begin(question, true)) return std::nullopt;
  text::DecimalScanner scanner;
  for (int c = peek(); c >= 0 && scanner.offer(static_cast<char>(c)); c = peek()) take();
  const text::DecimalScanner::Result number = scanner.result();
  if (number.status != text::DecimalScanner::Status::number || !answerEnds()) {
    reject(question);
    return std::nullopt;
  }
  return nav::toFloat(number.value);
}

std::optional<std::int64_t> Reader::scanWhole() {
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;  // saturates here
  bool negative = false;
  bool digits = false;
  std::int64_t magnitude = 0;
  int c = peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    take();
    c = peek();
  }
  for (; c >= '0' && c <= '9'; c = peek()) {
    digits = true;
    // The test comes before the multiplication, so the largest result is 4294967295 * 10 + 9 =
    // 42949672959, far inside 64 bits. Further digits are consumed but no longer counted, and the
    // value stays beyond the 32-bit range.
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
    take();
  }
  if (!digits) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> Reader::readWhole(std::string_view question, Follow follow) {
  if (!begin(question, true)) return std::nullopt;
  const std::optional<std::int64_t> value = scanWhole();
  // The range is tested on the signed 64-bit value, so -2147483648 passes although its magnitude
  // does not fit in 32 bits.
  if (!value || *value < INT32_MIN || *value > INT32_MAX ||
      (follow == Follow::blank && !answerEnds())) {
    reject(question);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

std::optional<bool> Reader::readAnswer(std::string_view question) {
  if (!begin(question, false)) return std::nullopt;
  const std::optional<std::int64_t> value = scanWhole();
  // The value is compared, not the spelling: "+1" and "01" mean yes, "-0" means no, and "2" is
  // rejected.
  if (!value || (*value != 0 && *value != 1) || !answerEnds()) {
    reject(question);
    return std::nullopt;
  }
  return *value == 1;
}

bool Reader::skipSeparator(std::string_view question) {
  if (!begin(question, true)) return false;
  const int c = peek();
  const bool minutesFollow = (c >= '0' && c <= '9') || c == '+' || c == '-';
  // In "14:30" no blank was skipped, so the colon is taken; in "14 30" the 3 must stay for the
  // minutes. In "14-30" the minus is the separator, because without a blank before it a sign does
  // not count as the start of the minutes.
  if (!(skippedBlank_ && minutesFollow)) take();
  return true;
}

}  // namespace vantorel::console
