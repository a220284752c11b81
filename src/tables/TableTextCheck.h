// TableTextCheck: the UTF-8 check of every string cell of one table in a
// single pass. Checking cells one by one costs a call and a warm-up per cell,
// and a table holds hundreds of short ones.
//
// The check works on a copy of the table in which the reader blanks (zeroes)
// every byte it reads as something other than text: the row count, row
// lengths, string lengths, numbers. What is left is the text cells, each
// fenced by zero bytes, which are ASCII; so the copy is valid UTF-8 exactly
// when every cell is. When it is not, the loader reads the table again
// checking each cell on its own, which finds, logs and empties the bad ones.
//
//   TableTextCheck check(bytes);                   // copies the bytes, blanks the row count
//   row.readFromBytes(bytes, 4, &check);           // the readers blank what they read
//   if (!check.AllValid(row.position)) ReadAgainCellByCell();
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class TableTextCheck {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit TableTextCheck(const Bytes& bytes);
  ~TableTextCheck();
  TableTextCheck(const TableTextCheck&) = delete;
  TableTextCheck& operator=(const TableTextCheck&) = delete;

  // Marks bytes [offset, offset + count) as not text; the reader has checked
  // that they lie inside the table.
  void Blank(std::int64_t offset, std::size_t count) { std::memset(copy + offset, 0, count); }

  // Whether the text cells in bytes [0, end) are all UTF-8.
  bool AllValid(std::int64_t end) const;

 private:
  std::uint8_t* copy = nullptr;
  std::size_t size = 0;
  // A check made while another is running (none is, today) gets a buffer of
  // its own instead of the thread's scratch buffer.
  std::unique_ptr<std::uint8_t[]> own;
  bool usesScratch = false;
};
