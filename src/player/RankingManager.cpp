/*
 * Restores the ranking record from its stored text, with defaults for empty text.
 */
#include "player/RankingManager.h"

#include "foundation/PlayerPrefsKey.h"
#include "foundation/StoredDocument.h"

#include <string>

RankingManager RankingManager::Deserialize(platform::PreferenceStore* store) {
  const std::string text = StoredDocument::ReadText(store, PlayerPrefsKey::RankingDataJson);
  RankingManager restored;
  if (text.empty()) return restored;
  if (StoredDocument::Fill(store, PlayerPrefsKey::RankingDataJson, text, restored)) return restored;
  // A failed Fill may leave `restored` half filled, so a new record is returned.
  return RankingManager();
}
