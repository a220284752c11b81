// ShopText: how the shop writes prices. Gold prices are whole numbers; money
// prices keep their cents.
//
//   ShopText::Price(120.f);    // "120"
//   ShopText::Price(0.99f);    // "0.99"
//   ShopText::Money(4.99f);    // "$4.99"
#pragma once

#include <string>

class ShopText {
 public:
  ShopText() = delete;

  static std::string Price(float price);
  static std::string Money(float price) { return "$" + Price(price); }
};
