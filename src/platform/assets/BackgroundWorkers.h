// BackgroundWorkers: a few threads that run jobs handed to them in order, for
// work that must not hold up a frame (reading and decoding pictures). A job
// must not touch the renderer, the scene or anything else of the main thread.
//
//   platform::BackgroundWorkers workers(2);
//   std::shared_future<int> answer = workers.Submit([] { return 6 * 7; });
//   int value = answer.get();                  // waits if it is still running
//
// Destruction waits for the running jobs and drops those not started; their
// futures then report a broken promise. Where the build has no threads
// (platform/core/Threads.h) a job runs on the caller's thread when its future
// is first waited for, so jobs still run in the order they are waited for.
#pragma once

#include "platform/core/Threads.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

class BackgroundWorkers {
 public:
  explicit BackgroundWorkers(unsigned threads);
  ~BackgroundWorkers();
  BackgroundWorkers(const BackgroundWorkers&) = delete;
  BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

  template <typename Job>
  auto Submit(Job job) -> std::shared_future<std::invoke_result_t<Job>>;

 private:
  void Push(std::function<void()> job);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

template <typename Job>
auto BackgroundWorkers::Submit(Job job) -> std::shared_future<std::invoke_result_t<Job>> {
  using Result = std::invoke_result_t<Job>;
  if constexpr (!kThreadsAvailable) return std::async(std::launch::deferred, std::move(job)).share();
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
  std::shared_future<Result> future = task->get_future().share();
  Push([task] { (*task)(); });
  return future;
}

}  // namespace platform
