/*
 * Reads a sign-in row, with its reward's type, amount and icon, by position.
 */
#include "tables/rows/Sign_Item.h"

bool Sign_Item::readImpl() {
  ID = readInt();
  Name = readLocalString();
  RewardType = readInt();
  RewardValue = readInt();
  RewardIcon = readLocalString();
  return true;
}

Sign_ItemModelImpl::Sign_ItemModelImpl() {
  initialise();
}
