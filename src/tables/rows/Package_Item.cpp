/*
 * Decodes package rows, keeping PackageID and PackageNum as text, without converting them to
 * numbers.
 */
#include "tables/rows/Package_Item.h"

bool Package_Item::readImpl() {
  ID = readInt();
  PackageID = readLocalString();
  PackageNum = readLocalString();
  return true;
}

Package_ItemModelImpl::Package_ItemModelImpl() {
  initialise();
}
