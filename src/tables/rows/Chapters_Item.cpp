/*
 * Decodes a story chapter row; the model's constructor loads the table.
 */
#include "tables/rows/Chapters_Item.h"

bool Chapters_Item::readImpl() {
  ID = readInt();
  ChapterName = readLocalString();
  ChapterDES = readLocalString();
  ChapterContent = readLocalString();
  ChapterIcon = readLocalString();
  ChapterUnlock = readInt();
  ChapterRewardID = readLocalString();
  ChapterReward = readLocalString();
  StoryEndBg = readLocalString();
  return true;
}

// Called here, not in the base constructor, so virtual calls reach this class's overrides.
Chapters_ItemModelImpl::Chapters_ItemModelImpl() {
  initialise();
}
