/*
 * Decodes a chapter's search settings by position; swapping two reads of the same type would still
 * compile but fill the wrong fields.
 */
#include "tables/rows/SearchLevel_Item.h"

bool SearchLevel_Item::readImpl() {
  ChapterID = readInt();
  Difficult = readInt();
  DifficultName = readLocalString();
  AddExp = readInt();
  LevelUpExp = readInt();
  ElementTotal = readInt();
  SearchCount = readInt();
  ElementDistribution = readLocalString();
  Time = readInt();
  Reward = readInt();
  PrefabName = readLocalString();
  return true;
}

SearchLevel_ItemModelImpl::SearchLevel_ItemModelImpl() {
  initialise();
}
