// UIStoryInfoView: the chapter information box: the case's number and its
// description, with an exit button.
//
//   UIStoryInfoView* info = co_await UIManager::getInstance().Open<UIStoryInfoView>();
//   info->OpenInfoTip(chapter);
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIBase.h"

#include <memory>

class UIStoryInfoView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIStoryInfoView";

  UIStoryInfoView() {
    Bind(btnInfo, "btnInfo");
    Bind(lblInfo, "lblInfo");
    Bind(lblIndex, "lblIndex");
    Bind(btnExit, "btnExit");
  }

  void InitView() override;
  void OpenInfoTip(const std::shared_ptr<ChaptersDataItem>& dataItem);
  void Close() override;

  platform::Node* btnInfo = nullptr;
  platform::Text* lblInfo = nullptr;
  platform::Text* lblIndex = nullptr;
  platform::Button* btnExit = nullptr;
};
