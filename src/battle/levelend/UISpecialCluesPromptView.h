// UISpecialCluesPromptView: before the first picture of a story find level
// that holds special items, the chapter's special clues: the chapter's name
// and its clues, the ones already found in colour. Closing it shows the
// first picture and starts the countdown.
//
//   co_await UIManager::getInstance().Open<UISpecialCluesPromptView>({std::any(battleController)});   // LevelManager.StartLevel
//   // btnClose: LevelManager::YieldStartLevel(), then the view closes
#pragma once

#include "battle/levelend/UISpecialCluesItem.h"
#include "platform/engine/RoutineScope.h"
#include "platform/scene/Ref.h"
#include "ui/UIBase.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Node;
class Text;
}  // namespace platform
class ChaptersDataItem;

class BattleController;
class UISpecialCluesPromptView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISpecialCluesPromptView";

  UISpecialCluesPromptView();

  platform::Button* btnClose = nullptr;
  platform::Text* lblTitle = nullptr;
  platform::Node* list = nullptr;
  std::shared_ptr<ChaptersDataItem> chaptersData;
  std::vector<platform::Ref<UISpecialCluesItem>> listItem;
  tsl::ordered_map<int, std::string> dicSpecialIcon;

  void InitView() override;
  void Open(const UIValues& values) override;

  void OnClickClose();

 private:
  // The round's controller that opened the offer; nullptr when none was handed.
  BattleController* screen_ = nullptr;
  // The view outlives rooms: the clues follow the chapter of the room in play.
  void LoadChapter();

  int chapterId_ = 0;
  bool closing_ = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};
