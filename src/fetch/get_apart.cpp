/*
 * Carries a GET to a child process and its outcome back, both as words of text. httpGetApart waits
 * its turn, sends what requestText packs, and unpacks the child's output with answerOf; requestOf
 * and answerText are the opposite halves, for the fetcher's end. Each pair agrees by word order
 * alone, so a field added or moved in one half must change in the other too.
 */
#include "fetch/get_apart.hpp"

#include <chrono>
#include <thread>

#include "platform/isolated.hpp"
#include "text/wire.hpp"

namespace vantorel::fetch {

std::string hostOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  std::size_t end = url.find_first_of("/?#", start);
  if (end == std::string::npos) end = url.size();
  std::string host = url.substr(start, end - start);
  // User information goes before the port does, since it may hold a colon itself:
  // "user:pw@host:8080" becomes "host:8080", then "host".
  if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  // An IPv6 address has colons of its own, so a bracketed host is cut after its bracket instead:
  // "[::1]:8080" gives "[::1]", brackets kept, a form loopback() in http_get.cpp accepts.
  if (!host.starts_with('[')) {
    if (const std::size_t colon = host.rfind(':'); colon != std::string::npos) host.resize(colon);
  } else if (const std::size_t close = host.find(']'); close != std::string::npos) {
    host.resize(close + 1);
  }
  return host;
}

std::string requestText(const GetRequest& request) {
  text::WireWriter out;
  out.name(request.url).name(request.userAgent).name(request.label);
  out.whole(request.timeoutSeconds).whole(static_cast<std::int64_t>(request.mostBytes));
  out.whole(request.progress ? 1 : 0).name(request.bodyPath);
  return out.take();
}

std::optional<GetRequest> requestOf(std::string_view text) {
  text::WireReader in(text);
  GetRequest request;
  request.url = std::string(in.name());
  request.userAgent = std::string(in.name());
  request.label = std::string(in.name());
  request.timeoutSeconds = static_cast<long>(in.whole());
  const std::int64_t most = in.whole();
  // A negative count would wrap to a huge size_t and lift the limit, so it becomes 0, which admits
  // no body byte.
  request.mostBytes = most > 0 ? static_cast<std::size_t>(most) : 0;
  request.progress = in.whole() == 1;
  request.bodyPath = std::string(in.name());
  if (!in.done()) return std::nullopt;
  return request;
}

std::string answerText(const text::Result<GetAnswer>& answer) {
  text::WireWriter out;
  if (!answer) return out.whole(0).name(answer.error().message).take();
  return out.whole(1).whole(answer->status).name(answer->type).name(answer->head).take();
}

// The outer optional is empty when the text cannot be read; a failure the fetcher reported itself
// is a readable answer and comes back inside the Result.
std::optional<text::Result<GetAnswer>> answerOf(std::string_view text) {
  text::WireReader in(text);
  if (in.whole() == 0) {
    const std::string why(in.name());
    if (!in.done()) return std::nullopt;
    return text::Result<GetAnswer>(text::Failure{why});
  }
  GetAnswer answer;
  answer.status = static_cast<long>(in.whole());
  answer.type = std::string(in.name());
  answer.head = std::string(in.name());
  if (!in.done()) return std::nullopt;
  return text::Result<GetAnswer>(std::move(answer));
}

namespace {

// At most 120 requests a minute, whoever in the run makes them: one every
// half second.
constexpr auto kBetweenRequests = std::chrono::milliseconds(500);

// Waits until kBetweenRequests has passed since the run's last request.
void waitYourTurn() {
  static std::optional<std::chrono::steady_clock::time_point> last;
  const auto now = std::chrono::steady_clock::now();
  // The first request goes at once; one coming 200 ms after the last sleeps the remaining 300 ms.
  if (last && now - *last < kBetweenRequests)
    std::this_thread::sleep_for(kBetweenRequests - (now - *last));
  // The clock is read again because the sleep has made `now` stale.
  last = std::chrono::steady_clock::now();
}

}  // namespace

text::Result<GetAnswer> httpGetApart(const std::string& fetcher, const GetRequest& request) {
  waitYourTurn();
  // The transfer's own time, and the time to start and end around it.
  const auto wall = static_cast<unsigned>(request.timeoutSeconds > 0 ? request.timeoutSeconds : 0);
  // The child's bounds leave room beyond the transfer's timeout, so that libcurl's own timeout can
  // come first and be reported in words: 120 seconds give 150 and 180.
  const platform::IsolatedResult run = platform::runProgramIsolated(
      fetcher, {"vantorel-legs-fetch"}, requestText(request),
      {std::size_t{1} << 30, wall + 30, wall + 60},
      request.progress ? platform::ChildErrors::shown : platform::ChildErrors::dropped);
  if (!run.output) {
    return text::Failure{hostOf(request.url) + ": the fetch failed: " + run.failure};
  }
  auto answer = answerOf(*run.output);
  if (!answer) return text::Failure{hostOf(request.url) + ": the fetcher answered nonsense"};
  return *std::move(answer);
}

}  // namespace vantorel::fetch
