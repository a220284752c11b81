#include "foundation/PlayerPrefsTools.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

platform::PreferenceStore* Writable(std::string_view key) {
  platform::PreferenceStore* store = PlayerPrefsTools::Store();
  if (store == nullptr)
    platform::Log::Error("PlayerPrefsTools: no preference store; '{}' is not written", key);
  return store;
}

}  // namespace

platform::PreferenceStore* PlayerPrefsTools::Store() {
  platform::Engine* engine = platform::Engine::Get();
  return engine ? &engine->Prefs() : nullptr;
}

bool PlayerPrefsTools::HasKey(std::string_view key) {
  platform::PreferenceStore* store = Store();
  return store && store->HasKey(key);
}

void PlayerPrefsTools::SetData(std::string_view key, std::string_view value) {
  if (auto* store = Writable(key)) store->SetString(key, value);
}

void PlayerPrefsTools::SetData(std::string_view key, int value) {
  if (auto* store = Writable(key)) store->SetInt(key, value);
}

void PlayerPrefsTools::SetData(std::string_view key, float value) {
  if (auto* store = Writable(key)) store->SetFloat(key, value);
}

void PlayerPrefsTools::SetData(std::string_view key, bool value) {
  SetData(key, value ? 1 : 0);
}

void PlayerPrefsTools::SetData(std::string_view key, double value) {
  // Shortest text that reads back as the same number.
  SetData(key, std::string_view(fmt::format("{}", value)));
}

std::string PlayerPrefsTools::GetData(std::string_view key, std::string_view defValue) {
  platform::PreferenceStore* store = Store();
  return store ? store->GetString(key, defValue) : std::string(defValue);
}

int PlayerPrefsTools::GetData(std::string_view key, int defValue) {
  platform::PreferenceStore* store = Store();
  return store ? store->GetInt(key, defValue) : defValue;
}

float PlayerPrefsTools::GetData(std::string_view key, float defValue) {
  platform::PreferenceStore* store = Store();
  return store ? store->GetFloat(key, defValue) : defValue;
}

bool PlayerPrefsTools::GetData(std::string_view key, bool defValue) {
  if (!HasKey(key)) return defValue;
  return GetData(key, 0) == 1;
}

double PlayerPrefsTools::GetData(std::string_view key, double defValue) {
  if (!HasKey(key)) return defValue;
  std::string text = GetData(key, std::string_view());
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  bool whole = end != begin && *end == '\0';
  return whole && std::isfinite(value) ? value : 0.0;
}
