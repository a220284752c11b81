/*
 * Fills the one-button box from a request and handles its yes button. SetData stores a copy and
 * shows the box through the base class, then Fill and its helpers write the bound elements from
 * data_. The view is kept and reused for later requests, so a fill also has to hide what the
 * previous one left visible.
 */
#include "ui/PopupBoxYesUI.h"

#include "foundation/GameTool.h"
#include "foundation/SoundManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/engine/Engine.h"
#include "ui/PopupBoxManager.h"

#include <charconv>

namespace {

// An element whose binding failed is null; both helpers skip it so the rest of the box still
// fills.
void SetShown(platform::Component* element, bool isShow) {
  if (element) element->GetNode()->SetActive(isShow);
}

void SetLabel(platform::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

PopupBoxYesUI::PopupBoxYesUI() {
  _popupBoxType = ::PopupBoxType::Yes;
  Bind(picIcon, "picIcon");
  Bind(picIconFrame, "picIconFrame");
  Bind(btnYes, "btnYes");
  Bind(lblTitle, "lblTitle");
  Bind(lblNum, "lblNum");
  Bind(lblInfo, "lblInfo");
  Bind(lblBtnYesText, "lblBtnYesText");
  Bind(picRawIcon, "picRawIcon");
  Bind(PicItemBG, "PicItemBG");
}

std::string PopupBoxYesUI::CountText(double num) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough.
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, num);
  return "X" + std::string(digits, error == std::errc() ? end : digits);
}

void PopupBoxYesUI::SetData(const PopupBoxData& data) {
  // Stored before Fill, whose helpers take no argument and read data_.
  data_ = data;
  PopupBoxUIBase::SetData(data);
  Fill();
  GameTool::SetBtnFunc(btnYes, [this] { OnYes(); });
}

void PopupBoxYesUI::Fill() {
  SetLabel(lblInfo, data_.info);
  FillCount();
  SetLabel(lblTitle, data_.title);
  SetLabel(lblBtnYesText, data_.btnYesText.empty() ? kDefaultYesText : data_.btnYesText);
  FillIcon();
}

void PopupBoxYesUI::FillCount() {
  // Zero and negative counts hide both the number and its background. The label is written even
  // then, as "X0" for 0, but is not seen.
  const bool hasCount = data_.num > 0;
  SetShown(lblNum, hasCount);
  SetShown(PicItemBG, hasCount);
  SetLabel(lblNum, CountText(data_.num));
}

void PopupBoxYesUI::FillIcon() {
  SetShown(picRawIcon, data_.isRawIcon);
  // A given sprite wins over iconName. With num 3 and neither icon nor name, the sprite is null:
  // picIcon is hidden, but 3 > 0 keeps the frame up for the count.
  platform::SpriteRef sprite = data_.isRawIcon ? nullptr : (data_.icon ? data_.icon : IconByName());
  SetShown(picIconFrame, data_.isRawIcon || sprite != nullptr || data_.num > 0);  // the count sits in it too
  if (data_.isRawIcon) {
    if (picRawIcon) picRawIcon->texture = data_.rawIcon;
    // Always hidden here: a sprite left from an earlier box would show beside the texture.
    SetShown(picIcon, false);
    return;
  }
  SetShown(picIcon, sprite != nullptr);
  if (picIcon && sprite) picIcon->SetSprite(sprite);
}

platform::SpriteRef PopupBoxYesUI::IconByName() const {
  platform::Engine* engine = platform::Engine::Get();
  // Tested before the load, so a request without an icon name does not touch the atlas. The null
  // result makes FillIcon hide picIcon.
  if (data_.iconName.empty() || !engine) return nullptr;
  auto atlas =
      engine->Assets().Load<platform::SpriteAtlasRef>("Assets/ResourcesTemp/Atlas/AtlasGameItem.spriteatlas");
  return atlas ? (*atlas.value)->GetSprite(data_.iconName) : nullptr;
}

void PopupBoxYesUI::OnYes() {
  // A copy: the action may queue the next box, which refills data_.
  std::function<void()> yes = data_.btnYesEvent;
  if (yes) yes();
  // Closing after the action means a box requested in it is queued while isOpen is still set, and
  // is shown once this one has hidden.
  PopupBoxManager::Close(_popupBoxType);
}
