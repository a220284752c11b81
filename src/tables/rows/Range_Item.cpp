/*
 * Decodes range rows with Min stored before Max, the reverse of MatchLevel_Item's bounds.
 */
#include "tables/rows/Range_Item.h"

bool Range_Item::readImpl() {
  ID = readInt();
  Min = readInt();
  Max = readInt();
  return true;
}

Range_ItemModelImpl::Range_ItemModelImpl() {
  initialise();
}
