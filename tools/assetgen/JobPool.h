// JobPool: runs a list of independent jobs on N threads and waits for all.
//
//   assetgen::JobPool::Run(jobs, 4);   // jobs: std::vector<std::function<void()>>
#pragma once

#include <functional>
#include <vector>

namespace assetgen {

class JobPool {
 public:
  // threads < 1 means one per hardware thread. Jobs start in list order.
  static void Run(const std::vector<std::function<void()>>& jobs, int threads);
};

}  // namespace assetgen
