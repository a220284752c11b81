// SqliteStatement: one prepared SQLite statement with bound parameters,
// finalized when it goes away. Bind errors are remembered and answered by the
// next Run, so a caller checks one result per statement.
//
//   platform::SqliteStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
//   insert.BindText(1, "SoundKey");
//   insert.BindInt(2, 1);
//   if (insert.Run() != SQLITE_DONE) { /* log sqlite3_errmsg(db) */ }
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace platform {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // SQLITE_OK when the statement was prepared.
  int PrepareResult() const { return prepareResult_; }

  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);

  // One step: SQLITE_ROW, SQLITE_DONE or an error code. Reset() before reuse.
  int Step();
  // Steps to the end, then resets and clears the bindings: SQLITE_DONE or an error code.
  int Run();
  void Reset();

  int ColumnType(int column) const { return sqlite3_column_type(statement_, column); }
  std::string_view ColumnText(int column) const;
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

 private:
  void Remember(int bindResult);

  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = SQLITE_MISUSE;
  int bindResult_ = SQLITE_OK;
};

}  // namespace platform
