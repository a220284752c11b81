/*
 * Turns a controller into JSON text through its class's writer and stores that in the player
 * preferences.
 */
#include "foundation/ControllerBase.h"

#include "foundation/PlayerPrefsTools.h"
#include "platform/json/JsonDocument.h"

void ControllerBase::SaveData() {
  if (saveName.empty() || !writer) return;
  PlayerPrefsTools::SetData(saveName, std::string_view(platform::json::DumpText(writer(*this))));
}
