// HttpRequestHandle: a view of one request's result, shared with the client.
// It turns done on the main thread, inside HttpClient::Poll, so a routine can
// wait on it with a predicate:
//
//   platform::HttpRequestHandle request = http.Get(url, 2.0);
//   co_await platform::WaitUntil([&] { return request.IsDone(); });
//   if (request.Result().Succeeded()) Use(request.Result().body);
#pragma once

#include "platform/net/HttpResult.h"

#include <memory>
#include <utility>

namespace platform {

class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;  // refers to no request; never done
  explicit HttpRequestHandle(std::shared_ptr<const HttpResult> state) : state_(std::move(state)) {}

  bool IsDone() const { return state_ && state_->done; }
  // The result so far: an empty, not-done result until delivery.
  const HttpResult& Result() const;
  const std::shared_ptr<const HttpResult>& State() const { return state_; }

 private:
  std::shared_ptr<const HttpResult> state_;
};

}  // namespace platform
