// An HTTP GET made by vantorel-legs' fetcher (vantorel-legs-fetch), the
// one program that links libcurl, in a child process the caller keeps a
// deadline on: what is asked of it and what it answers, as the text that
// goes between them (text/wire.hpp's words).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/result.hpp"

namespace vantorel::fetch {

// The host `url` names ("nomads.ncep.noaa.gov"), for messages.
std::string hostOf(const std::string& url);

// A GET of `url`, its body written over the file at `bodyPath` (which is
// there already), `mostBytes` of it at most; naming itself `userAgent`,
// and, with `progress`, showing a line of progress labelled `label` on
// standard error while it runs.
struct GetRequest {
  std::string url, userAgent, label;
  long timeoutSeconds = 120;
  std::size_t mostBytes = std::size_t{1} << 30;
  bool progress = false;
  std::string bodyPath;
};

// The HTTP status (200, 404, ...), the Content-Type as the server says it,
// and the body's first bytes (up to 16).
struct GetAnswer {
  long status;
  std::string type, head;
};

std::string requestText(const GetRequest& request);
std::optional<GetRequest> requestOf(std::string_view text);
// An answer, or the one line saying why there is none.
std::string answerText(const text::Result<GetAnswer>& answer);
std::optional<text::Result<GetAnswer>> answerOf(std::string_view text);

// The answer to `request` made by the program `fetcher` in a child under
// bounds, whatever its status; or one line saying why there is none (as
// httpGet says it, or how the child ended).  Politely: half a second at
// least after the run's request before.
text::Result<GetAnswer> httpGetApart(const std::string& fetcher, const GetRequest& request);

}  // namespace vantorel::fetch
