/*
 * Fills the player card from PlayerInfo and sends the player's edits back to it. InitView wires
 * the buttons, toggles and name field; Open then fills the info page and makes it the current one.
 * While the view is active, two listeners keep the name and head picture in step with PlayerInfo,
 * and OnDisActive takes them off again. A name edit runs from StartNameEdit through ValidateName,
 * for each typed character, to OnEndEdit, which cleans the text before storing it. Picture loads
 * run in routines_, and the widgets are null-checked before use, so a template may lack some of
 * them.
 */
#include "meta/home/UIPlayerInfo.h"

#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "meta/home/UISelectHeadView.h"
#include "platform/core/Log.h"
#include "platform/ui/ToggleGroup.h"
#include "player/NameRules.h"
#include "player/PlayerInfo.h"
#include "story/StoryController.h"
#include "tables/modules/SegmentDataModule.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace {

void SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The bytes of one code point in UTF-8.
int Utf8Length(char32_t c) {
  // The limits are UTF-8's own: U+007F is the last one-byte code point, U+07FF the last of two
  // bytes and U+FFFF the last of three. So 'A' takes 1, 王 (U+738B) takes 3 and an emoji such as
  // U+1F600 takes 4.
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

}  // namespace

UIPlayerInfo::UIPlayerInfo() {
  Bind(groupInfo, "groupInfo");
  Bind(picHead, "picHead");
  Bind(lblName, "lblName");
  Bind(lblSegment, "lblSegment");
  Bind(lblID, "lblID");
  Bind(lblScore, "lblScore");
  Bind(picSegment, "picSegment");
  Bind(lblRank, "lblRank");
  Bind(btnChangeHead, "btnChangeHead");
  Bind(btnChangeName, "btnChangeName");
  Bind(inputName, "inputName");
  Bind(btnConfirmName, "btnConfirmName");
  Bind(groupSetting, "groupSetting");
  Bind(togVibrate, "togVibrate");
  Bind(togMusic, "togMusic");
  Bind(btnShare, "btnShare");
  Bind(btnSelectLanguage, "btnSelectLanguage");
  Bind(groupLanguage, "groupLanguage");
  Bind(btnClose, "btnClose");
  Bind(togPlayerInfo, "togPlayerInfo");
  Bind(togSetting, "togSetting");
}

// The limit counts bytes, not characters: text.size() is the UTF-8 length so far. After eleven
// Latin letters one more letter gives 12 and passes, while 王 gives 11 + 3 = 14 and is refused.
char32_t UIPlayerInfo::ValidateName(const std::string& text, char32_t character) {
  if (!NameRules::IsAllowed(character)) return 0;
  return static_cast<int>(text.size()) + Utf8Length(character) > MaxLimit ? 0 : character;
}

void UIPlayerInfo::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnClose, [] { UIManager::getInstance().Close<UIPlayerInfo>(); });
  GameTool::SetBtnFunc(btnShare, nullptr);
  GameTool::SetBtnFunc(btnChangeHead, [this] {
    // The lambda captures nothing on purpose: a coroutine reads captures from the lambda object,
    // not from its own frame, and this temporary is gone when the statement ends.
    routines_.Start(
        []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UISelectHeadView>(); }(), "UIPlayerInfo: open UISelectHeadView");
  });
  GameTool::SetBtnFunc(btnChangeName, [this] { StartNameEdit(); });
  // The field's end of editing stores the name (Return does the same).
  GameTool::SetBtnFunc(btnConfirmName, [this] {
    if (inputName) inputName->DeactivateInputField();
  });
  GameTool::SetBtnFunc(btnSelectLanguage, [this] {
    if (groupLanguage) groupLanguage->SetActive(true);
  });
  if (groupLanguage) {
    // Children without a Button are skipped, so groupLanguage may also hold decoration. Each
    // handler keeps its own copy of the child's name, as the loop variable does not outlive the
    // loop.
    for (const auto& child : groupLanguage->Children()) {
      auto* button = child->GetComponent<platform::Button>();
      if (!button) continue;
      ListLanguage.push_back(button);
      GameTool::SetBtnFunc(button, [this, language = child->Name()] {
        platform::Log::Info("UIPlayerInfo: language {} picked", language);
        groupLanguage->SetActive(false);
      });
    }
  }
  if (inputName) {
    inputName->onValidateInput = [](const std::string& text, int, char32_t c) {
      return ValidateName(text, c);
    };
    inputName->onEndEdit.AddListener([this](const std::string& text) { OnEndEdit(text); });
  }
  // Starts with the label shown and the field hidden, whatever state the template was saved in.
  ShowNameEdit(false);
  GroupPageToggles();
  if (togPlayerInfo)
    togPlayerInfo->onValueChanged.AddListener([this](bool on) {
      if (groupInfo) groupInfo->SetActive(on);
      if (on) RefreshInfo();
    });
  if (togSetting)
    togSetting->onValueChanged.AddListener([this](bool on) {
      if (groupSetting) groupSetting->SetActive(on);
      if (on) RefreshSetting();
    });
  if (togMusic)
    togMusic->onValueChanged.AddListener([](bool on) { SoundManager::getInstance().SetIsSound(on); });
  if (togVibrate)
    togVibrate->onValueChanged.AddListener([](bool on) { SoundManager::getInstance().SetIsVibrate(on); });
}

void UIPlayerInfo::GroupPageToggles() {
  // The two page toggles share their parent's group, so turning one on turns the other off.
  for (platform::Toggle* toggle : {togPlayerInfo, togSetting}) {
    // A toggle that is missing, has no parent or whose parent carries no ToggleGroup is left
    // ungrouped.
    platform::Node* parent = toggle ? toggle->GetNode()->Parent() : nullptr;
    auto* group = parent ? parent->GetComponent<platform::ToggleGroup>() : nullptr;
    if (group) toggle->SetGroup(group);
  }
}

void UIPlayerInfo::OnActive() {
  // Without a player nothing is registered. The actions are kept in members because OnDisActive
  // must hand the same ones to Remove; left registered, they would go on calling into this view
  // through the captured pointer.
  PlayerInfo* player = StoryController::Player();
  if (!player) return;
  onName_ = [this](const std::string& name) { SetText(lblName, name); };
  onHead_ = [this](const std::string& icon) { StoryController::ShowSprite(routines_, picHead, icon, "PlayerIcon/"); };
  player->ActionOnNameCHange.Add(onName_);
  player->ActionOnHeadCHange.Add(onHead_);
}

void UIPlayerInfo::OnDisActive() {
  if (PlayerInfo* player = StoryController::Player()) {
    player->ActionOnNameCHange.Remove(onName_);
    player->ActionOnHeadCHange.Remove(onHead_);
  }
}

// The info is filled directly, so it is fresh even if togPlayerInfo was already on and switching
// it on raises no change. The page states are then set from the toggles for the same reason.
void UIPlayerInfo::Open(const UIValues& /*values*/) {
  RefreshInfo();
  if (groupLanguage) groupLanguage->SetActive(false);
  if (togPlayerInfo) togPlayerInfo->SetIsOn(true);
  // With no togPlayerInfo the info page is shown, since nothing else could bring it up; with no
  // togSetting the settings page stays hidden.
  if (groupInfo) groupInfo->SetActive(!togPlayerInfo || togPlayerInfo->IsOn());
  if (groupSetting) groupSetting->SetActive(togSetting && togSetting->IsOn());
}

void UIPlayerInfo::RefreshInfo() {
  PlayerInfo* player = StoryController::Player();
  if (!player) return;
  StoryController::ShowSprite(routines_, picHead, player->Icon, "PlayerIcon/");
  SetText(lblName, player->Name);
  SetText(lblID, fmt::format("ID:{}", player->ID));
  SetText(lblScore, std::to_string(player->CumulativeScore));
  SetText(lblRank, std::to_string(player->RankIndex));
  // Name and icon of the segment both come from SegmentData, so without it the label is emptied
  // and the method ends before reading them.
  if (!player->SegmentData) {
    SetText(lblSegment, "");
    return;
  }
  SetText(lblSegment, player->SegmentData->DataTemp->Name.str());
  // The image and the icon name are passed as parameters, which are copied into the coroutine's
  // frame and so last across the wait for the atlas.
  routines_.Start(
      [](platform::Ref<platform::Image> image, std::string icon) -> platform::Task<void> {
        platform::SpriteRef sprite;
        // A failed load ends here as a warning; sprite then stays empty and the image keeps its
        // picture.
        try {
          if (auto atlas = co_await ResourcesManager::GetSpriteAtlas("AtlasPublic"))
            sprite = atlas->GetSprite(icon);
        } catch (const std::exception& error) {
          platform::Log::Warning("UIPlayerInfo: no AtlasPublic ({})", error.what());
        }
        // The image is tested after the wait, as it may be gone by the time the atlas arrives.
        if (image && sprite) image->SetSprite(sprite);
      }(picSegment, player->SegmentData->DataTemp->Icon.str()), "UIPlayerInfo: the segment icon");
}

void UIPlayerInfo::RefreshSetting() {
  SoundManager& sound = SoundManager::getInstance();
  // Without notifying: setting the switch from the stored value must not store it again.
  if (togMusic) togMusic->SetIsOnWithoutNotify(sound.IsSound());
  if (togVibrate) togVibrate->SetIsOnWithoutNotify(sound.IsVibrate());
}

void UIPlayerInfo::ShowNameEdit(bool editing) {
  if (inputName) inputName->GetNode()->SetActive(editing);
  if (btnConfirmName) btnConfirmName->GetNode()->SetActive(editing);
  // The field takes the label's place: the old name is not shown behind the typing.
  if (lblName) lblName->GetNode()->SetActive(!editing);
}

void UIPlayerInfo::StartNameEdit() {
  // Leaves before ShowNameEdit: without a field, the label would be hidden with nothing in its
  // place.
  if (!inputName) return;
  ShowNameEdit(true);
  // Once shown, so that the field has found its label and shows the name.
  inputName->SetText(lblName ? lblName->GetText() : std::string());
  inputName->ActivateInputField();
}

void UIPlayerInfo::OnEndEdit(const std::string& text) {
  // Comes first so that a refused name also brings the label back, still with the old name.
  ShowNameEdit(false);
  // Typed one code point at a time, a name may still end inside an emoji
  // sequence or hold only blanks: the name rules have the last word.
  NameRules::Result name = NameRules::Clean(text, MaxLimit);
  if (name.blank) {
    PopupBoxManager::ShowTip(NameRules::kBlankTip);
    return;
  }
  // The label is not written here: onName_ updates it when the player raises ActionOnNameCHange.
  if (PlayerInfo* player = StoryController::Player()) player->SetName(name.name);
}
