/*
 * Decodes an integer key followed by one view name per row.
 */
#include "tables/rows/PreLoad_LevelInfo.h"

bool PreLoad_LevelInfo::readImpl() {
  ID = readInt();
  ViewName = readLocalString();
  return true;
}

PreLoad_LevelInfoModelImpl::PreLoad_LevelInfoModelImpl() {
  initialise();
}
