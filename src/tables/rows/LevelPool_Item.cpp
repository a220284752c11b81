/*
 * Decodes rows of two integers and starts the table load when the model is constructed.
 */
#include "tables/rows/LevelPool_Item.h"

bool LevelPool_Item::readImpl() {
  LevelPool = readInt();
  LevelContain = readInt();
  return true;
}

LevelPool_ItemModelImpl::LevelPool_ItemModelImpl() {
  // Called here because virtual calls in the base constructor would not reach this class's
  // overrides.
  initialise();
}
