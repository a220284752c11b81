/*
 * Decodes level rows; the SpecialIcon text must be consumed before Time and Difficulty can be
 * read.
 */
#include "tables/rows/Level_Item.h"

bool Level_Item::readImpl() {
  ID = readInt();
  PrefabItemId = readInt();
  SpecialIcon = readLocalString();
  Time = readInt();
  Difficulty = readInt();
  return true;
}

Level_ItemModelImpl::Level_ItemModelImpl() {
  initialise();
}
