// ControllerBase: the base of the game's feature controllers, plain objects
// held once each by the ControllerManager for the whole run.
//
// A saved controller (one with a SaveControllerAttribute) lists its persisted
// members with GAME_JSON_MEMBERS; its document holds only those, never
// saveName. SaveData writes the document under saveName.
//
//   class ShopController : public ControllerBase {
//    public:
//     static constexpr SaveControllerAttribute SaveMark{"ShopController"};
//     tsl::ordered_map<int, int> dicBuyCount;
//     GAME_JSON_MEMBERS(ShopController, dicBuyCount)
//   };
//   ControllerCatalog::Game().Register<ShopController>();
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonCodec.h"

class ControllerBase {
 public:
  virtual ~ControllerBase() = default;
  ControllerBase(const ControllerBase&) = delete;
  ControllerBase& operator=(const ControllerBase&) = delete;

  const std::string& SaveName() const { return saveName; }
  void SetSaveName(std::string name) { saveName = std::move(name); }

  // Stores the controller's document under saveName; nothing for an unsaved controller.
  virtual void SaveData();

  // Called once after a stored document was read into the controller: every
  // value the game could not have written (a count beyond its bound, a time
  // in 2999) goes back to its default. Answers what was mended ("" for
  // nothing); the registry then keeps the stored text aside.
  virtual std::string MendRestored() { return {}; }

 protected:
  ControllerBase() = default;

 private:
  friend class ControllerManager;

  std::string saveName;
  // The class's document writer, set by the registry.
  std::function<platform::json::Json(const ControllerBase&)> writer;
};
