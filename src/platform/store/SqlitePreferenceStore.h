// SqlitePreferenceStore: the PreferenceStore on disk, one SQLite file in the
// player's data directory. Everything is loaded at open (the game keeps a few
// dozen keys); each Flush is one transaction.
//
//   platform::SqlitePreferenceStore store(dataDir / platform::SqlitePreferenceStore::kFileName);
//   store.SetString("MatchingDataJson", json);
//   if (!store.Flush()) { /* logged; the change stays pending for the next save point */ }
//
// Crash safety: write-ahead log with synchronous=FULL, so a save point is on
// disk when Flush answers true, and a crash or power cut at any moment leaves
// either the previous save point or the new one.
//
// A damaged file (not a database, or failing its integrity check) is renamed
// to "<name>.corrupt-<UTC time>" together with its -wal and -shm files, never
// deleted; the error is logged and the store starts empty. A file the game
// may read but not write (a read-only folder) is opened read-only: the saved
// values load, CanSave is false and every Flush fails (logged). If the file
// cannot be opened at all, the store works in memory and every Flush fails.
//
// A new player's store (no file yet) has nothing to read: it answers at once,
// empty, and its file is made on a thread of its own (where threads can be
// started); the first save point, CanSave, IsOpen and IsReadOnly wait for it.
#pragma once

#include "platform/store/PreferenceStore.h"
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.db";

  // `busyTimeout`: how long a save point waits for another connection's lock.
  explicit SqlitePreferenceStore(std::filesystem::path file,
                                 std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
  ~SqlitePreferenceStore() override;

  bool IsOpen() const {
    AwaitFile();
    return db_ != nullptr;
  }
  bool IsReadOnly() const {
    AwaitFile();
    return readOnly_;
  }
  bool CanSave() const override { return IsOpen() && !readOnly_; }
  const std::filesystem::path& File() const { return file_; }

 protected:
  bool Commit(const PendingChanges& changes) override;

 private:
  enum class Outcome { Opened, Damaged, Failed };
  struct Attempt {
    Outcome outcome;
    std::string reason;
    int code = 0;  // SQLite's result code of a failure
  };
  struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  using Rows = std::vector<std::pair<std::string, PreferenceValue>>;

  // The whole opening: the file checked, moved aside when damaged, opened
  // read-only when it may not be written. Touches no value: what it reads
  // waits in loaded_ for ApplyLoaded.
  void Open();
  // On the thread that uses the store: the values Open read become the store's.
  void ApplyLoaded();
  // Waits for a file made on another thread, then applies what it read.
  void AwaitFile() const;
  Attempt TryOpen();
  // After a read-write open failed for want of write access.
  Attempt TryOpenReadOnly();
  // `empty`: the file has no page yet.
  Attempt Configure(bool empty);
  Attempt CheckIntegrity();
  Attempt CheckShape();
  // Rows whose type and value disagree go to `unreadable` as their stored bytes.
  Attempt Load(Rows& rows, std::vector<std::pair<std::string, std::string>>& unreadable);
  Attempt Fail(int result, bool schemaErrorIsDamage = false);
  void Close(bool keepWal);
  std::optional<std::filesystem::path> MoveAside();
  std::filesystem::path FreeCorruptName() const;
  int Exec(std::string_view sql, std::string* firstValue = nullptr);
  int WriteAll(const PendingChanges& changes);
  int WriteKey(const std::string& key, const PreferenceValue& value);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  bool readOnly_ = false;
  // Declared first so the statements below are finalized before it closes.
  std::unique_ptr<sqlite3, DbCloser> db_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  Rows loaded_;
  std::vector<std::pair<std::string, std::string>> unreadable_;
  // A new player's file being made; last, so that it is waited for before the rest goes.
  mutable std::future<void> making_;
};

}  // namespace platform
