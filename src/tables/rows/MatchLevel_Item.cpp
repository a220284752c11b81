/*
 * Decodes rows of four integers, with UserIndexMax stored ahead of UserIndexMin, so swapping those
 * reads would exchange the bounds.
 */
#include "tables/rows/MatchLevel_Item.h"

bool MatchLevel_Item::readImpl() {
  id = readInt();
  UserIndexMax = readInt();
  UserIndexMin = readInt();
  LevelPool = readInt();
  return true;
}

MatchLevel_ItemModelImpl::MatchLevel_ItemModelImpl() {
  initialise();
}
