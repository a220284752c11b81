/*
 * Decodes guide step rows that mix integers and texts, so a read added, dropped or moved shifts
 * the fields after it. IsForce and IsFinger stay integers.
 */
#include "tables/rows/NewUserGuideList_Item.h"

bool NewUserGuideList_Item::readImpl() {
  ID = readInt();
  TriggerType = readInt();
  GuideType = readInt();
  SystemName = readLocalString();
  UIName = readLocalString();
  IsForce = readInt();
  Position = readInt();
  IsFinger = readInt();
  FingerAnimation = readLocalString();
  Text = readLocalString();
  return true;
}

NewUserGuideList_ItemModelImpl::NewUserGuideList_ItemModelImpl() {
  initialise();
}
