// HttpWorker: the one thread that runs every HTTP transfer of an HttpClient,
// all on one libcurl multi handle. Jobs go in from the main thread; results
// come out through TakeCompleted. Destroying it aborts what is in flight.
//
//   platform::HttpWorker worker(platform::HttpClient::kDefaultMaxBodyBytes);
//   worker.Submit({.id = 1, .url = "http://127.0.0.1:8080/time", .timeoutMilliseconds = 2000});
//   for (platform::HttpWorker::Completion& done : worker.TakeCompleted()) Deliver(done.id, done.result);
#pragma once

#include "platform/net/HttpResult.h"

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class HttpWorker {
 public:
  struct Job {
    std::uint64_t id = 0;
    std::string url;
    long timeoutMilliseconds = 0;
  };
  struct Completion {
    std::uint64_t id = 0;
    HttpResult result;
  };

  explicit HttpWorker(std::size_t maxBodyBytes);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(Job job);
  std::vector<Completion> TakeCompleted();

 private:
  void Run();
  void Complete(std::uint64_t id, HttpResult result);

  const std::size_t maxBodyBytes_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;  // guards the three below
  std::vector<Job> incoming_;
  std::vector<Completion> completed_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace platform
