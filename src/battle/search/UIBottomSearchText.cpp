/*
 * Puts the SearchName of searchElementData on the label once the base has refreshed for the group;
 * without a row the label goes blank.
 */
#include "battle/search/UIBottomSearchText.h"

#include "platform/ui/Text.h"
#include "tables/modules/SearchElementDataModule.h"

void UIBottomSearchText::RefreshItem(int groupIndex) {
  UIBottomSearchBase::RefreshItem(groupIndex);
  if (lblName) lblName->SetText(searchElementData ? searchElementData->DataTemp->SearchName.str() : "");
}
