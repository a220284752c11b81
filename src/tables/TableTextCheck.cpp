#include "tables/TableTextCheck.h"

#include "tables/Utf8Validator.h"

#include <algorithm>
#include <string_view>

namespace {

// One copy buffer per thread, kept between tables, so a load of all tables
// allocates it once.
struct Scratch {
  std::vector<std::uint8_t> buffer;
  bool inUse = false;
};
thread_local Scratch scratch;

}  // namespace

TableTextCheck::TableTextCheck(const Bytes& bytes) : size(bytes.size()) {
  if (!scratch.inUse) {
    if (scratch.buffer.size() < size) scratch.buffer.resize(size);
    scratch.inUse = usesScratch = true;
    copy = scratch.buffer.data();
  } else {
    own = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    copy = own.get();
  }
  if (size > 0) std::memcpy(copy, bytes.data(), size);
  Blank(0, std::min<std::size_t>(size, 4));  // the row count
}

TableTextCheck::~TableTextCheck() {
  if (usesScratch) scratch.inUse = false;
}

bool TableTextCheck::AllValid(std::int64_t end) const {
  const std::size_t checked = std::clamp<std::int64_t>(end, 0, static_cast<std::int64_t>(size));
  return Utf8Validator::IsValid(std::string_view(reinterpret_cast<const char*>(copy), checked));
}
