// UIPlayerInfo: the player card. An info page (head, name, segment, id,
// cumulative score, rank) with name editing and head selection, and a
// settings page with the sound and vibration switches.
//
//   co_await UIManager::getInstance().Open<UIPlayerInfo>();   // info page on
//   UIPlayerInfo::ValidateName("侦探小", U'王');              // U'王': 12 bytes fit
//
// A name is at most MaxLimit (12) bytes of UTF-8: 12 Latin letters or 4
// Chinese characters, never a control character (NameRules). 改名 puts the
// focused field in the name's place with 确定 beside it; at the end of editing
// (Return or 确定) the name is cleaned and cut at a whole character, and a
// blank one is refused with the tip "名字不能为空" (the name stays).
// Language buttons are the buttons inside groupLanguage; they only write
// their language to the log, so the template shows only the one the game has
// (简体中文), and keeps 分享 hidden: there is nothing to share to.
#pragma once

#include "foundation/GameAction.h"
#include "platform/engine/RoutineScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerInfo.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

class UIPlayerInfo : public UIBase {
 public:
  static constexpr const char* ClassName = "UIPlayerInfo";
  static constexpr int MaxLimit = PlayerInfo::kNameMaxBytes;

  UIPlayerInfo();

  // The character, or 0 for a control character or when the text with it
  // would be longer than MaxLimit bytes.
  static char32_t ValidateName(const std::string& text, char32_t character);

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void Open(const UIValues& values) override;
  void RefreshInfo();
  void RefreshSetting();

  platform::Node* groupInfo = nullptr;
  platform::Image* picHead = nullptr;
  platform::Text* lblName = nullptr;
  platform::Text* lblSegment = nullptr;
  platform::Text* lblID = nullptr;
  platform::Text* lblScore = nullptr;
  platform::Image* picSegment = nullptr;
  platform::Text* lblRank = nullptr;
  platform::Button* btnChangeHead = nullptr;
  platform::Button* btnChangeName = nullptr;
  platform::InputField* inputName = nullptr;
  platform::Button* btnConfirmName = nullptr;  // shown while the name is edited
  platform::Node* groupSetting = nullptr;
  platform::Toggle* togVibrate = nullptr;
  platform::Toggle* togMusic = nullptr;
  platform::Button* btnShare = nullptr;
  platform::Button* btnSelectLanguage = nullptr;
  platform::Node* groupLanguage = nullptr;
  std::vector<platform::Button*> ListLanguage;
  platform::Button* btnClose = nullptr;
  platform::Toggle* togPlayerInfo = nullptr;
  platform::Toggle* togSetting = nullptr;

 private:
  void GroupPageToggles();
  void ShowNameEdit(bool editing);
  // 改名: the field in the label's place with the name, focused, and 确定 beside it.
  void StartNameEdit();
  void OnEndEdit(const std::string& text);
  GameAction<const std::string&> onName_;
  GameAction<const std::string&> onHead_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
