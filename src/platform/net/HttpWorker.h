// HttpWorker: the one thread that runs every HTTP transfer of an HttpClient,
// all on one libcurl multi handle. Jobs go in from the main thread; results
// come out through TakeCompleted. Destroying it aborts what is in flight.
// The thread starts with the first job and loads libcurl there (see
// CurlLibrary.h); without it every job completes with an error that says so.
// In the browser build the page's fetch runs the transfers instead, on the
// page's one thread (HttpWorkerFetch.cpp), and the same interface answers.
//
//   platform::HttpWorker worker(platform::HttpClient::kDefaultMaxBodyBytes,
//   platform::CurlLibrary::kDefaultName); worker.Submit({.id = 1, .url = "http://127.0.0.1:8080/time",
//   .timeoutMilliseconds = 2000}); for (platform::HttpWorker::Completion& done : worker.TakeCompleted())
//   Deliver(done.id, done.result);
#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpResult.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

#ifdef __EMSCRIPTEN__
void CompleteFetch(int token, std::uint64_t id, int status, const char* body, int length, const char* error);
#endif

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

  // `curlLibrary`: the file name of libcurl, loaded with the first job.
  HttpWorker(std::size_t maxBodyBytes, std::string curlLibrary);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(Job job);
  std::vector<Completion> TakeCompleted();

 private:
#ifdef __EMSCRIPTEN__
  friend void CompleteFetch(int token, std::uint64_t id, int status, const char* body, int length,
                            const char* error);

  const std::size_t maxBodyBytes_;
  const int token_;  // the page's name for this worker's transfers
  std::vector<Completion> completed_;
#else
  void Run();
  bool Start();
  void Complete(std::uint64_t id, HttpResult result);
  void Wake();

  const std::size_t maxBodyBytes_;
  const std::string curlLibrary_;
  const CurlLibrary* curl_ = nullptr;  // set by the thread before multi_
  std::mutex mutex_;                   // guards the members below
  CURLM* multi_ = nullptr;             // made by the thread once libcurl is loaded
  std::string unavailable_;            // why libcurl could not be had: every job fails with it
  std::vector<Job> incoming_;
  std::vector<Completion> completed_;
  bool stopping_ = false;
  std::thread thread_;  // started by the first Submit
#endif
};

}  // namespace platform
