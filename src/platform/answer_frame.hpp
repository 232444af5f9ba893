// How a child run apart hands its answer to the parent: the answer's
// length in decimal digits and a line end, then the answer.  The parent
// knows from it when the answer is whole, and takes it then, whatever the
// child does afterwards.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::platform {

// Writes `answer` framed to `fd`: its header line, then the answer; 0 or
// the errno value of a failed write.
int writeFramed(int fd, std::string_view answer);

// An answer read as it arrives, in pieces of any size: whole once its
// header's length of bytes has come (what comes after is not read), or
// refused as soon as it cannot be an answer (a header that is not one, a
// length over `longest`).
class FrameReader {
 public:
  explicit FrameReader(std::size_t longest) : longest_(longest) {}

  // Takes the next bytes of the child's output.
  void take(std::string_view bytes);
  bool whole() const { return length_ && body_.size() == *length_; }
  // Why the output is no answer, once that is known.
  const std::optional<std::string>& refusal() const { return refusal_; }
  // The answer, once whole.
  std::string answer() && { return std::move(body_); }

 private:
  std::size_t longest_;
  std::string header_;
  std::optional<std::size_t> length_;
  std::string body_;
  std::optional<std::string> refusal_;
};

// Ends the child: writes `answer` framed on standard output and ends the
// process at once, with status 0, or 1 when the answer could not be
// written.  No exit handler runs: nothing a library started (a thread it
// would wait for) holds the child once its answer is out.
[[noreturn]] void answerAndLeave(std::string_view answer);

}  // namespace vantorel::platform
