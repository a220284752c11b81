/*
 * Typed reads and writes over the running engine's preference store. A write gets the store from
 * Writable and is dropped when there is none. A read gets it from Readable, which first moves a
 * value of the wrong type aside, so the store's getter then finds the key missing and answers the
 * default. Bools and doubles pass through the int and text overloads and so share these checks.
 */
#include "foundation/PlayerPrefsTools.h"

#include "foundation/StoredDocument.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <variant>

namespace {

platform::PreferenceStore* Writable(std::string_view key) {
  platform::PreferenceStore* store = PlayerPrefsTools::Store();
  if (store == nullptr)
    platform::Log::Error("PlayerPrefsTools: no preference store; '{}' is not written", key);
  return store;
}

const char* TypeName(const platform::PreferenceValue& value) {
  if (std::holds_alternative<std::string>(value)) return "a text";
  return std::holds_alternative<std::int32_t>(value) ? "a whole number" : "a number";
}

// The store, after a value of another type than `T` under `key` was kept
// aside and removed: read as the default, it would be gone at the next save
// point. A value is kept once; later reads see the key missing.
template <typename T>
platform::PreferenceStore* Readable(std::string_view key) {
  platform::PreferenceStore* store = PlayerPrefsTools::Store();
  const platform::PreferenceValue* value = store ? store->Find(key) : nullptr;
  if (value == nullptr || std::holds_alternative<T>(*value)) return store;
  // Copied out before the store changes, since `value` points at the store's own entry, which
  // DeleteKey removes below.
  const std::string text = std::visit(
      [](const auto& stored) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, std::string>) return stored;
        else return fmt::format("{}", stored);
      },
      *value);
  StoredDocument::KeepUnreadable(store, key, text,
                                 fmt::format("{} is stored where {} belongs", TypeName(*value),
                                             TypeName(platform::PreferenceValue(T{}))));
  store->DeleteKey(key);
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
  // The conditional gives an int, so this reaches the int overload and not itself again.
  SetData(key, value ? 1 : 0);
}

void PlayerPrefsTools::SetData(std::string_view key, double value) {
  // Shortest text that reads back as the same number.
  SetData(key, std::string_view(fmt::format("{}", value)));
}

std::string PlayerPrefsTools::GetData(std::string_view key, std::string_view defValue) {
  platform::PreferenceStore* store = Readable<std::string>(key);
  return store ? store->GetString(key, defValue) : std::string(defValue);
}

int PlayerPrefsTools::GetData(std::string_view key, int defValue) {
  platform::PreferenceStore* store = Readable<std::int32_t>(key);
  return store ? store->GetInt(key, defValue) : defValue;
}

int PlayerPrefsTools::GetData(std::string_view key, int defValue, int min, int max) {
  platform::PreferenceStore* store = Readable<std::int32_t>(key);
  // Tested after Readable, so a value just removed for its type counts as missing too. Without the
  // test a default outside the range, such as -1 for 0 to 5, would fail the check below and be
  // kept aside as if it had been stored.
  if (!store || !store->HasKey(key)) return defValue;
  const int value = store->GetInt(key, defValue);
  if (value >= min && value <= max) return value;
  StoredDocument::KeepUnreadable(store, key, std::to_string(value),
                                 "a value the game never writes (" + std::to_string(min) + " ... " +
                                     std::to_string(max) + ")");
  store->DeleteKey(key);
  return defValue;
}

// No conversion between number types: a stored int 3 is kept aside as "3" and the default is
// answered.
float PlayerPrefsTools::GetData(std::string_view key, float defValue) {
  platform::PreferenceStore* store = Readable<float>(key);
  return store ? store->GetFloat(key, defValue) : defValue;
}

bool PlayerPrefsTools::GetData(std::string_view key, bool defValue) {
  // Answered here, because the int read below has 0 as its default and would turn a missing key
  // into false.
  if (!HasKey(key)) return defValue;
  return GetData(key, 0) == 1;
}

double PlayerPrefsTools::GetData(std::string_view key, double defValue) {
  if (!HasKey(key)) return defValue;
  std::string text = GetData(key, std::string_view());
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  // The whole text must be read: "0.25" passes, "0.25x" and an empty text do not.
  bool whole = end != begin && *end == '\0';
  // strtod also accepts "inf" and "nan", and gives infinity for "1e999"; none of them may reach
  // the caller.
  if (whole && std::isfinite(value)) return value;
  if (platform::PreferenceStore* store = Store()) {
    StoredDocument::KeepUnreadable(store, key, text, "not a number");
    store->DeleteKey(key);
  }
  return 0.0;
}
