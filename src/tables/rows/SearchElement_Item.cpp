/*
 * Fills a search group row, whose first integer is the model's key.
 */
#include "tables/rows/SearchElement_Item.h"

bool SearchElement_Item::readImpl() {
  GroupIndex = readInt();
  ShadowImage = readLocalString();
  SearchName = readLocalString();
  return true;
}

SearchElement_ItemModelImpl::SearchElement_ItemModelImpl() {
  initialise();
}
