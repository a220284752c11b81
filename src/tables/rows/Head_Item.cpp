/*
 * Decodes a head row in stored column order; constructing the model loads the table.
 */
#include "tables/rows/Head_Item.h"

bool Head_Item::readImpl() {
  ID = readInt();
  HeadImage = readLocalString();
  UnlockType = readInt();
  UnlockValue = readInt();
  IsUnlockDefault = readInt();
  return true;
}

Head_ItemModelImpl::Head_ItemModelImpl() {
  initialise();
}
