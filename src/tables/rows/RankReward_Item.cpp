/*
 * Decodes reward rows; they are keyed by ID, so several may share a Segment.
 */
#include "tables/rows/RankReward_Item.h"

bool RankReward_Item::readImpl() {
  ID = readInt();
  Segment = readInt();
  Reward = readLocalString();
  return true;
}

RankReward_ItemModelImpl::RankReward_ItemModelImpl() {
  initialise();
}
