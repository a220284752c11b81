// HttpClient: HTTP GET with a time-out. Requests run on one worker thread; the
// answers come back on the main thread, inside Poll, which the engine calls
// once per frame. Callbacks never run anywhere else, not even for a request
// refused at once (a URL that is not http or https, a bad time-out).
//
//   platform::HttpClient http;
//   http.Get(timeUrl, 2.0, [](const platform::HttpResult& result) {
//     if (result.Succeeded()) ApplyServerTime(result.body);
//   });
//   ...each frame:
//   http.Poll();
//
// Get also answers a handle for routines that would rather wait on it. The body
// is capped (kDefaultMaxBodyBytes unless the client is made with another cap);
// a larger answer fails with an error text. Redirects are followed to http and
// https only. Destroying the client aborts what is in flight: pending
// callbacks are dropped, and their handles turn done with a "cancelled" error.
#pragma once

#include "platform/net/HttpRequestHandle.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpWorker.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 1 << 20;
  using Callback = std::function<void(const HttpResult&)>;

  // `curlLibrary`: the file name of libcurl, loaded at the first request that goes out (a test names
  // one that is missing); without it every request fails with an error that says so.
  explicit HttpClient(std::size_t maxBodyBytes = kDefaultMaxBodyBytes,
                      std::string curlLibrary = CurlLibrary::kDefaultName);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // `timeoutSeconds` bounds the whole request, connecting included; it must be positive.
  HttpRequestHandle Get(std::string_view url, double timeoutSeconds, Callback callback = {});
  // Delivers every finished request: fills its handle, then runs its callback.
  void Poll();
  // While offline every new request fails at the next Poll with a network error.
  void SetOffline(bool offline) { offline_ = offline; }
  bool IsOffline() const { return offline_; }
  // Requests whose answer has not been delivered yet.
  int PendingCount() const { return static_cast<int>(outstanding_.size()); }

 private:
  struct Outstanding {
    std::shared_ptr<HttpResult> state;
    Callback callback;
  };

  void Refuse(std::uint64_t id, std::string error);
  void Deliver(HttpWorker::Completion completion);

  std::unordered_map<std::uint64_t, Outstanding> outstanding_;
  std::vector<HttpWorker::Completion> refused_;  // delivered at the next Poll, like the others
  std::uint64_t nextId_ = 1;
  bool offline_ = false;
  std::unique_ptr<HttpWorker> worker_;
};

}  // namespace platform
