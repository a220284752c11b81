// UILoadingView: the boot screen, shown from the first frame until the boot
// ends — a painted background, the game's title, a progress bar (picSlider)
// and a tip line. picSlider's fillAmount is the bar's progress; the bar is a
// sliced sprite whose right edge follows it, so its rounded ends stay round
// at any length. It is a plain scene component, not a view
// of UIManager: the boot makes it from its template before anything else.
//
//   UILoadingView* loading = UILoadingView::Create(*uiRoot);   // synchronous, first frame
//   loading->Loading();            // total = the number of tables, bar empty
//   ...boot...
//   loading->Close();              // hides it
//   loading->LoadComplete(12);     // animates the bar to 12 / total in 0.3 s (the boot does not call it)
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ChildBinder.h"

#include <string>

class UILoadingView : public MonoBase {
 public:
  static constexpr const char* ClassName = "UILoadingView";
  static constexpr float kFillSeconds = 0.3f;

  UILoadingView();

  // A copy of the template under `parent`; null (logged) when it cannot be loaded.
  static UILoadingView* Create(platform::Node& parent);
  // The tip lines, one of which shows on each boot.

  void Loading();
  void Close();
  void LoadComplete(int count);

  void Awake() override;
  // After the tweens: the bar's right anchor takes fillAmount.
  void LateUpdate(float deltaTime) override;

  platform::Image* picSlider = nullptr;
  platform::Text* lblTips = nullptr;
  int total = 0;
  int count = 0;

 private:
  ChildBinder binder_;
};
