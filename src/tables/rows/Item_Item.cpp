/*
 * Decodes an item row, three texts between the ID and two integers, and loads the table on model
 * construction.
 */
#include "tables/rows/Item_Item.h"

bool Item_Item::readImpl() {
  ID = readInt();
  ItemIcon = readLocalString();
  ItemName = readLocalString();
  ItemDes = readLocalString();
  ItemSP = readInt();
  ItemType = readInt();
  return true;
}

Item_ItemModelImpl::Item_ItemModelImpl() {
  initialise();
}
