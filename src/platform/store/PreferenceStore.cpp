#include "platform/store/PreferenceStore.h"

#include <utility>

namespace platform {

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return Get<std::int32_t>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.keys.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  pending_.keys.clear();
  pending_.deleteAll = true;
}

bool PreferenceStore::Flush() {
  if (!Commit(pending_)) return false;
  pending_ = {};
  return true;
}

void PreferenceStore::Restore(std::string key, PreferenceValue value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace platform
