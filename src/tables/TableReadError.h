// TableReadError: a table file that cannot be read as it stands (a read past
// the end of its bytes, an impossible string length).
//
// The row readers throw it; the table loader catches it, logs its message and
// keeps the rows it completed before the failure.
//
//   if (position + 4 > size) throw TableReadError("read of 4 bytes at 18 passes the end (20 bytes)");
#pragma once

#include <stdexcept>
#include <string>

class TableReadError : public std::runtime_error {
 public:
  explicit TableReadError(const std::string& message) : std::runtime_error(message) {}
};
