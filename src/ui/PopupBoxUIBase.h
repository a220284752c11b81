// PopupBoxUIBase: the base of the box views. SetData shows the box and plays
// the box sound; the boxes fill themselves on top of it. When a box has
// finished hiding, the next queued box is shown.
//
//   box->SetData(data);
#pragma once

#include "ui/PopupBoxData.h"
#include "ui/UIBase.h"

class PopupBoxUIBase : public UIBase {
 public:
  virtual void SetData(const PopupBoxData& data);

  void Close() override;

 protected:
  ::PopupBoxType _popupBoxType = ::PopupBoxType::Yes;
};
