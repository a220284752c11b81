// ShopInstall: the shop's, the store's and the power clock's part of the
// meta folder's install (MetaInstall calls both):
//
//   ShopInstall::RegisterTypes(engine);   // shop, card, sheet and power box types; the two saved controllers
//   ShopInstall::Wire();                  // purchasing and time-away stages, the main view's shop and power
//   ...
//   LocalStore* store = ShopInstall::Store();   // after the purchasing stage
//
// Wire fills GameStage::InitializePurchasing (the local store provider with
// its confirm sheet), OfflineAddPower and PowerSetTime; gives the main view
// its shop page, power countdown and power box; and answers every place that
// lacks power (the chapter cards, the search games, the level end) with the
// power box, and the battle's item button without a tip with the shop's tip row.
#pragma once

namespace platform {
class Engine;
}
class LocalStore;

class ShopInstall {
 public:
  ShopInstall() = delete;

  static void RegisterTypes(platform::Engine& engine);
  static void Wire();
  // The store provider made at the purchasing stage; nullptr before it.
  static LocalStore* Store();
  // Drops the store and the purchaser (the end of a run, tests).
  static void Release();
  // Tests: empties every hook Wire sets, so the next run can wire again.
  static void ClearHooks();
};
