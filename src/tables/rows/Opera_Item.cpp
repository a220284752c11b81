/*
 * Decodes dialogue rows; both position integers sit between BackUse and PersonImage, and the row
 * closes with four texts ending in PersonName.
 */
#include "tables/rows/Opera_Item.h"

bool Opera_Item::readImpl() {
  ID = readInt();
  OperaType = readInt();
  BackUse = readLocalString();
  DialogPosition = readInt();
  PersonPosition = readInt();
  PersonImage = readLocalString();
  PersonAnim = readLocalString();
  DialogDes = readLocalString();
  PersonName = readLocalString();
  return true;
}

Opera_ItemModelImpl::Opera_ItemModelImpl() {
  initialise();
}
