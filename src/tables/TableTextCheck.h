// TableTextCheck: the UTF-8 check of every string cell of one table in a
// single pass. Checking cells one by one costs a call and a warm-up per cell,
// and a table holds hundreds of short ones.
//
// While the rows are read, each cell's place in the table is noted (one
// 64-bit store, which leaves the reader's cursor in a register). The check
// then validates, in one pass, a copy of the table in which every byte outside
// the cells is zero. Zero is ASCII, and at least the two length bytes of the
// next cell lie between two cells, so a character cannot run from one cell
// into the next: the copy is valid exactly when every cell is. When it is
// not, the loader reads the table again checking each cell on its own, which
// finds, logs and empties the bad ones.
//
//   TableTextCheck check(bytes);
//   row.readFromBytes(bytes, 4, &check);     // each string cell is noted with Add
//   if (!check.AllValid()) ReadAgainCellByCell();
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TableTextCheck {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit TableTextCheck(const Bytes& bytes);
  ~TableTextCheck();
  TableTextCheck(const TableTextCheck&) = delete;
  TableTextCheck& operator=(const TableTextCheck&) = delete;

  // Notes the cell at bytes [offset, offset + length); the reader has checked
  // that it lies inside the table. A table has room for a cell per two bytes,
  // which its string lengths take at the least.
  void Add(std::int32_t offset, std::int32_t length) {
    cells[count++] = (static_cast<std::uint64_t>(offset) << 32) | static_cast<std::uint32_t>(length);
  }

  // Whether every cell noted so far is UTF-8.
  bool AllValid() const;

 private:
  const Bytes& table;
  std::uint64_t* cells = nullptr;
  std::size_t count = 0;
  // A check made while another is running (none is, today) gets buffers of
  // its own instead of the thread's scratch buffers.
  std::vector<std::uint64_t> ownCells;
  bool usesScratch = false;
};
