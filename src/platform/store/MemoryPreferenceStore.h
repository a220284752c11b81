// MemoryPreferenceStore: a PreferenceStore that keeps everything in memory,
// for tests and headless runs. Same semantics as the on-disk store; Flush
// always succeeds and is counted, so a test can see the save points.
//
//   platform::MemoryPreferenceStore store;
//   store.SetString("PVPGame", "");
//   store.Flush();
//   EXPECT_EQ(store.FlushCount(), 1);
//   EXPECT_FALSE(store.HasPendingChanges());
#pragma once

#include "platform/store/PreferenceStore.h"

namespace platform {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;

  // Every Flush call, also those with nothing pending.
  int FlushCount() const { return flushCount_; }

 protected:
  bool Commit(const PendingChanges& changes) override;

 private:
  int flushCount_ = 0;
};

}  // namespace platform
