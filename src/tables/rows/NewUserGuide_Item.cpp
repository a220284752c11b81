/*
 * Decodes guide sequence rows; Contain is stored as text without being split here, and IsForce
 * follows it.
 */
#include "tables/rows/NewUserGuide_Item.h"

bool NewUserGuide_Item::readImpl() {
  ID = readInt();
  TriggerType = readInt();
  TriggerNum = readInt();
  Contain = readLocalString();
  IsForce = readInt();
  return true;
}

NewUserGuide_ItemModelImpl::NewUserGuide_ItemModelImpl() {
  initialise();
}
