/*
 * Checks what a SQLite-backed store leaves on disk, mostly by writing through one store, closing
 * it and reading through another on the same file. Values become visible to a second store at
 * Flush, and a Flush that fails keeps them pending for a later one. Where the store's own setters
 * cannot produce a state, the tests go around it with the raw SQLite API or plain file writes: a
 * held write lock, damaged files, rows of the wrong type. Each test works in its own temporary
 * directory, and LogCapture has to exist before the action whose message it looks for.
 */
#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Reads in binary mode so the bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed before the
// function returns and the file can be opened at once.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
// the low eight bits of each number.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// SQLite names its write-ahead log and shared-memory file by adding these endings to the database
// name, so a moved database and its log would otherwise both count as copies.
bool IsSideFile(const fs::path& path) {
  std::string name = path.filename().string();
  return name.ends_with("-wal") || name.ends_with("-shm");
}

// The damaged files moved aside in `dir`, without their -wal and -shm companions.
std::vector<fs::path> KeptCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos && !IsSideFile(entry.path()))
      found.push_back(entry.path());
  return found;
}

TEST(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  const std::string document = "{\"dicStory\":{\"1\":[" + std::string(4000, '7') + "]}}";
  {
    // The inner block closes this store before the next one opens, so the later reads have to come
    // from the file.
    SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.IsOpen());
    store.SetString("empty", "");
    store.SetString("chinese", "侦探事务所");
    // The s suffix builds a three-byte string from the whole literal. Without it the text would
    // end at the null byte and the test would check just "a".
    store.SetString("nul", "a\0b"s);
    store.SetString("doc", document);
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value would be lost if it were
    // simply bound that way.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("deleted", "x");
    store.SetString("retyped", "x");
    ASSERT_TRUE(store.Flush());
    // These two changes come after the first save point, so the second one must remove and retype
    // rows that are already in the file.
    store.DeleteKey("deleted");
    store.SetFloat("retyped", 2.5f);
    ASSERT_TRUE(store.Flush());
  }
  SqlitePreferenceStore store(file);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "def"), "");
  EXPECT_EQ(store.GetString("chinese", ""), "侦探事务所");
  EXPECT_EQ(store.GetString("nul", ""), "a\0b"s);
  EXPECT_EQ(store.GetString("doc", ""), document);
  EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetFloat("tenth", 0), 0.1f);  // exact: the float comes back bit for bit
  EXPECT_EQ(store.GetFloat("inf", 0), std::numeric_limits<float>::infinity());
  // A NaN is not equal to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0)));
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_EQ(store.GetString("retyped", "def"), "def");
  EXPECT_EQ(store.GetFloat("retyped", 0), 2.5f);
}

TEST(SqlitePreferenceStoreTest, DeleteAllReachesTheFile) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    SqlitePreferenceStore store(file);
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Flush());
    // The delete and the new value go into one save point: the saved "old" must go while "new",
    // set afterwards, stays.
    store.DeleteAll();
    store.SetInt("new", 2);
    ASSERT_TRUE(store.Flush());
  }
  SqlitePreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("old"));
  EXPECT_EQ(store.GetInt("new", 0), 2);
}

TEST(SqlitePreferenceStoreTest, PendingValuesReachOtherConnectionsOnlyAtFlush) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  SqlitePreferenceStore writer(file);
  writer.SetString("PlayerInfoDataJson", "{}");
  writer.SetInt("SoundKey", 0);
  // The temporary store opens the file separately and closes it at the end of the statement, so it
  // sees only what has been saved, not the writer's pending values.
  EXPECT_FALSE(SqlitePreferenceStore(file).HasKey("PlayerInfoDataJson"));
  ASSERT_TRUE(writer.Flush());
  SqlitePreferenceStore reader(file);
  EXPECT_EQ(reader.GetString("PlayerInfoDataJson", ""), "{}");
  EXPECT_EQ(reader.GetInt("SoundKey", 1), 0);
}

TEST(SqlitePreferenceStoreTest, FailedFlushKeepsChangesForTheNextOne) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  SqlitePreferenceStore store(file, std::chrono::milliseconds(20));
  store.SetInt("kept", 1);
  ASSERT_TRUE(store.Flush());

  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
  // Takes SQLite's write lock at once without changing anything. Until the COMMIT below, no other
  // connection can write, which makes the store's next Flush fail.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("kept", 2);
  store.SetString("added", "yes");
  {
    LogCapture capture;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "save point not written"));
  }
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("kept", 0), 2);
  sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(locker);

  EXPECT_EQ(SqlitePreferenceStore(file).GetInt("kept", 0), 1);  // the failed one wrote nothing
  // Nothing is set again here: the changes kept from the failed flush must be enough to write both
  // 2 and "yes".
  ASSERT_TRUE(store.Flush());
  SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("kept", 0), 2);
  EXPECT_EQ(reopened.GetString("added", ""), "yes");
}

TEST(SqlitePreferenceStoreTest, UnopenableFileKeepsValuesInMemoryAndFailsFlush) {
  TempDir dir;
  LogCapture capture;
  // SQLite can create a missing file but not a missing directory, so the open fails. The capture
  // is declared first because the error is logged during construction.
  SqlitePreferenceStore store(dir / "no-such-dir" / "prefs.db");
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot open"));
  store.SetInt("a", 5);
  EXPECT_EQ(store.GetInt("a", 0), 5);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.HasPendingChanges());
}

// A real store with enough data to span many pages, closed cleanly.
std::string RealDatabaseBytes(const fs::path& file) {
  {
    SqlitePreferenceStore store(file);
    for (int i = 0; i < 40; ++i) store.SetString("doc" + std::to_string(i), std::string(4096, 'a' + i % 26));
    store.Flush();
  }
  // Read after the store is closed, because SQLite's last connection folds a write-ahead log, if
  // there is one, back into the main file.
  return ReadFile(file);
}

// Each case starts from an empty directory, puts a bad file there and opens a store on it. The
// store must open empty and usable, with the bad file preserved under another name.
TEST(SqlitePreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // Whether a random -wal file is placed beside the database, to check that it moves along with
    // it.
    bool withWal;
  };
  const Case cases[] = {
      {"random bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(8192, 1)); }, true},
      {"truncated database",
       [](const fs::path& f) {
         std::string bytes = RealDatabaseBytes(f);
         // The front half keeps the SQLite header but lacks many of the pages that belong to it.
         WriteFile(f, bytes.substr(0, bytes.size() / 2));
       },
       false},
      {"foreign database",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // A valid SQLite file with the table name the store uses but other columns, so a check
         // for file corruption alone would not catch it.
         sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    c.damage(file);
    // Taken before the store opens, because opening moves the file away.
    const std::string damagedBytes = ReadFile(file);
    const std::string walBytes = RandomBytes(1000, 2);
    if (c.withWal) WriteFile(dir / "prefs.db-wal", walBytes);

    LogCapture capture;
    {
      SqlitePreferenceStore store(file);
      EXPECT_TRUE(store.IsOpen());
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
      // "doc0" was in the database that the truncated case cut in half; nothing is carried over
      // from it.
      EXPECT_FALSE(store.HasKey("doc0"));
      store.SetInt("fresh", 1);
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(SqlitePreferenceStore(file).GetInt("fresh", 0), 1);

    // The copy keeps the damaged bytes, and its log sits next to it under the matching name.
    std::vector<fs::path> kept = KeptCopies(dir.Path());
    // The fresh file was opened a second time just above, so exactly one copy also shows that it
    // was not taken for damaged.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), damagedBytes);
    if (c.withWal) {
      EXPECT_EQ(ReadFile(kept[0].string() + "-wal"), walBytes);
    }
  }
}

// A row whose value does not fit its declared type must not be served or dropped. It moves to a
// key with ".corrupt" added, where it can be read as text.
TEST(SqlitePreferenceStoreTest, RowsThatDoNotReadAsTheirTypeAreKeptAside) {
  struct Case {
    const char* name;
    const char* insert;  // one row under "doc"
    std::string kept;
  };
  // The int is 2^32, which would become 0 if cut to 32 bits. The float case is far above the
  // largest float, about 3.4e38.
  const Case cases[] = {
      {"a blob where a text belongs", "INSERT INTO preferences VALUES('doc', 'string', x'7B2261223A317D')",
       R"({"a":1})"},
      {"an int beyond 32 bits", "INSERT INTO preferences VALUES('doc', 'int', 4294967296)", "4294967296"},
      {"an unknown type", "INSERT INTO preferences VALUES('doc', 'list', 'a,b')", "a,b"},
      // Before, read as an infinite float and lost at the next save point.
      {"a float beyond a float's range", "INSERT INTO preferences VALUES('doc', 'float', 1e300)", "1.0e+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
      SqlitePreferenceStore made(file);  // makes the table
      made.SetInt("other", 1);
      ASSERT_TRUE(made.Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Goes straight to SQLite, since the store's setters take only strings, ints and floats and
    // could not write these rows.
    ASSERT_EQ(sqlite3_exec(db, c.insert, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture capture;
    {
      SqlitePreferenceStore store(file);
      EXPECT_FALSE(store.HasKey("doc"));  // the game sees no value and writes its own
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "doc.corrupt"));
      store.SetString("doc", "fresh");
      ASSERT_TRUE(store.Flush());
    }
    SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("doc", ""), "fresh");
    // Read after reopening, so the copy must have reached the file too, and writing a new "doc"
    // must not have replaced it.
    EXPECT_EQ(reopened.GetString("doc.corrupt", ""), c.kept);
  }
}

}  // namespace
}  // namespace platform
