/*
 * Runs transfers in a loop on its own thread. Submit queues a job and wakes the loop, which turns
 * it into a CurlTransfer on the multi handle, drives it and passes the outcome through Complete to
 * the list that TakeCompleted empties. The mutex covers both lists and the stop flag, but not the
 * network work.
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

// libcurl needs one process-wide initialisation before any handle is made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult SetupFailure(CURLcode code) {
  HttpResult result;
  result.error = curl_easy_strerror(code);
  return result;
}

}  // namespace

HttpWorker::HttpWorker(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (multi_ != nullptr) thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // No multi handle means no thread was started, so there is nothing to wake or join.
  if (multi_ == nullptr) return;
  curl_multi_wakeup(multi_);
  // Run uses multi_ until it returns, so the join must come before the cleanup.
  thread_.join();
  curl_multi_cleanup(multi_);
}

void HttpWorker::Submit(Job job) {
  if (multi_ == nullptr) {
    // With no thread to do it, the failure is queued here and still comes out through
    // TakeCompleted.
    Complete(job.id, SetupFailure(CURLE_FAILED_INIT));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  // This call may be made from another thread while the loop is inside curl_multi_poll.
  curl_multi_wakeup(multi_);
}

std::vector<HttpWorker::Completion> HttpWorker::TakeCompleted() {
  std::lock_guard lock(mutex_);
  return std::exchange(completed_, {});
}

void HttpWorker::Complete(std::uint64_t id, HttpResult result) {
  std::lock_guard lock(mutex_);
  completed_.push_back({id, std::move(result)});
}

void HttpWorker::Run() {
  struct Active {
    std::uint64_t id;
    std::unique_ptr<CurlTransfer> transfer;
  };
  // Owns the running transfers. An easy handle must leave multi_ before its entry is destroyed,
  // because that cleans the handle up.
  std::unordered_map<CURL*, Active> active;
  while (true) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      // Jobs still waiting in incoming_ are dropped without a completion.
      if (stopping_) break;
      // Swapping keeps the lock short, so callers do not wait behind the transfers.
      jobs.swap(incoming_);
    }
    for (Job& job : jobs) {
      auto transfer = std::make_unique<CurlTransfer>(job.url, job.timeoutMilliseconds, maxBodyBytes_);
      CURLcode setup = transfer->SetupError();
      if (setup == CURLE_OK && curl_multi_add_handle(multi_, transfer->Easy()) != CURLM_OK)
        setup = CURLE_FAILED_INIT;
      if (setup != CURLE_OK) {
        Complete(job.id, SetupFailure(setup));
        continue;
      }
      // Read before the move below empties transfer.
      CURL* easy = transfer->Easy();
      active.emplace(easy, Active{job.id, std::move(transfer)});
    }

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = active.find(message->easy_handle);
      if (it == active.end()) continue;
      curl_multi_remove_handle(multi_, message->easy_handle);
      Complete(it->second.id, it->second.transfer->Finish(message->data.result));
      active.erase(it);
    }
    // curl_multi_perform does not wait, so the loop sleeps here until there is socket activity, a
    // libcurl timer, a wakeup or the idle limit.
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
  // Stopping: abort whatever is still in flight; its results are never delivered.
  for (auto& [easy, entry] : active) curl_multi_remove_handle(multi_, easy);
}

}  // namespace platform
