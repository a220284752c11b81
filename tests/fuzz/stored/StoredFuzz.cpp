// Reads arbitrary text as a stored document shaped like the game's (numbers,
// texts, dates, lists, maps with int keys, a nested listed class). Whatever
// the text, either it reads whole or it is kept byte for byte under the
// backup key; nothing crashes.
#include "foundation/StoredDocument.h"
#include "platform/core/DateTime.h"
#include "platform/json/JsonMembers.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Actor {
  int ID = 0;
  std::string Name;
  std::vector<int> ListUnlockHead;
  GAME_JSON_MEMBERS(Actor, ID, Name, ListUnlockHead)
};

struct Profile {
  Actor actor;
  tsl::ordered_map<int, int> dicPlayerPackge;
  tsl::ordered_map<int, std::vector<int>> dicCompleteChapterID;
  std::map<int, float> ratios;
  std::optional<std::int64_t> big;
  platform::DateTime When;
  double score = 0;
  bool flag = false;
  GAME_JSON_MEMBERS(Profile, actor, dicPlayerPackge, dicCompleteChapterID, ratios, big, When, score, flag)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::MemoryPreferenceStore store;
  Profile profile;
  const bool whole = StoredDocument::Fill(&store, "Doc", text, profile);
  if (!whole && store.GetString("Doc.corrupt", "") != text) __builtin_trap();  // lost
  if (whole && store.HasKey("Doc.corrupt")) __builtin_trap();
  return 0;
}
