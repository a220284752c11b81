/*
 * Wraps the life of one prepared statement: prepare, bind, step, reset, finalize. Errors from
 * preparing and binding are stored and come out of Step, so Run gives one result for the whole
 * sequence. Run also resets, leaving the statement ready for new bindings.
 */
#include "platform/store/SqliteStatement.h"

#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (prepareResult_ == SQLITE_OK && statement_ == nullptr) prepareResult_ = SQLITE_MISUSE;  // empty SQL
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

// The source is left with a null statement and SQLITE_MISUSE, so stepping it answers an error and
// destroying it does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      prepareResult_(std::exchange(other.prepareResult_, SQLITE_MISUSE)),
      bindResult_(std::exchange(other.bindResult_, SQLITE_OK)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    prepareResult_ = std::exchange(other.prepareResult_, SQLITE_MISUSE);
    bindResult_ = std::exchange(other.bindResult_, SQLITE_OK);
  }
  return *this;
}

// Keeps the first error; a later successful bind must not hide it.
void SqliteStatement::Remember(int bindResult) {
  if (bindResult_ == SQLITE_OK) bindResult_ = bindResult;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
  // step.
  Remember(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  Remember(sqlite3_bind_int64(statement_, index, value));
}

void SqliteStatement::BindDouble(int index, double value) {
  Remember(sqlite3_bind_double(statement_, index, value));
}

int SqliteStatement::Step() {
  if (statement_ == nullptr) return prepareResult_;
  if (bindResult_ != SQLITE_OK) return bindResult_;
  return sqlite3_step(statement_);
}

int SqliteStatement::Run() {
  int result = Step();
  while (result == SQLITE_ROW) result = Step();
  Reset();
  return result;
}

void SqliteStatement::Reset() {
  if (statement_ == nullptr) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  bindResult_ = SQLITE_OK;
}

std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  // The size is asked for after the text, because fetching the text may convert the value and
  // change its byte count.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

}  // namespace platform
