// BrowserPreferenceStore: the PreferenceStore of the browser build, kept in
// the page's IndexedDB (database "detective", object store "preferences",
// one record per key). The page reads every record before the game starts
// (platform/web/preferences.js), so opening answers at once; each Flush is
// one IndexedDB transaction with strict durability, which the browser
// applies whole or not at all, so a tab killed at any moment reopens at the
// previous save point or the new one.
//
//   platform::BrowserPreferenceStore store;      // what the page read at start
//   store.SetInt("SoundKey", 0);
//   store.Flush();                               // one transaction
//
// Where the browser keeps nothing (private windows, storage switched off) or
// a transaction fails (quota), the failure is logged once, CanSave turns
// false and the values stay in memory for the rest of the visit.
#pragma once

#include "platform/store/PreferenceStore.h"

#include <string>

namespace platform {

class BrowserPreferenceStore final : public PreferenceStore {
 public:
  BrowserPreferenceStore();
  ~BrowserPreferenceStore() override;

  bool CanSave() const override;

 protected:
  bool Commit(const PendingChanges& changes) override;

 private:
  // A failure the page reported since the last look, logged once.
  bool StorageFailed() const;

  mutable bool failed_ = false;
};

}  // namespace platform
