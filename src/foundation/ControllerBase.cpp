#include "foundation/ControllerBase.h"

#include "foundation/PlayerPrefsTools.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

void ControllerBase::SaveData() {
  if (saveName.empty() || !writer) return;
  PlayerPrefsTools::SetData(saveName, std::string_view(platform::json::DumpText(writer(*this))));
}

std::optional<platform::json::Json> ControllerBase::ReadDocument(std::string_view saveName) {
  std::string text = PlayerPrefsTools::GetData(saveName, std::string_view());
  if (text.empty()) return std::nullopt;
  platform::json::Json document;
  std::string error;
  if (!platform::json::TryParse(text, document, error)) {
    // Kept aside, not dropped: the next save point overwrites the key itself.
    platform::Log::Error(
        "ControllerBase: the document under {} is not JSON ({}); kept under {}, starting afresh", saveName,
        error, CorruptKey(saveName));
    PlayerPrefsTools::SetData(CorruptKey(saveName), std::string_view(text));
    return std::nullopt;
  }
  if (document.is_null()) return std::nullopt;
  return document;
}
