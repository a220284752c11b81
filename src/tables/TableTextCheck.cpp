#include "tables/TableTextCheck.h"

#include "tables/Utf8Validator.h"

#include <cstring>
#include <string_view>

namespace {

// The cell list and the laid-out text, per thread, kept between tables so a
// load of all tables allocates them once.
struct Scratch {
  std::vector<std::uint64_t> cells;
  std::vector<std::uint8_t> text;
  bool inUse = false;
};
thread_local Scratch scratch;

constexpr std::size_t kChunk = 64;

// Copies `length` bytes from `from`, which has at least `readable` bytes, to
// `to`, which has room for `length` + kChunk. Most cells are shorter than a
// chunk, so where the source allows it a whole chunk is copied whatever the
// length (fixed-size copies, no branch on the length to mispredict).
void CopyCell(std::uint8_t* to, const std::uint8_t* from, std::size_t length, std::size_t readable) {
  if (length + kChunk > readable) {
    std::memcpy(to, from, length);
    return;
  }
  std::memcpy(to, from, kChunk);
  for (std::size_t at = kChunk; at < length; at += kChunk) std::memcpy(to + at, from + at, kChunk);
}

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

bool TableTextCheck::AllValid() const {
  std::vector<std::uint8_t> ownText;
  std::vector<std::uint8_t>& text = usesScratch ? scratch.text : ownText;
  // The cells are disjoint parts of the table, so with a zero byte each they
  // take at most its size plus one byte per cell.
  const std::size_t room = table.size() + count + kChunk;
  if (text.size() < room) text.resize(room);
  std::uint8_t* out = text.data();
  for (std::size_t i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(cells[i] >> 32);
    const auto length = static_cast<std::size_t>(cells[i] & 0xFFFFFFFFu);
    CopyCell(out, table.data() + offset, length, table.size() - offset);
    out += length;
    *out++ = 0;
  }
  return Utf8Validator::IsValid(
      std::string_view(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(out - text.data())));
}
