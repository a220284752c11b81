/*
 * Shows the end page of a chapter in one of two states: the received group, or the reward group
 * with its slots filled. InitView finds the slot nodes and must run before RefreshInfo, which
 * picks the state and passes rewards to ShowReward; the icons load in routines of their own. Both
 * buttons lead to OnBtnClose, which leaves through the battle room or to the main view.
 */
#include "story/UIStoryEndView.h"

#include "foundation/RoomHost.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "story/StoryController.h"
#include "story/UIItemMainStory.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <exception>
#include <string>

UIStoryEndView::UIStoryEndView() {
  Bind(groupReceived, "groupReceived");
  Bind(groupReward, "groupReward");
  Bind(lblDes, "lblDes");
  Bind(lblChapterName, "lblChapterName");
  Bind(picBg, "picBg");
  Bind(btnClose, "btnClose");
  Bind(btnConfirm, "btnConfirm");
}

void UIStoryEndView::InitView() {
  UIBase::InitView();
  for (int i = 0; i < kRewardSlots; ++i) {
    RewardItem& slot = listRewardItem[i];
    // Names count from 1 and the array from 0, so slot 0 is RewardItem1. A slot that is not found
    // keeps a null root, which ShowReward and the hiding loop in RefreshInfo pass over.
    slot.root = GetChildElement<platform::Node>(fmt::format("RewardItem{}", i + 1));
    if (!slot.root) {
      platform::Log::Error("UIStoryEndView: the template has no RewardItem{}", i + 1);
      continue;
    }
    // Each slot has children of the same names: look inside the slot, not in objDic.
    auto find = [&](const char* name) { return slot.root->Find(name); };
    if (platform::Node* n = find("lblName")) slot.lblName = n->GetComponent<platform::Text>();
    if (platform::Node* n = find("lblNum")) slot.lblNum = n->GetComponent<platform::Text>();
    if (platform::Node* n = find("picRewardIcon")) slot.picRewardIcon = n->GetComponent<platform::Image>();
  }
  GameTool::SetBtnFunc(btnClose, [this] { OnBtnClose(); });
  GameTool::SetBtnFunc(btnConfirm, [this] { OnBtnClose(); });
}

void UIStoryEndView::RefreshInfo(bool isComplete, int chapterId) {
  // Cleared before any early return, so a page shown again can be closed again even when its
  // chapter is not found.
  leaving = false;
  if (groupReceived) groupReceived->SetActive(isComplete);
  if (groupReward) groupReward->SetActive(!isComplete);
  auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>();
  std::shared_ptr<ChaptersDataItem> chapter = chapters ? chapters->GetData(chapterId) : nullptr;
  if (!chapter) {
    platform::Log::Error("UIStoryEndView: no chapter {}", chapterId);
    return;
  }
  if (lblChapterName) lblChapterName->SetText(chapter->DataTemp->ChapterName.str());
  StoryController::ShowSprite(routines_, picBg, chapter->DataTemp->StoryEndBg.str(), UIItemMainStory::kBackgroundFolder);
  // The slots may keep old contents here, since groupReward, switched off above, is not in use in
  // this state.
  if (isComplete) return;
  if (lblDes) lblDes->SetText("恭喜你完成" + chapter->DataTemp->ChapterName + "案件");
  int i = 0;
  // i carries on into the loop below: with two rewards, slots 0 and 1 are filled and the rest
  // hidden. Rewards beyond kRewardSlots are not shown.
  for (const auto& [itemId, num] : chapter->dicReward) {
    if (i >= kRewardSlots) break;
    ShowReward(listRewardItem[i++], itemId, num);
  }
  for (; i < kRewardSlots; ++i)
    if (listRewardItem[i].root) listRewardItem[i].root->SetActive(false);
}

// The slot is switched on again because an earlier RefreshInfo with fewer rewards may have hidden
// it. The count is written before the item is checked, so an unknown item still shows its number.
void UIStoryEndView::ShowReward(RewardItem& slot, int itemId, int num) {
  if (!slot.root) return;
  slot.root->SetActive(true);
  auto items = DataModuleManger::getInstance().GetDataModule<ItemDataModule>();
  auto item = items ? items->GetData(itemId) : nullptr;
  if (slot.lblNum) slot.lblNum->SetText(std::to_string(num));
  if (!item) {
    platform::Log::Error("UIStoryEndView: no item {}", itemId);
    return;
  }
  if (slot.lblName) slot.lblName->SetText(item->DataTemp->ItemName.str());
  // Icon and name are parameters, so they live in the coroutine frame while the pictures load,
  // after ShowReward has returned.
  routines_.Start([](platform::Ref<platform::Image> icon,
                                   std::string name) -> platform::Task<void> {
    platform::SpriteRef sprite;
    // C++ does not allow co_await inside a catch block, so the second load stands after this try
    // and depends on sprite being empty. That covers both an atlas that failed to load and one
    // without this name.
    try {
      platform::SpriteAtlasRef atlas = co_await ResourcesManager::GetSpriteAtlas("AtlasGameItem");
      if (atlas) sprite = atlas->GetSprite(name);
    } catch (const std::exception& error) {
      platform::Log::Warning("UIStoryEndView: no item atlas ({}); the loose picture is used", error.what());
    }
    // Until the atlas holds the icon, the interface picture of the same name stands in.
    if (!sprite) {
      try {
        sprite = co_await ResourcesManager::GetSprite(name, "UI/", ".png");
      } catch (const std::exception& error) {
        platform::Log::Warning("UIStoryEndView: no icon {} ({})", name, error.what());
      }
    }
    // When both loads fail the image keeps the picture it had; a slot without an image is passed
    // over.
    if (icon && sprite) icon->SetSprite(sprite);
  }(slot.picRewardIcon, item->DataTemp->ItemIcon.str()), "UIStoryEndView: a reward icon");
}

void UIStoryEndView::OnBtnClose() {
  // Two buttons, and a tap on each during the close animation: leave once.
  if (leaving) return;
  leaving = true;
  UIManager::getInstance().Close<UIStoryEndView>();
  RoomHost* rooms = RoomHost::Instance();
  // With a battle room manager present, leaving means releasing the battle; otherwise there is
  // none to release and the main view is opened directly.
  if (rooms && rooms->RoomManager()) {
    rooms->BattleRelease(false, true);
    return;
  }
  StoryController::OpenMainViewOnce();
}
