/*
 * Decodes a chapter game row and loads its table on model construction.
 */
#include "tables/rows/ChapterGame_Item.h"

// The reads name no column, so their order and types must follow the stored row.
bool ChapterGame_Item::readImpl() {
  ID = readInt();
  ChapterOperaIDFront = readLocalString();
  FrontOpenF = readInt();
  FrontOpenB = readInt();
  FrontPositionF = readInt();
  FrontPositionB = readInt();
  ChapterOperaIDBack = readLocalString();
  BackOpenF = readInt();
  BackOpenB = readInt();
  BackPositionF = readInt();
  BackPositionB = readInt();
  ChapteLevelID = readInt();
  EnergyUse = readInt();
  LvlRewardID = readLocalString();
  LvlRewardNum = readLocalString();
  return true;
}

ChapterGame_ItemModelImpl::ChapterGame_ItemModelImpl() {
  initialise();
}
