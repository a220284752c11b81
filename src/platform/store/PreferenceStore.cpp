/*
 * Holds typed values by key in memory and records changes for a later save. Reads look only at
 * values_; sets and deletes update both values_ and pending_, and Flush passes pending_ to the
 * subclass's Commit.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/core/Log.h"

#include <utility>

namespace platform {

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A stored value of another type counts as absent: after SetInt, GetFloat returns the default.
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

std::string PreferenceStore::BackupKey(std::string_view key, std::string_view text) const {
  const std::string first = std::string(key) + ".corrupt";
  std::string candidate = first;
  // For the key "save" this gives "save.corrupt" if that is free or already holds the same text,
  // otherwise "save.corrupt.2" and so on, so repeated backups of one text share an entry.
  for (int n = 2; HasKey(candidate) && GetString(candidate, "") != text; ++n)
    candidate = first + "." + std::to_string(n);
  return candidate;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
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
  // An empty optional marks a deletion, recorded even when the key is not in values_.
  pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // A full delete voids earlier changes; keys set afterwards are recorded beside deleteAll, so
  // Commit has to apply the delete first.
  pending_.keys.clear();
  pending_.deleteAll = true;
}

bool PreferenceStore::Flush() {
  const bool committed = Commit(pending_);
  // A failed commit keeps the changes, so the next Flush offers them again.
  if (committed) pending_ = {};
  Log::Flush();  // the log of a save point reaches disk with it
  return committed;
}

// Leaves pending_ alone, so a restored value does not count as a change to save.
void PreferenceStore::Restore(std::string key, PreferenceValue value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace platform
