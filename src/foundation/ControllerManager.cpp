#include "foundation/ControllerManager.h"

#include "foundation/PlayerPrefsTools.h"
#include "platform/core/Log.h"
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

std::unique_ptr<ControllerBase> ControllerManager::Deserialize(const ControllerCatalog::Entry& entry) {
  std::optional<platform::json::Json> document = ControllerBase::ReadDocument(entry.saveName);
  if (!document) return nullptr;
  std::unique_ptr<ControllerBase> controller = entry.create();
  if (!entry.fill(*controller, *document)) {
    // FillFrom left the constructor's values alone; keep them, and the text aside.
    platform::Log::Error("ControllerManager: the document under {} does not fit its class; kept under {}",
                         entry.saveName, ControllerBase::CorruptKey(entry.saveName));
    PlayerPrefsTools::SetData(ControllerBase::CorruptKey(entry.saveName),
                              std::string_view(platform::json::DumpText(*document)));
  }
  return controller;
}

void ControllerManager::SaveAllData() {
  for (auto& [type, controller] : dicSaveTypes) controller->SaveData();
}
