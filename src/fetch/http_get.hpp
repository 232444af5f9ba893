// One HTTP GET, whole, with libcurl: the only way the programs reach the
// network, made in vantorel-legs-fetch alone (get_apart.hpp).  TLS is verified; plain http is taken
// only from the loopback address, where the tests' own server answers, and never through a proxy.
#pragma once

#include <string>

#include "fetch/get_apart.hpp"
#include "text/diagnostics.hpp"
#include "text/streams.hpp"

namespace vantorel::fetch {

struct HttpAnswer {
  long status;       // the HTTP status: 200, 404, ...
  std::string body;  // as received; empty when it went to HttpOptions::body
  std::string type;  // its Content-Type, as the server says it
};

// How a GET is made: the User-Agent it names itself by, where a line of
// progress goes while it runs (none when null), labelled `label`, and
// where the body goes as it arrives (memory when null), `mostBytes` of it
// at most.
struct HttpOptions {
  std::string userAgent;
  text::OutputSink* progress = nullptr;
  std::string label = {};
  long timeoutSeconds = 120;
  text::OutputSink* body = nullptr;
  std::size_t mostBytes = std::size_t{1} << 30;
};

// The answer to a GET of `url`, whatever its status; or one line saying
// why there is none (no network, the host unknown, TLS refused, the time
// out, a body longer than mostBytes, a body that could not be written),
// naming the host.  A url that is not https, or http on the loopback
// address, is refused before anything is sent.
text::Result<HttpAnswer> httpGet(const std::string& url, const HttpOptions& options);

}  // namespace vantorel::fetch
