// Every input is checked by the vector path, the scalar path and the decoding
// check of the schema; any disagreement is a finding. The input is also tried
// after 31 ASCII bytes, so that its start falls just before a block edge.
#include "tables/Utf8Validator.h"
#include "tables/schema/FieldValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Compare(std::string_view text) {
  const bool expected = tables::IsValidUtf8(text);
  const bool scalar = Utf8Validator::IsValidScalar(text);
  const bool simd = Utf8Validator::IsValidSimd(text);
  const bool dispatched = Utf8Validator::IsValid(text);
  if (scalar == expected && simd == expected && dispatched == expected) return;
  std::fprintf(stderr, "utf8_fuzz: decoding check %d, scalar %d, simd %d, IsValid %d on %zu bytes\n",
               expected, scalar, simd, dispatched, text.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Compare(text);
  Compare(std::string(31, 'a') + std::string(text));
  return 0;
}
