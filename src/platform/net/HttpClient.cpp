/*
 * Gives each GET a numbered entry in a table of outstanding requests and settles that entry later,
 * from Poll. Get either hands the job to the worker or puts a ready-made failure in refused_; Poll
 * gathers both kinds into one list and passes each to Deliver, which finds the entry by id, fills
 * the shared result and runs the callback. The table and refused_ have no lock, so all calls
 * belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr double kMaxTimeoutSeconds = 24 * 60 * 60;

// The part before the first "://" is lower-cased and compared whole, so "HTTPS" passes, while
// "ftp" or a URL with no "://" does not.
bool HasWebScheme(std::string_view url) {
  std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

}  // namespace

HttpClient::HttpClient(std::size_t maxBodyBytes, std::string curlLibrary)
    : worker_(std::make_unique<HttpWorker>(maxBodyBytes, std::move(curlLibrary))) {}

// The worker goes first, so nothing can complete while the handles are cancelled.
HttpClient::~HttpClient() {
  worker_.reset();
  for (auto& [id, request] : outstanding_) {
    request.state->error = "request cancelled";
    request.state->done = true;
  }
}

HttpRequestHandle HttpClient::Get(std::string_view url, double timeoutSeconds, Callback callback) {
  std::uint64_t id = nextId_++;
  auto state = std::make_shared<HttpResult>();
  outstanding_.emplace(id, Outstanding{state, std::move(callback)});
  if (offline_) {
    // No network: the request fails the way an unreachable host does.
    HttpResult result;
    result.error = "no network";
    result.isNetworkError = true;
    refused_.push_back({id, std::move(result)});
  } else if (!HasWebScheme(url)) {
    Refuse(id, "only http and https addresses are allowed: " + std::string(url));
  } else if (!(timeoutSeconds > 0 && timeoutSeconds <= kMaxTimeoutSeconds)) {
    // The negated range test also catches NaN, for which both comparisons are false.
    Refuse(id, "time-out must be between 0 and one day, got " + std::to_string(timeoutSeconds));
  } else {
    // Whole milliseconds, but at least 1: 0.0002 s gives lround(0.2) = 0, which is raised to 1.
    long milliseconds = std::max(1L, std::lround(timeoutSeconds * 1000));
    worker_->Submit({id, std::string(url), milliseconds});
  }
  return HttpRequestHandle(std::move(state));
}

void HttpClient::Refuse(std::uint64_t id, std::string error) {
  Log::Warning("http: request refused: {}", error);
  HttpResult result;
  result.error = std::move(error);
  refused_.push_back({id, std::move(result)});
}

void HttpClient::Poll() {
  // Emptied before any callback runs, so a Get refused inside a callback waits in the fresh list
  // for the next Poll.
  std::vector<HttpWorker::Completion> finished = std::exchange(refused_, {});
  for (HttpWorker::Completion& completion : worker_->TakeCompleted())
    finished.push_back(std::move(completion));
  for (HttpWorker::Completion& completion : finished) Deliver(std::move(completion));
}

// Out of the table before the callback runs: the callback may call Get again.
void HttpClient::Deliver(HttpWorker::Completion completion) {
  auto it = outstanding_.find(completion.id);
  if (it == outstanding_.end()) return;
  Outstanding request = std::move(it->second);
  outstanding_.erase(it);
  *request.state = std::move(completion.result);
  // Set after the assignment, which overwrites the whole result, this flag included.
  request.state->done = true;
  if (request.callback) request.callback(*request.state);
}

}  // namespace platform
