/*
 * Decodes robot rows; behaviorType precedes the behavior text, which is stored without being
 * interpreted here.
 */
#include "tables/rows/RobotBehaver_Item.h"

bool RobotBehaver_Item::readImpl() {
  ID = readInt();
  behaviorType = readInt();
  behavior = readLocalString();
  return true;
}

RobotBehaver_ItemModelImpl::RobotBehaver_ItemModelImpl() {
  initialise();
}
