// PopupBoxYesUI: the one-button box — title, text, an icon (sprite or
// texture) with an optional count "X{num}" on its background, and the yes
// button. Pressing yes runs the caller's action, then closes the box.
//
//   box->SetData(data);                    // shows it, plays the box sound, fills it
//   box->lblNum->GetText() == "X3";        // data.num == 3
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/PopupBoxUIBase.h"

#include <string>

class PopupBoxYesUI : public PopupBoxUIBase {
 public:
  static constexpr const char* ClassName = "PopupBoxYesUI";
  static constexpr const char* kDefaultYesText = "确定";

  PopupBoxYesUI();

  void SetData(const PopupBoxData& data) override;

  // "X" and the count in its shortest decimal form: 3 gives "X3", 2.5 "X2.5".
  static std::string CountText(double num);

  platform::Image* picIcon = nullptr;
  platform::Image* picIconFrame = nullptr;  // around the icons; hidden when there is none
  platform::Button* btnYes = nullptr;
  platform::Text* lblTitle = nullptr;
  platform::Text* lblNum = nullptr;
  platform::Text* lblInfo = nullptr;
  platform::Text* lblBtnYesText = nullptr;
  platform::RawImage* picRawIcon = nullptr;
  platform::Image* PicItemBG = nullptr;

 protected:
  const PopupBoxData& Data() const { return data_; }

 private:
  void Fill();
  void FillCount();
  void FillIcon();
  platform::SpriteRef IconByName() const;
  void OnYes();

  PopupBoxData data_;
};
