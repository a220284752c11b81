/*
 * Decodes a shop offer, whose two prices are floats among integer and text columns, so each read
 * must match its column's stored type.
 */
#include "tables/rows/Shop_Item.h"

bool Shop_Item::readImpl() {
  ID = readInt();
  ItemId = readInt();
  ItemNum = readInt();
  ItemPosition = readInt();
  ItemSell = readFloat();
  OriginalPrice = readFloat();
  ItemDes = readLocalString();
  ImageGroup = readInt();
  HotText = readLocalString();
  BuyTotal = readInt();
  PurchaseType = readInt();
  PurchaseID = readLocalString();
  return true;
}

Shop_ItemModelImpl::Shop_ItemModelImpl() {
  initialise();
}
