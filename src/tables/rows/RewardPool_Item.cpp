/*
 * Decodes an integer key and its reward text, which is not parsed here.
 */
#include "tables/rows/RewardPool_Item.h"

bool RewardPool_Item::readImpl() {
  ID = readInt();
  Reward = readLocalString();
  return true;
}

RewardPool_ItemModelImpl::RewardPool_ItemModelImpl() {
  initialise();
}
