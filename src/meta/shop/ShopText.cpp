/*
 * Writes whole prices without decimals and others with two, so 4.5 becomes "4.50".
 */
#include "meta/shop/ShopText.h"

#include <cmath>
#include <cstdio>

std::string ShopText::Price(float price) {
  const double value = price;
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}
