#include "platform/store/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/Threads.h"

#include <unistd.h>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>

namespace platform {
namespace {

// These tags are stored in the type column, so changing one makes existing rows of that type
// unreadable to ReadValue.
constexpr std::string_view kTypeString = "string";
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int result) {
  int primary = result & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Succeeded(int result) {
  return result == SQLITE_OK || result == SQLITE_DONE;
}

// Appends to the whole name instead of replacing the extension, as SQLite names its side files:
// "preferences.db" with "-wal" gives "preferences.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A read-write open that failed because the folder or file may not be written.
bool LacksWriteAccess(int code, const std::filesystem::path& file) {
  const int primary = code & 0xff;
  if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_PERM &&
      primary != SQLITE_IOERR)
    return false;
  std::error_code error;
  // The folder counts as well as the file, because SQLite creates the -wal and -shm files next to
  // the database.
  return std::filesystem::exists(file, error) && access(file.c_str(), R_OK) == 0 &&
         (access(file.c_str(), W_OK) != 0 || access(file.parent_path().c_str(), W_OK) != 0);
}

// A row whose type and value disagree is skipped rather than guessed at.
std::optional<PreferenceValue> ReadValue(const SqliteStatement& row) {
  std::string_view type = row.ColumnText(1);
  // The storage class is read before any text access to column 2, since a conversion would make
  // SQLite's answer undefined.
  int storage = row.ColumnType(2);
  if (type == kTypeString && storage == SQLITE_TEXT) return PreferenceValue(std::string(row.ColumnText(2)));
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    std::int64_t value = row.ColumnInt(2);
    // Checked while still 64 bits wide: 3000000000 is above 2147483647 and is refused here, where
    // a plain cast would turn it into another number.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return PreferenceValue(static_cast<std::int32_t>(value));
  }
  if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    // Beyond a float's range it would read as infinity, not as written.
    double value = row.ColumnDouble(2);
    // A stored infinity passes, since a float can hold it; 1e39 is finite but above the float
    // limit of about 3.4e38, so it is refused.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return PreferenceValue(static_cast<float>(value));
  }
  // SQLite stores a NaN as NULL.
  if (type == kTypeFloat && storage == SQLITE_NULL)
    return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
  return std::nullopt;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file,
                                             std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
  std::error_code error;
  const bool fresh = !std::filesystem::exists(file_, error) && !error &&
                     !std::filesystem::exists(WithSuffix(file_, "-wal"), error) && !error;
  if (fresh && kThreadsAvailable) {
    // Its syncs (four) need not hold up whoever reads the (absent) values.
    making_ = std::async(std::launch::async, [this] { Open(); });
    return;
  }
  Open();
  ApplyLoaded();
}

void SqlitePreferenceStore::AwaitFile() const {
  if (!making_.valid()) return;
  making_.get();
  // Called only on the thread that uses the store, as every other member is.
  const_cast<SqlitePreferenceStore*>(this)->ApplyLoaded();
}

void SqlitePreferenceStore::ApplyLoaded() {
  for (auto& [key, value] : loaded_) Restore(std::move(key), std::move(value));
  loaded_.clear();
  // The game reads such a key as missing and will write it afresh; its bytes
  // go aside in that same save point, so nothing is lost.
  for (const auto& [key, bytes] : unreadable_) {
    std::string backup = BackupKey(key, bytes);
    Log::Error("preferences: key '{}' holds a value that does not read as its type; kept under '{}'", key,
               backup);
    SetString(backup, bytes);
  }
  unreadable_.clear();
}

void SqlitePreferenceStore::Open() {
  Attempt attempt = TryOpen();
  // Another connection making or converting the same file holds it for a
  // moment (two stores of a new player opened at once): try again until the
  // lock's time-out rather than fall back to memory.
  const auto giveUp = std::chrono::steady_clock::now() + busyTimeout_;
  while (attempt.outcome == Outcome::Failed && (attempt.code & 0xff) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < giveUp) {
    Close(/*keepWal=*/true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    attempt = TryOpen();
  }
  if (attempt.outcome == Outcome::Damaged) {
    Close(/*keepWal=*/true);
    std::optional<std::filesystem::path> kept = MoveAside();
    if (!kept) {
      Log::Error(
          "preferences: {} is damaged ({}) and could not be moved aside; keeping values in memory only",
          file_.string(), attempt.reason);
      return;
    }
    Log::Error("preferences: {} was damaged ({}); kept as {}, starting with an empty store", file_.string(),
               attempt.reason, kept->string());
    attempt = TryOpen();
  }
  if (attempt.outcome == Outcome::Failed && LacksWriteAccess(attempt.code, file_)) {
    Close(/*keepWal=*/true);
    attempt = TryOpenReadOnly();
    if (attempt.outcome == Outcome::Opened) {
      Log::Error("preferences: {} can be read but not written; the saved values load, nothing new is saved",
                 file_.string());
      return;
    }
  }
  if (attempt.outcome != Outcome::Opened) {
    Close(/*keepWal=*/true);
    Log::Error("preferences: cannot open {} ({}); keeping values in memory only", file_.string(),
               attempt.reason);
  }
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpenReadOnly() {
  readOnly_ = true;
  sqlite3* raw = nullptr;
  int result = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  db_.reset(raw);
  if (result != SQLITE_OK) return Fail(result);
  sqlite3_extended_result_codes(db_.get(), 1);
  Rows rows;
  std::vector<std::pair<std::string, std::string>> unreadable;
  if (Attempt step = Load(rows, unreadable); step.outcome != Outcome::Opened) {
    // A write-ahead log nobody may fold in: read the file as it stands instead.
    db_.reset();
    const std::string uri = "file:" + file_.string() + "?immutable=1";
    result = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    if (result != SQLITE_OK) return Fail(result);
    rows.clear();
    unreadable.clear();
    if (Attempt again = Load(rows, unreadable); again.outcome != Outcome::Opened) return again;
  }
  loaded_ = std::move(rows);
  return {Outcome::Opened, {}};
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (making_.valid()) making_.wait();
  if (HasPendingChanges())
    Log::Warning("preferences: closing {} with changes that were never flushed", file_.string());
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen() {
  sqlite3* raw = nullptr;
  int result = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (result != SQLITE_OK) return Fail(result);
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));

  // Checks first: they only read, so a damaged file is moved aside untouched.
  if (Attempt step = CheckIntegrity(); step.outcome != Outcome::Opened) return step;
  if (Attempt step = CheckShape(); step.outcome != Outcome::Opened) return step;
  std::string pages;
  if (int result = Exec("PRAGMA page_count", &pages); !Succeeded(result)) return Fail(result);
  if (Attempt step = Configure(/*empty=*/pages == "0"); step.outcome != Outcome::Opened) return step;
  Rows rows;
  std::vector<std::pair<std::string, std::string>> unreadable;
  if (Attempt step = Load(rows, unreadable); step.outcome != Outcome::Opened) return step;
  begin_ = SqliteStatement(db_.get(), "BEGIN IMMEDIATE");
  commit_ = SqliteStatement(db_.get(), "COMMIT");
  rollback_ = SqliteStatement(db_.get(), "ROLLBACK");
  upsert_ = SqliteStatement(db_.get(),
                            "INSERT INTO preferences(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  delete_ = SqliteStatement(db_.get(), "DELETE FROM preferences WHERE key = ?1");
  deleteAll_ = SqliteStatement(db_.get(), "DELETE FROM preferences");
  for (const SqliteStatement* statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
    if (statement->PrepareResult() != SQLITE_OK) return Fail(statement->PrepareResult());
  }
  loaded_ = std::move(rows);
  unreadable_ = std::move(unreadable);
  return {Outcome::Opened, {}};
}

// FULL rather than NORMAL: with NORMAL a power cut may roll back the last few
// save points, so the store could come back older than the previous one.
//
// An empty file (a new player's) holds nothing a torn write could destroy: its
// first page, which says the file keeps a write-ahead log, is written without
// a rollback journal, one sync instead of four (the journal's, its folder's,
// its header's and the file's). A crash in that write leaves a file that
// fails its check at the next start and is moved aside; no save point is ever
// written before that page is on disk.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::Configure(bool empty) {
  int result = Exec("PRAGMA synchronous=FULL");
  if (!Succeeded(result)) return Fail(result);
  if (empty && !Succeeded(result = Exec("PRAGMA journal_mode=OFF"))) return Fail(result);
  std::string mode;
  result = Exec("PRAGMA journal_mode=WAL", &mode);
  if (!Succeeded(result)) return Fail(result);
  if (mode != "wal") Log::Warning("preferences: {} runs in journal mode '{}', not wal", file_.string(), mode);
  return {Outcome::Opened, {}};
}

// quick_check answers a single row "ok" or rows describing problems. Exec keeps the first one,
// which becomes the logged reason.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::CheckIntegrity() {
  std::string verdict;
  int result = Exec("PRAGMA quick_check", &verdict);
  if (!Succeeded(result)) return Fail(result);
  if (verdict != "ok") return {Outcome::Damaged, "integrity check: " + verdict};
  return {Outcome::Opened, {}};
}

// A file that has our table with other columns is some other program's database.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::CheckShape() {
  std::string tables;
  int result =
      Exec("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", &tables);
  if (!Succeeded(result)) return Fail(result);
  // No table yet, as in a new file, is fine: Load creates it.
  if (tables == "0") return {Outcome::Opened, {}};
  // Preparing is the whole test, as SQLite resolves the column names then; the probe is never
  // stepped.
  SqliteStatement probe(db_.get(), "SELECT key, type, value FROM preferences LIMIT 0");
  if (probe.PrepareResult() != SQLITE_OK) return Fail(probe.PrepareResult(), true);
  return {Outcome::Opened, {}};
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::Load(
    Rows& rows, std::vector<std::pair<std::string, std::string>>& unreadable) {
  int result = SQLITE_OK;
  if (!readOnly_) {
    // The value column has no declared type, so SQLite stores text, integers and floats as they
    // were bound. A declared type could convert them and break the storage check in ReadValue.
    result = Exec(
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    if (!Succeeded(result)) return Fail(result);
  }
  SqliteStatement select(db_.get(), "SELECT key, type, value FROM preferences");
  if (select.PrepareResult() != SQLITE_OK) return Fail(select.PrepareResult());
  while ((result = select.Step()) == SQLITE_ROW) {
    std::optional<PreferenceValue> value = ReadValue(select);
    if (value) {
      rows.emplace_back(std::string(select.ColumnText(0)), std::move(*value));
    } else {
      // ColumnText renders a number as text, so an int row holding 3000000000 is passed on as
      // "3000000000".
      unreadable.emplace_back(std::string(select.ColumnText(0)), std::string(select.ColumnText(2)));
    }
  }
  // The loop ends on any result but a row; only SQLITE_DONE means the whole table was read.
  if (result != SQLITE_DONE) return Fail(result);
  return {Outcome::Opened, {}};
}

// Turns a SQLite result into an Attempt. A missing column is reported as plain SQLITE_ERROR, which
// counts as damage only when CheckShape asks for it; a lock or I/O error there stays Failed, so a
// healthy file is not moved aside.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::Fail(int result, bool schemaErrorIsDamage) {
  std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(result);
  bool damaged = IsDamage(result) || (schemaErrorIsDamage && (result & 0xff) == SQLITE_ERROR);
  return {damaged ? Outcome::Damaged : Outcome::Failed, std::move(reason), result};
}

// Runs a statement to its end and answers the last step's result, or the prepare error.
// `firstValue` receives column 0 of the first row as text and is left unchanged when there is no
// row.
int SqlitePreferenceStore::Exec(std::string_view sql, std::string* firstValue) {
  SqliteStatement statement(db_.get(), sql);
  if (statement.PrepareResult() != SQLITE_OK) return statement.PrepareResult();
  int result = statement.Step();
  if (result == SQLITE_ROW && firstValue) *firstValue = std::string(statement.ColumnText(0));
  while (result == SQLITE_ROW) result = statement.Step();
  return result;
}

// keepWal: a damaged file's log is evidence; do not fold it into the file or delete it.
void SqlitePreferenceStore::Close(bool keepWal) {
  // Finalized first, because sqlite3_close_v2 keeps a connection alive for as long as statements
  // on it remain.
  for (SqliteStatement* statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_})
    *statement = SqliteStatement();
  if (db_ && keepWal) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db_.reset();
}

std::filesystem::path SqlitePreferenceStore::FreeCorruptName() const {
  std::filesystem::path base = WithSuffix(file_, ".corrupt-" + UtcStamp());
  std::filesystem::path candidate = base;
  // Counts from the same base each time: the plain name, then "-2", then "-3".
  for (int n = 2; std::filesystem::exists(candidate); ++n)
    candidate = WithSuffix(base, "-" + std::to_string(n));
  return candidate;
}

// The side files go first: a -wal left next to a fresh file would be replayed into it.
std::optional<std::filesystem::path> SqlitePreferenceStore::MoveAside() {
  std::filesystem::path target = FreeCorruptName();
  std::error_code error;
  for (const char* suffix : kSideFiles) {
    std::filesystem::path side = WithSuffix(file_, suffix);
    if (!std::filesystem::exists(side, error)) continue;
    // The suffix goes behind the new name, so SQLite still finds the log beside the renamed
    // database.
    std::filesystem::rename(side, WithSuffix(target, suffix), error);
    if (error) {
      Log::Error("preferences: cannot move {} aside: {}", side.string(), error.message());
      return std::nullopt;
    }
  }
  std::filesystem::rename(file_, target, error);
  if (error) {
    Log::Error("preferences: cannot move {} aside: {}", file_.string(), error.message());
    return std::nullopt;
  }
  return target;
}

bool SqlitePreferenceStore::Commit(const PendingChanges& changes) {
  if (changes.Empty()) return true;
  AwaitFile();
  if (!db_ || readOnly_) {
    Log::Error("preferences: save point not written, {} is {}; the changes are kept", file_.string(),
               db_ ? "read-only" : "not open");
    return false;
  }
  int result = WriteAll(changes);
  if (result == SQLITE_DONE) return true;
  std::string reason = sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) rollback_.Run();
  Log::Error("preferences: save point not written to {} ({}); the changes are kept for the next one",
             file_.string(), reason);
  return false;
}

// Answers SQLITE_DONE only once COMMIT has succeeded. An earlier error returns with the
// transaction possibly still open, and Commit rolls it back.
int SqlitePreferenceStore::WriteAll(const PendingChanges& changes) {
  // BEGIN IMMEDIATE takes the write lock at once, so waiting for another connection happens here,
  // before any row is changed.
  int result = begin_.Run();
  if (result != SQLITE_DONE) return result;
  // Must come before the keys: after DeleteAll and SetInt("SoundKey", 1), the table is emptied and
  // then gets that one row.
  if (changes.deleteAll && (result = deleteAll_.Run()) != SQLITE_DONE) return result;
  for (const auto& [key, value] : changes.keys) {
    if (value) {
      result = WriteKey(key, *value);
    } else {
      delete_.BindText(1, key);
      result = delete_.Run();
    }
    if (result != SQLITE_DONE) return result;
  }
  return commit_.Run();
}

// Writes the tag and storage class that ReadValue expects as a pair. A float widens to double
// without loss and so reads back unchanged; a NaN is stored as NULL.
int SqlitePreferenceStore::WriteKey(const std::string& key, const PreferenceValue& value) {
  upsert_.BindText(1, key);
  if (const auto* text = std::get_if<std::string>(&value)) {
    upsert_.BindText(2, kTypeString);
    upsert_.BindText(3, *text);
  } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
    upsert_.BindText(2, kTypeInt);
    upsert_.BindInt(3, *number);
  } else {
    upsert_.BindText(2, kTypeFloat);
    upsert_.BindDouble(3, std::get<float>(value));
  }
  return upsert_.Run();
}

}  // namespace platform
