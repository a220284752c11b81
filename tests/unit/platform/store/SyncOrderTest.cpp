// What reaches the disk, and in which order: the store's files are opened
// through a file system shim that records every write and sync, so a save
// point that could be acknowledged before it is on disk, or a new player's
// file written without the order that keeps it readable, fails here.
#include "platform/store/SqlitePreferenceStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Event {
  char op;             // 'w' written, 's' synced
  std::string suffix;  // "" for the database, "-wal", "-journal", ...
  bool operator==(const Event&) const = default;
};

std::vector<Event> events;
// While set, opening a database file waits for it (a slow disk, held still).
std::shared_future<void> openGate;

struct ShimFile {
  sqlite3_file base;
  const sqlite3_io_methods* realMethods;
  std::string suffix;
  // The real file follows.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file);
}

sqlite3_vfs* realVfs = nullptr;
extern const sqlite3_io_methods shimMethods;

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  if (openGate.valid() && (flags & SQLITE_OPEN_MAIN_DB)) openGate.wait();
  ShimFile* shim = Shim(file);
  file->pMethods = nullptr;
  shim->realMethods = nullptr;
  int result = realVfs->xOpen(realVfs, name, shim->Real(), flags, outFlags);
  if (result != SQLITE_OK) return result;
  shim->realMethods = shim->Real()->pMethods;
  const std::string path = name ? name : "";
  new (&shim->suffix) std::string();
  for (const char* suffix : {"-wal", "-journal", "-shm"})
    if (path.ends_with(suffix)) shim->suffix = suffix;
  file->pMethods = &shimMethods;
  return SQLITE_OK;
}

// Every call goes to the real file; writes and syncs are recorded on the way.
#define FORWARD(call, ...) Shim(f)->realMethods->call(Shim(f)->Real(), ##__VA_ARGS__)
const sqlite3_io_methods shimMethods = {
    2,
    [](sqlite3_file* f) {
      int result = FORWARD(xClose);
      Shim(f)->suffix.~basic_string();
      return result;
    },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) { return FORWARD(xRead, data, amount, offset); },
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
      events.push_back({'w', Shim(f)->suffix});
      return FORWARD(xWrite, data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return FORWARD(xTruncate, size); },
    [](sqlite3_file* f, int flags) {
      events.push_back({'s', Shim(f)->suffix});
      return FORWARD(xSync, flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return FORWARD(xFileSize, size); },
    [](sqlite3_file* f, int lock) { return FORWARD(xLock, lock); },
    [](sqlite3_file* f, int lock) { return FORWARD(xUnlock, lock); },
    [](sqlite3_file* f, int* out) { return FORWARD(xCheckReservedLock, out); },
    [](sqlite3_file* f, int op, void* arg) { return FORWARD(xFileControl, op, arg); },
    [](sqlite3_file* f) { return FORWARD(xSectorSize); },
    [](sqlite3_file* f) { return FORWARD(xDeviceCharacteristics); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return FORWARD(xShmMap, page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return FORWARD(xShmLock, offset, n, flags); },
    [](sqlite3_file* f) { FORWARD(xShmBarrier); },
    [](sqlite3_file* f, int deleteFlag) { return FORWARD(xShmUnmap, deleteFlag); },
    nullptr,
    nullptr,
};
#undef FORWARD

// The shim as the default file system for the test's lifetime; the forwarding
// of every other call is the real one's.
class SyncOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    realVfs = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs shim = *realVfs;
    shim.zName = "sync-order-shim";
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shim.xOpen = ShimOpen;
    sqlite3_vfs_register(&shim, /*makeDflt=*/1);
  }
  static void TearDownTestSuite() {
    sqlite3_vfs_unregister(sqlite3_vfs_find("sync-order-shim"));
    sqlite3_vfs_register(realVfs, 1);
  }
  void SetUp() override { events.clear(); }
  void TearDown() override { openGate = {}; }

  static int Count(char op, const std::string& suffix) {
    return static_cast<int>(std::count(events.begin(), events.end(), Event{op, suffix}));
  }
  // Index of the first event equal to `event`, or events.size().
  static size_t First(const Event& event) {
    return std::find(events.begin(), events.end(), event) - events.begin();
  }
  // Every save point: something written to the log and the log synced after its last write.
  static void ExpectDurable(const char* what) {
    SCOPED_TRACE(what);
    auto lastWrite = std::find(events.rbegin(), events.rend(), Event{'w', "-wal"});
    auto lastSync = std::find(events.rbegin(), events.rend(), Event{'s', "-wal"});
    ASSERT_NE(lastWrite, events.rend()) << "nothing was written to the log";
    ASSERT_NE(lastSync, events.rend()) << "the log was never synced";
    EXPECT_LT(lastSync - events.rbegin(), lastWrite - events.rbegin()) << "written after its last sync";
  }

  TempDir dir_;
};

TEST_F(SyncOrderTest, ANewStoreIsOnDiskBeforeItsFirstSavePointAndEverySavePointIsSyncedBeforeFlushAnswers) {
  const std::filesystem::path file = dir_ / "prefs.db";
  {
    SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.CanSave());
    // No rollback journal for an empty file, and its first page synced before the log gets a frame.
    EXPECT_EQ(Count('w', "-journal"), 0);
    EXPECT_LT(First({'s', ""}), First({'w', "-wal"}));
    EXPECT_LE(Count('s', "") + Count('s', "-wal") + Count('s', "-journal"), 3) << "syncs of a new store";

    for (int point = 0; point < 3; ++point) {
      events.clear();
      store.SetInt("Level", point);
      store.SetString("Doc", std::string(5000, static_cast<char>('a' + point)));  // over a page
      ASSERT_TRUE(store.Flush());
      ExpectDurable("save point");
    }
    events.clear();
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(events.empty()) << "a save point with no change writes nothing";
  }
  SqlitePreferenceStore again(file);
  EXPECT_EQ(again.GetInt("Level", -1), 2);
}

TEST_F(SyncOrderTest, ANewPlayersStoreAnswersBeforeItsFileIsMadeAndItsFirstSavePointWaitsForIt) {
  const std::filesystem::path file = dir_ / "prefs.db";
  std::promise<void> disk;
  openGate = disk.get_future().share();
  // Made on a thread of its own here, so that a store waiting for its file fails instead of hanging.
  auto made = std::async(std::launch::async, [&] { return std::make_unique<SqlitePreferenceStore>(file); });
  if (made.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    disk.set_value();
    FAIL() << "the store waited for its file before answering";
  }
  std::unique_ptr<SqlitePreferenceStore> store = made.get();
  store->SetInt("Level", 3);
  EXPECT_EQ(store->GetInt("Level", -1), 3);
  EXPECT_FALSE(std::filesystem::exists(file)) << "the file was made before the disk answered";
  disk.set_value();
  ASSERT_TRUE(store->Flush());
  ExpectDurable("the first save point");
  store.reset();
  SqlitePreferenceStore again(file);
  EXPECT_EQ(again.GetInt("Level", -1), 3);
}

TEST_F(SyncOrderTest, AFileThatHoldsDataIsMovedToTheLogThroughItsJournal) {
  // A store some other version wrote with a rollback journal: its pages are
  // rewritten only with the journal that can undo a torn write.
  const std::filesystem::path file = dir_ / "prefs.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                           "INSERT INTO preferences VALUES('Level', 'int', 7)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  events.clear();
  SqlitePreferenceStore store(file);
  EXPECT_GT(Count('w', "-journal"), 0);
  EXPECT_EQ(store.GetInt("Level", -1), 7);
  store.SetInt("Level", 8);
  ASSERT_TRUE(store.Flush());
  ExpectDurable("save point after the move");
}

}  // namespace
}  // namespace platform
