/*
 * Fills and shows the chapter box; the exit button closes the view through UIManager, while
 * Close() itself just hides the node.
 */
#include "story/UIStoryInfoView.h"

#include "foundation/GameTool.h"
#include "ui/UIManager.h"

#include <string>

void UIStoryInfoView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnExit, [] { UIManager::getInstance().Close<UIStoryInfoView>(); });
}

// A null item leaves the box and its texts as they were.
void UIStoryInfoView::OpenInfoTip(const std::shared_ptr<ChaptersDataItem>& dataItem) {
  if (!dataItem) return;
  if (btnInfo) btnInfo->SetActive(true);
  if (lblInfo) lblInfo->SetText(dataItem->DataTemp->ChapterDES.str());
  if (lblIndex) lblIndex->SetText(std::to_string(dataItem->DataTemp->ID));
}

void UIStoryInfoView::Close() {
  if (btnInfo) btnInfo->SetActive(false);
}
