// ShopText: how the shop writes prices. Gold prices are whole numbers; money
// prices are yuan ("¥6"), with fen only when a price has them. A money card
// shows the store's own price string for its product when the store has one.
//
//   ShopText::Price(120.f);                      // "120"
//   ShopText::Price(0.5f);                       // "0.50"
//   ShopText::Money(30.f);                       // "¥30"
//   ShopText::MoneyLabel(30.f, "");              // "¥30": the store does not know the product
//   ShopText::MoneyLabel(30.f, "¥30.00");        // the store's string
#pragma once

#include <string>

class ShopText {
 public:
  ShopText() = delete;

  static std::string Price(float price);
  static std::string Money(float price) { return "¥" + Price(price); }
  static std::string MoneyLabel(float price, const std::string& storePrice) {
    return storePrice.empty() ? Money(price) : storePrice;
  }
};
