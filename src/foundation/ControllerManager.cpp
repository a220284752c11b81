#include "foundation/ControllerManager.h"

#include "foundation/PlayerPrefsTools.h"
#include "foundation/StoredDocument.h"
#include "platform/json/JsonDocument.h"

ControllerManager::ControllerManager(const ControllerCatalog& catalog) {
  for (const ControllerCatalog::Entry& entry : catalog.Entries()) {
    bool saved = !entry.saveName.empty();
    std::unique_ptr<ControllerBase> controller = saved ? Deserialize(entry) : nullptr;
    if (!controller) controller = entry.create();
    controller->writer = entry.write;
    if (saved) {
      controller->SetSaveName(entry.saveName);
      dicSaveTypes.insert_or_assign(entry.type, controller.get());
    }
    dicTypes.insert_or_assign(entry.type, std::move(controller));
  }
}

// Nothing for a missing or empty key and for a stored null. A text that is not
// JSON, or that does not fit the class whole, is kept aside before the next
// save point writes over it; the controller keeps what did read.
std::unique_ptr<ControllerBase> ControllerManager::Deserialize(const ControllerCatalog::Entry& entry) {
  platform::PreferenceStore* store = PlayerPrefsTools::Store();
  const std::string text = StoredDocument::ReadText(store, entry.saveName);
  if (text.empty()) return nullptr;
  platform::json::Json document;
  std::string error;
  if (!platform::json::TryParse(text, document, error)) {
    StoredDocument::KeepUnreadable(store, entry.saveName, text, error);
    return nullptr;
  }
  if (document.is_null()) return nullptr;
  std::unique_ptr<ControllerBase> controller = entry.create();
  if (!entry.fill(*controller, document))
    StoredDocument::KeepUnreadable(store, entry.saveName, text, "it does not fit its class whole");
  return controller;
}

void ControllerManager::SaveAllData() {
  for (auto& [type, controller] : dicSaveTypes) controller->SaveData();
}
