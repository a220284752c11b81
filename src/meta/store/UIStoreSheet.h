// UIStoreSheet: the local store's confirm sheet, the stand-in for a phone
// store's payment sheet. It slides up from the bottom with the product's name
// and price: 支付 pays (the sheet shows "支付中…" until the store is done),
// 取消 cancels. No money moves: the sheet says so.
//
//   LocalStore::Sheet sheet = UIStoreSheet::Sheet();   // what the app hands the store
#pragma once

#include "meta/store/LocalStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

#include <functional>

class UIStoreSheet : public UIBase {
 public:
  static constexpr const char* ClassName = "UIStoreSheet";

  UIStoreSheet();
  void InitView() override;

  // Shows `product`; `answer` is called once with the player's choice.
  void Ask(const Product& product, std::function<void(bool accepted)> answer);

  // The sheet as the store's Sheet: opened by Ask, closed by Done.
  static LocalStore::Sheet Sheet();

  platform::Text* lblTitle = nullptr;
  platform::Text* lblPrice = nullptr;
  platform::Text* lblState = nullptr;
  platform::Node* lblPaying = nullptr;  // in place of the buttons once paid
  platform::Node* groupButtons = nullptr;
  platform::Button* btnPay = nullptr;
  platform::Button* btnCancel = nullptr;

 private:
  void Reply(bool accepted);

  std::function<void(bool)> answer_;
};
