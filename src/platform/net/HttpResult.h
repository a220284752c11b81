// HttpResult: what one HTTP request answered. Filled in on the main thread when
// the client delivers it (HttpClient::Poll), so it is safe to read there.
//
//   if (result.isNetworkError || result.isHttpError || !result.error.empty()) useDeviceClock();
//   else ParseMilliseconds(result.body);
#pragma once

#include <string>

namespace platform {

struct HttpResult {
  bool done = false;            // true once delivered; the fields below are final then
  long statusCode = 0;          // 0 when no HTTP answer arrived
  std::string body;             // the answer's bytes as text; empty on failure other than an HTTP error
  std::string error;            // empty when the request succeeded
  bool isNetworkError = false;  // no answer: could not resolve, connect, time-out, broken transfer
  bool isHttpError = false;     // the server answered with status 400 or above

  bool Succeeded() const { return done && error.empty(); }
};

}  // namespace platform
