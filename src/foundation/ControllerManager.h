// ControllerManager: the registry of the feature controllers. Built once at
// boot (after the data modules, before the player profile): every class of
// the catalog is made once, and saved ones are first restored from their
// documents in the preference store.
//
//   ControllerManager registry;                       // ControllerCatalog::Game()
//   auto* story = registry.GetController<StoryController>();   // nullptr if not registered
//   registry.SaveAllData();                           // every saved controller, in order
//   ControllerManager::Game()                         // the running game's, once its boot has built it
//
// Restoring: the constructor's values come first, then the document's members
// (a stored map entry replaces the constructor's entry of the same key, stored
// list items are appended; platform::json::FillFrom). A missing or empty key
// starts from the constructor. A document that is not JSON, or not an object
// for the class, is logged as an error, kept byte for byte under
// "<key>.corrupt" (StoredDocument.h), and the controller starts from its
// constructor: the boot goes on. One that reads but loses a value on the way
// (a text for a number, a number out of range, a number stored instead of a
// document) is kept aside the same way; the members that read still count.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/ControllerCatalog.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <typeindex>

class ControllerManager {
 public:
  explicit ControllerManager(const ControllerCatalog& catalog = ControllerCatalog::Game());
  ControllerManager(const ControllerManager&) = delete;
  ControllerManager& operator=(const ControllerManager&) = delete;

  template <typename T>
  T* GetController() const {
    auto found = dicTypes.find(std::type_index(typeid(T)));
    return found == dicTypes.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  void SaveAllData();

  // The running game's registry: nullptr before its boot has built it and
  // after the game has gone. The game names it with SetGame.
  static ControllerManager* Game() { return game; }
  static void SetGame(ControllerManager* registry) { game = registry; }

  tsl::ordered_map<std::type_index, std::unique_ptr<ControllerBase>> dicTypes;
  tsl::ordered_map<std::type_index, ControllerBase*> dicSaveTypes;

 private:
  static inline ControllerManager* game = nullptr;
  static std::unique_ptr<ControllerBase> Deserialize(const ControllerCatalog::Entry& entry);
};
