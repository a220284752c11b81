/*
 * Decodes ranking rows; both texts must be read before the score bounds, lower bound first.
 */
#include "tables/rows/Rank_Item.h"

bool Rank_Item::readImpl() {
  id = readInt();
  UserName = readLocalString();
  UserHead = readLocalString();
  ScoreMin = readInt();
  ScoreMax = readInt();
  return true;
}

Rank_ItemModelImpl::Rank_ItemModelImpl() {
  initialise();
}
