// UIBase: the base of every view. A view is a template whose root carries a
// UIBase-derived component; UIManager loads it once and shows and hides it.
//
// At creation the view collects its named nodes (objDic) and fills the fields
// it listed with Bind, finds its AnimationPlayTools and the input-blocking
// child "picCloseMask_". Show(true) activates it, calls Open and plays the
// open animation; Show(false) plays the close animation, runs CloseCallBack
// and deactivates it, then calls Close.
//
//   class UIShopView : public UIBase {
//    public:
//     UIShopView() { Bind(lblGold, "lblGold"); Bind(btnClose, "btnClose"); }
//     void Open(const UIValues& values) override { lblGold->SetText("100"); }
//     platform::Text* lblGold = nullptr;
//     platform::Button* btnClose = nullptr;
//   };
//
// With IsAutoPlayCloseAnimation off, the close animation only runs
// CloseCallBack; the view stays up, mask raised, until its owner calls
// OnTriggerCloseAction.
#pragma once

#include "foundation/MonoBase.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "ui/AnimationPlayTools.h"
#include "ui/ChildBinder.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The caller's arguments of an Open.
using UIValues = std::vector<std::any>;

class UIBase : public MonoBase {
 public:
  ObjectDictionary objDic;
  std::function<void()> CloseCallBack;
  bool IsAutoPlayOpenAnimation = true;
  bool IsAutoPlayCloseAnimation = true;
  ::AnimationPlayTools* AnimationPlayTools = nullptr;
  platform::Image* picCloseMask_ = nullptr;
  std::function<void()> CloseAction;

  const std::string& ViewName() const { return viewName; }

  void Show(bool isShow, const UIValues& value = {});
  void OnPlayOpenAnimation(std::function<void()> action);
  // Runs the pending end of a close, if any (the argument is not used).
  void OnTriggerCloseAction(std::function<void()> action = nullptr);

  template <typename T>
  T* GetChildElement(std::string_view cName) const {
    return ChildBinder::Find<T>(objDic, cName);
  }

  // Creation work (InitView) if it has not run yet; UIManager calls it for a
  // copy whose root was saved inactive.
  void EnsureInit();
  bool IsInit() const { return initDone_; }
  // Between the start of a close animation and its end.
  bool IsClosing() const { return closing_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void InitView();
  virtual void OnActive() {}
  virtual void OnDisActive() {}
  virtual void OpenAnimationCallBack() {}
  virtual void Open(const UIValues& /*values*/) {}
  virtual void Close() {}

 protected:
  template <typename T>
  void Bind(T*& field, std::string childName) {
    binder_.Bind(field, std::move(childName));
  }
  void SetMask(bool isShow);

 private:
  void ShowOpen(const UIValues& value);
  void ShowClose();
  void FinishClose();

  std::string viewName;
  ChildBinder binder_;
  bool initDone_ = false;
  bool closing_ = false;
};
