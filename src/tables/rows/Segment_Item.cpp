/*
 * Decodes a score segment row: four integers first, then its two text columns.
 */
#include "tables/rows/Segment_Item.h"

bool Segment_Item::readImpl() {
  ID = readInt();
  ScoreMin = readInt();
  ScoreMax = readInt();
  Segment = readInt();
  Name = readLocalString();
  Icon = readLocalString();
  return true;
}

Segment_ItemModelImpl::Segment_ItemModelImpl() {
  initialise();
}
