#include "platform/store/MemoryPreferenceStore.h"

namespace platform {

// The values already live in the base class; committing only marks the save point.
bool MemoryPreferenceStore::Commit(const PendingChanges&) {
  ++flushCount_;
  return true;
}

}  // namespace platform
