/*
 * Threads take job indexes from one shared atomic counter, so no job runs twice; the calling
 * thread works too.
 */
#include "JobPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetgen {

void JobPool::Run(const std::vector<std::function<void()>>& jobs, int threads) {
  if (threads < 1) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min<int>(threads, static_cast<int>(std::max<size_t>(1, jobs.size())));
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  // Declared last so its threads join before the counter they use goes away.
  std::vector<std::jthread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
}

}  // namespace assetgen
