/*
 * Reads a picture set: its integer key, then three texts in stored order.
 */
#include "tables/rows/Shop_ShopImage.h"

bool Shop_ShopImage::readImpl() {
  ID = readInt();
  ShopItemIcon = readLocalString();
  OriginalPriceBg = readLocalString();
  BackGround = readLocalString();
  return true;
}

Shop_ShopImageModelImpl::Shop_ShopImageModelImpl() {
  initialise();
}
