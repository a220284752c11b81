// ControllerCatalog: the list of feature controller classes, in registration
// order, that ControllerManager builds at boot. The game's folders register
// their controllers before the boot reaches the registry (the app does it in
// one place, in the order the game lists them); tests build their own catalog.
//
//   ControllerCatalog::Game().Register<BattleController>();
//   ControllerCatalog::Game().Register<GuideController>();   // saved: has a SaveMark
//   ControllerManager registry;                              // builds from Game()
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/SaveControllerAttribute.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

class ControllerCatalog {
 public:
  struct Entry {
    std::type_index type;
    std::string saveName;  // empty: not saved
    std::function<std::unique_ptr<ControllerBase>()> create;
    // Fills a constructed instance from its document; false when the document does not fit the class.
    std::function<bool(ControllerBase&, const platform::json::Json&)> fill;
    std::function<platform::json::Json(const ControllerBase&)> write;
    // The listed members a document lacks (all of them for one that is not an object).
    std::function<std::vector<std::string_view>(const platform::json::Json&)> missing;
    size_t members = 0;
  };

  // A class registered again keeps its place and takes the new entry.
  template <typename T>
  void Register();

  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

  // The game's catalog.
  static ControllerCatalog& Game();

 private:
  std::vector<Entry> entries_;
};

template <typename T>
void ControllerCatalog::Register() {
  static_assert(std::is_base_of_v<ControllerBase, T>, "controllers derive from ControllerBase");
  Entry entry{typeid(T), {}, [] { return std::make_unique<T>(); }, nullptr, nullptr, nullptr, 0};
  if constexpr (SavedController<T>) {
    static_assert(platform::json::Listed<T>, "a saved controller lists its members with GAME_JSON_MEMBERS");
    entry.saveName = std::string(T::SaveMark.SaveName);
    entry.fill = [](ControllerBase& controller, const platform::json::Json& document) {
      return platform::json::FillFrom(static_cast<T&>(controller), document);
    };
    entry.write = [](const ControllerBase& controller) {
      return platform::json::ToJson(static_cast<const T&>(controller));
    };
    entry.missing = [](const platform::json::Json& document) { return platform::json::MissingMembers<T>(document); };
    entry.members = platform::json::MemberCount<T>();
  }
  for (Entry& existing : entries_) {
    if (existing.type != entry.type) continue;
    platform::Log::Warning("ControllerCatalog: {} registered twice; the later entry counts",
                           typeid(T).name());
    existing = std::move(entry);
    return;
  }
  entries_.push_back(std::move(entry));
}
