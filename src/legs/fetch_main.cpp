// vantorel-legs-fetch: vantorel-legs' one door to the network, with
// libcurl, run as a child under bounds so that libcurl and the TLS
// libraries under it are loaded only by the runs that fetch.  It reads the
// request on standard input (fetch/get_apart.hpp), writes the body over
// the file the request names, shows its progress on standard error where
// asked, and writes the answer on standard output as
// platform::answerAndLeave frames it.

#include <cerrno>
#include <string>

#include "fetch/get_apart.hpp"
#include "fetch/http_get.hpp"
#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
#include "platform/program.hpp"

namespace {

// The body as it arrives, into its file, with its first bytes kept.
class BodySink final : public vantorel::text::OutputSink {
 public:
  explicit BodySink(int fd) : file_(fd) {}
  int write(std::string_view bytes) override {
    if (head_.size() < 16) head_.append(bytes.substr(0, 16 - head_.size()));
    return file_.write(bytes);
  }
  const std::string& head() const { return head_; }

 private:
  vantorel::platform::FdOutput file_;
  std::string head_;
};

}  // namespace

int main(int argc, char*[]) {
  using namespace vantorel;
  if (argc != 1) platform::leave(2);
  platform::FdInput input(platform::kStandardInput);
  const auto request = fetch::requestOf(text::readWhole(input, std::string::npos).bytes);
  if (!request) {
    platform::answerAndLeave(fetch::answerText(text::Failure{"the request cannot be read"}));
  }
  const int fd = platform::openToOverwrite(request->bodyPath);
  if (fd < 0) {
    platform::answerAndLeave(
        fetch::answerText(text::Failure{text::outputFailure(request->bodyPath, errno)}));
  }
  BodySink body(fd);
  platform::FdOutput errors(platform::kStandardError);
  const auto got = fetch::httpGet(
      request->url, {request->userAgent, request->progress ? &errors : nullptr, request->label,
                     request->timeoutSeconds, &body, request->mostBytes});
  if (!got) platform::answerAndLeave(fetch::answerText(got.error()));
  platform::answerAndLeave(
      fetch::answerText(fetch::GetAnswer{got->status, got->type, body.head()}));
}
