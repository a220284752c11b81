/*
 * Decodes three integers and then two texts per row; RobotID and RobotWeight are kept as text,
 * without parsing here.
 */
#include "tables/rows/MatchRobot_Item.h"

bool MatchRobot_Item::readImpl() {
  ID = readInt();
  UserIndexMax = readInt();
  UserIndexMin = readInt();
  RobotID = readLocalString();
  RobotWeight = readLocalString();
  return true;
}

MatchRobot_ItemModelImpl::MatchRobot_ItemModelImpl() {
  initialise();
}
