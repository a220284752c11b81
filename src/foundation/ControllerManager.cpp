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

// Nothing for a missing or empty key. Anything else that is not a document
// of the class (not JSON, null, {} or another value without any of its
// members, a member of the wrong type) is kept aside before the next save
// point writes over it; the controller keeps what did read. Members a
// document lacks take their defaults (with a warning); a document holding
// values no play writes is kept aside, and those values take their defaults.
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
  const std::vector<std::string_view> missing = entry.missing(document);
  if (document.is_null() || (document.is_object() && entry.members > 0 && missing.size() == entry.members)) {
    StoredDocument::KeepUnreadable(store, entry.saveName, text,
                                   document.is_null() ? "the document is null"
                                                      : "the document holds none of its members");
    return nullptr;
  }
  std::unique_ptr<ControllerBase> controller = entry.create();
  if (!entry.fill(*controller, document)) {
    StoredDocument::KeepUnreadable(store, entry.saveName, text,
                                   document.is_object() ? "it does not fit its class whole"
                                                        : std::string("the document is ") + document.type_name());
    return controller;
  }
  if (!missing.empty()) StoredDocument::WarnMissing(entry.saveName, missing);
  if (const std::string mended = controller->MendRestored(); !mended.empty())
    StoredDocument::KeepOriginal(store, entry.saveName, text, mended);
  return controller;
}

void ControllerManager::SaveAllData() {
  for (auto& [type, controller] : dicSaveTypes) controller->SaveData();
}
