/*
 * Runs transfers on a background thread that sleeps in libcurl's poll and is woken for new jobs or
 * for shutdown. Submit queues a job and starts the thread if there is none; Run takes the queue,
 * adds each job to the multi handle, drives them all together and files each finished one in
 * completed_, where TakeCompleted picks it up. One mutex guards the two queues, the stop flag and
 * the handles that Wake reads from another thread.
 */
#include "platform/net/HttpWorker.h"

#include "platform/net/CurlTransfer.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

// Wakes up at least this often even when nothing happens; Submit and the destructor wake it at once.
constexpr int kIdlePollMilliseconds = 1000;

HttpResult Failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  result.isNetworkError = true;  // no answer came
  return result;
}

}  // namespace

HttpWorker::HttpWorker(std::size_t maxBodyBytes, std::string curlLibrary)
    : maxBodyBytes_(maxBodyBytes), curlLibrary_(std::move(curlLibrary)) {}

HttpWorker::~HttpWorker() {
  {
    // The flag is set before the wake-up, so the woken thread finds it at the top of its loop. A
    // thread still inside Start finds it on its first pass.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
  // Only after the join: by then Run has removed its transfers and nothing else uses the multi
  // handle.
  if (multi_ != nullptr) curl_->multi_cleanup(multi_);
}

void HttpWorker::Wake() {
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(mutex_);
    curl = curl_;
    multi = multi_;
  }
  // Before the multi handle exists the thread has not polled yet: it sees the change itself.
  if (multi != nullptr) curl->multi_wakeup(multi);
}

void HttpWorker::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    // Once loading has failed there is no thread to take the job, so the failure is filed here and
    // still reaches the caller through TakeCompleted.
    if (!unavailable_.empty()) {
      completed_.push_back({job.id, Failure("HTTP is not available: " + unavailable_)});
      return;
    }
    incoming_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  // Outside the lock, because Wake takes the same non-recursive mutex.
  Wake();
}

std::vector<HttpWorker::Completion> HttpWorker::TakeCompleted() {
  std::lock_guard lock(mutex_);
  return std::exchange(completed_, {});
}

void HttpWorker::Complete(std::uint64_t id, HttpResult result) {
  std::lock_guard lock(mutex_);
  completed_.push_back({id, std::move(result)});
}

// On the thread: loads libcurl and makes the multi handle, or fails every job waiting and to come.
bool HttpWorker::Start() {
  std::string error;
  const CurlLibrary* curl = CurlLibrary::Get(curlLibrary_, &error);
  CURLM* multi = curl != nullptr ? curl->multi_init() : nullptr;
  if (curl != nullptr && multi == nullptr) error = curlLibrary_ + " cannot make a multi handle";
  std::lock_guard lock(mutex_);
  if (multi == nullptr) {
    // The reason is stored and the queue emptied under one lock, so a concurrent Submit either has
    // its job failed here or sees the reason itself; no job is left waiting.
    unavailable_ = error;
    for (Job& job : std::exchange(incoming_, {}))
      completed_.push_back({job.id, Failure("HTTP is not available: " + unavailable_)});
    return false;
  }
  // Both pointers change under one lock, so Wake sees either none or a usable pair.
  curl_ = curl;
  multi_ = multi;
  return true;
}

void HttpWorker::Run() {
  if (!Start()) return;
  const CurlLibrary& curl = *curl_;
  struct Active {
    std::uint64_t id;
    std::unique_ptr<CurlTransfer> transfer;
  };
  std::unordered_map<CURL*, Active> active;
  while (true) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(incoming_);
    }
    for (Job& job : jobs) {
      auto transfer = std::make_unique<CurlTransfer>(curl, job.url, job.timeoutMilliseconds, maxBodyBytes_);
      CURLcode setup = transfer->SetupError();
      if (setup == CURLE_OK && curl.multi_add_handle(multi_, transfer->Easy()) != CURLM_OK)
        setup = CURLE_FAILED_INIT;
      // A job that cannot be set up fails alone, with isNetworkError left false, and the other
      // transfers go on.
      if (setup != CURLE_OK) {
        HttpResult result;
        result.error = curl.easy_strerror(setup);
        Complete(job.id, std::move(result));
        continue;
      }
      // Read before the move in the next statement, which empties `transfer`. The handle is the
      // key because libcurl's messages name a transfer only by it.
      CURL* easy = transfer->Easy();
      active.emplace(easy, Active{job.id, std::move(transfer)});
    }

    int running = 0;
    curl.multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = active.find(message->easy_handle);
      if (it == active.end()) continue;
      curl.multi_remove_handle(multi_, message->easy_handle);
      Complete(it->second.id, it->second.transfer->Finish(message->data.result));
      active.erase(it);
    }
    // Sleeps until a socket is ready, a wake-up comes or the time is over. libcurl remembers a
    // wake-up sent before the poll begins, so a job queued since the swap above is not left for
    // the full second.
    curl.multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
  // Stopping: abort whatever is still in flight; its results are never delivered.
  for (auto& [easy, entry] : active) curl.multi_remove_handle(multi_, easy);
}

}  // namespace platform
