/*
 * Decodes one robot row, then loads the table when its model is constructed.
 */
#include "tables/rows/Robot_Item.h"

bool Robot_Item::readImpl() {
  ID = readInt();
  Name = readLocalString();
  Icon = readLocalString();
  RobotLevel = readInt();
  RobotBehaver = readLocalString();
  return true;
}

Robot_ItemModelImpl::Robot_ItemModelImpl() {
  // Any virtual calls made here reach this class's overrides; from a base constructor they would
  // not.
  initialise();
}
