// ShopBoot: the shop's, the store's and the power clock's part of the game.
// RegisterComponents adds their view and card types to a component registry
// (the game and viewlint call it alike); Install registers the two saved
// controllers, fills the boot's purchasing and time-away stages with the local
// store provider and the power clock, and gives the main view its shop page,
// its power countdown and its power box.
//
//   ShopBoot::RegisterComponents(engine.Components());
//   ShopBoot::Install();          // once, before the boot
//   ...
//   LocalStore* store = ShopBoot::Store();   // after "Purchaser.InitializePurchasing"
#pragma once

namespace platform {
class ComponentRegistry;
}
class LocalStore;

class ShopBoot {
 public:
  ShopBoot() = delete;

  static void RegisterComponents(platform::ComponentRegistry& registry);
  static void Install();
  // The store provider made at the purchasing stage; nullptr before it.
  static LocalStore* Store();
  // Drops the store and the purchaser (the end of a run, tests).
  static void Release();
};
