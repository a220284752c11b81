/*
 * Decodes a season's ID and its time, kept as text, in stored order.
 */
#include "tables/rows/CompetitionSeason_Item.h"

bool CompetitionSeason_Item::readImpl() {
  ID = readInt();
  Time = readLocalString();
  return true;
}

CompetitionSeason_ItemModelImpl::CompetitionSeason_ItemModelImpl() {
  initialise();
}
