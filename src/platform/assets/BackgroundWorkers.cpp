/*
 * Each thread loops in Work, asleep on wake_ until jobs_, guarded by mutex_, has an entry or a
 * stop is requested. Jobs run outside the lock, so they can overlap.
 */
#include "platform/assets/BackgroundWorkers.h"

#include <algorithm>

namespace platform {

BackgroundWorkers::BackgroundWorkers(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i)
    threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

BackgroundWorkers::~BackgroundWorkers() {
  for (std::jthread& thread : threads_) thread.request_stop();
  wake_.notify_all();
  threads_.clear();  // joins
}

void BackgroundWorkers::Push(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWorkers::Work(std::stop_token stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // wait returns true if jobs remain even after a stop request; the second test leaves them
      // unstarted.
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) || stop.stop_requested()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace platform
