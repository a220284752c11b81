#include "player/RankingManager.h"

#include "foundation/PlayerPrefsKey.h"
#include "player/StoredDocument.h"

#include <string>

RankingManager RankingManager::Deserialize(platform::PreferenceStore* store) {
  const std::string text = store ? store->GetString(PlayerPrefsKey::RankingDataJson, "") : std::string();
  RankingManager restored;
  if (text.empty()) return restored;
  if (StoredDocument::Fill(store, PlayerPrefsKey::RankingDataJson, text, restored)) return restored;
  return RankingManager();
}
