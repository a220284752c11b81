/*
 * Runs queued jobs on worker threads that share one deque and one stop flag, both guarded by
 * mutex_; Push wakes one sleeping worker, which pops the oldest job.
 */
#include "platform/assets/BackgroundWorkers.h"

#include <algorithm>

namespace platform {

BackgroundWorkers::BackgroundWorkers(unsigned threads) {
  if (!kThreadsAvailable) return;
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Work(); });
}

BackgroundWorkers::~BackgroundWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker between testing the condition and sleeping cannot miss
    // the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BackgroundWorkers::Push(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWorkers::Work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace platform
