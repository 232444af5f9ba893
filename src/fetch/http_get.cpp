/*
 * Makes one GET with libcurl and turns each way it can end into an answer or a one-line failure.
 * httpGet checks the url, sets up a handle and runs it; meanwhile libcurl calls received for each
 * piece of body and progressed for the progress line. Both callbacks work on one Transfer, where
 * received also notes why it stopped the transfer, for httpGet to read afterwards.
 */
#include "fetch/http_get.hpp"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace vantorel::fetch {
namespace {

struct Transfer {
  std::string body;
  // Counted apart from `body`, which stays empty when the bytes go to a sink.
  std::size_t bytes = 0;
  bool tooLarge = false;
  int writeError = 0;
  const HttpOptions* options;
  // Starts at -1, which no count equals, so that "0 KiB" is shown too; still -1 after the
  // transfer, it means no line was written.
  curl_off_t shown = -1;
};

std::size_t received(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // A body of exactly mostBytes passes; the piece that would go beyond it is refused whole, before
  // any of it is kept.
  if (transfer->bytes + n > transfer->options->mostBytes) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->bytes += n;
  if (transfer->options->body == nullptr) {
    transfer->body.append(data, n);
  } else if (const int error = transfer->options->body->write({data, n}); error != 0) {
    transfer->writeError = error;
    return 0;
  }
  // Any count other than n would make libcurl abort the transfer.
  return n;
}

int progressed(void* user, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  const HttpOptions& options = *transfer->options;
  const curl_off_t kib = now >> 10;
  // libcurl calls this far more often than the figure changes, so a line is written once per new
  // KiB: 1536 and 2047 bytes both show as 1.
  if (options.progress == nullptr || kib == transfer->shown) return 0;
  transfer->shown = kib;
  char line[256];
  const int n = std::snprintf(line, sizeof line, "\r%s: %lld KiB", options.label.c_str(),
                              static_cast<long long>(kib));
  if (n > 0) {
    // snprintf returns the length the whole line would have had, so a long label is cut to the 255
    // characters that fit. A failed write is ignored: progress does not decide the transfer.
    options.progress->write({line, static_cast<std::size_t>(n) < sizeof line
                                       ? static_cast<std::size_t>(n)
                                       : sizeof line - 1});
  }
  return 0;
}

bool loopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

}  // namespace

text::Result<HttpAnswer> httpGet(const std::string& url, const HttpOptions& options) {
  const std::string host = hostOf(url);
  const bool secure = url.starts_with("https://");
  if (!secure && !(url.starts_with("http://") && loopback(host))) {
    return text::Failure{url +
                         ": only https is fetched (plain http only from the loopback "
                         "address)"};
  }
  // Global setup runs once per process, on the first url that passes the check above; if it fails,
  // later calls fail as well.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(ready ? curl_easy_init() : nullptr,
                                                                 curl_easy_cleanup);
  if (!curl) return text::Failure{host + ": libcurl could not start"};
  Transfer transfer{{}, 0, false, 0, &options};
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
  // The loopback address is this machine's own: no proxy stands between.
  if (!secure) curl_easy_setopt(c, CURLOPT_PROXY, "");
  // Holds for redirects from the loopback address too: a redirect to plain http fails, whatever
  // its host.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.c_str());
  // Bounds the whole transfer, connecting included; the 30 seconds below bound the connecting part
  // alone.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // Keeps libcurl from using signals for its timeouts, which could disturb the rest of the
  // process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, received);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, options.progress == nullptr ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressed);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode done = curl_easy_perform(c);
  // Wipes the progress line, so that whatever is written next starts on an empty one.
  if (options.progress != nullptr && transfer.shown >= 0) options.progress->write("\r\x1b[K");
  // The callback's own reasons come before libcurl's code: when received returns 0, libcurl
  // reports just a general write error, which would hide the cause.
  if (transfer.tooLarge) {
    return text::Failure{host + ": the answer is longer than the " +
                         std::to_string(options.mostBytes) + " bytes it can need"};
  }
  if (transfer.writeError != 0) {
    return text::Failure{host + ": the answer could not be kept: " +
                         std::generic_category().message(transfer.writeError)};
  }
  if (done != CURLE_OK) {
    // The buffer was zeroed, so an empty one means libcurl left no detail and the code's general
    // text serves.
    return text::Failure{host + ": " + (error[0] != '\0' ? error : curl_easy_strerror(done))};
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  const char* type = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
  // `type` points into memory the handle owns and is null without a Content-Type; it is copied
  // here, before the handle is freed.
  return HttpAnswer{status, std::move(transfer.body), type != nullptr ? type : ""};
}

}  // namespace vantorel::fetch
