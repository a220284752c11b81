#include "tables/TableTextCheck.h"

#include "tables/Utf8Validator.h"

#include <cstring>
#include <string_view>

namespace {

// The cell list and the copy of the table, per thread, kept between tables so
// a load of all tables allocates them once.
struct Scratch {
  std::vector<std::uint64_t> cells;
  std::vector<std::uint8_t> text;
  bool inUse = false;
};
thread_local Scratch scratch;

constexpr std::size_t kChunk = 16;

}  // namespace

TableTextCheck::TableTextCheck(const Bytes& bytes) : table(bytes) {
  const std::size_t most = bytes.size() / 2 + 1;
  std::vector<std::uint64_t>* list = &ownCells;
  if (!scratch.inUse) {
    scratch.inUse = usesScratch = true;
    list = &scratch.cells;
  }
  if (list->size() < most) list->resize(most);
  cells = list->data();
}

TableTextCheck::~TableTextCheck() {
  if (usesScratch) scratch.inUse = false;
}

// The copy keeps the cells where they are in the table and zeroes the gaps
// between them. Gaps and the starts of cells are written in whole 16-byte
// chunks (no branch on their lengths to mispredict): zeroing a gap may run on
// into the cell after it, so that cell's first chunk is copied again from the
// table at once. Cells are visited in table order, so a chunk copied again
// never undoes a gap that is already zeroed.
bool TableTextCheck::AllValid() const {
  if (count == 0) return true;
  std::vector<std::uint8_t> ownText;
  std::vector<std::uint8_t>& text = usesScratch ? scratch.text : ownText;
  const std::size_t size = table.size();
  if (text.size() < size + kChunk) text.resize(size + kChunk);
  std::uint8_t* copy = text.data();
  const std::uint8_t* from = table.data();
  std::memcpy(copy, from, size);
  std::size_t end = 0;  // the end of the last cell placed
  for (std::size_t i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(cells[i] >> 32);
    const auto length = static_cast<std::size_t>(cells[i] & 0xFFFFFFFFu);
    for (std::size_t at = end; at < offset; at += kChunk) std::memset(copy + at, 0, kChunk);
    if (offset + kChunk <= size) {
      std::memcpy(copy + offset, from + offset, kChunk);
    } else {
      std::memcpy(copy + offset, from + offset, size - offset);
    }
    end = offset + length;
  }
  return Utf8Validator::IsValid(std::string_view(reinterpret_cast<const char*>(copy), end));
}
