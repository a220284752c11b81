// PreferenceStore: the player's persistent key-value store. Keys are strings;
// values are strings, 32-bit ints or 32-bit floats.
//
// Sets and deletes are held in memory and reach storage only at a save point,
// Flush(), which commits every pending change in one transaction: after a crash
// the store holds either the previous save point or the new one. Reads see
// pending changes at once.
//
//   platform::SqlitePreferenceStore store(dataDir / platform::SqlitePreferenceStore::kFileName);
//   store.SetInt("SoundKey", 0);
//   store.SetString("PlayerInfoDataJson", json);
//   int sound = store.GetInt("SoundKey", 1);   // 0, already before the flush
//   store.Flush();                             // both keys or neither
//
// A key holds one type at a time. Reading it as another type answers the
// caller's default, exactly as a missing key does: after SetString("k", "5"),
// GetInt("k", -1) is -1 and HasKey("k") is true.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PreferenceValue = std::variant<std::string, std::int32_t, float>;

class PreferenceStore {
 public:
  // Everything changed since the last successful save point.
  struct PendingChanges {
    bool deleteAll = false;  // drop every stored key before applying `keys`
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> keys;  // nullopt: delete
    bool Empty() const { return !deleteAll && keys.empty(); }
  };

  virtual ~PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  bool HasKey(std::string_view key) const;
  // The value under `key` whatever its type, or nullptr; valid until the next change.
  const PreferenceValue* Find(std::string_view key) const;

  // Where an unreadable value of `key` is kept: the first of "<key>.corrupt",
  // "<key>.corrupt.2", ... that is free or already holds `text`, so a backup
  // is never overwritten by another one.
  std::string BackupKey(std::string_view key, std::string_view text) const;

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The save point. Answers true once every pending change is committed; on
  // failure (logged) the changes stay pending for the next Flush.
  bool Flush();
  bool HasPendingChanges() const { return !pending_.Empty(); }
  // Whether a save point can reach storage at all: false for a store that
  // could only be read (a folder the game may not write) or not opened.
  virtual bool CanSave() const { return true; }

 protected:
  PreferenceStore() = default;
  // For implementations restoring what storage already holds; not a pending change.
  void Restore(std::string key, PreferenceValue value);
  // Writes `changes` atomically; answers false (after logging) if nothing was written.
  virtual bool Commit(const PendingChanges& changes) = 0;

 private:
  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, PreferenceValue value);

  std::map<std::string, PreferenceValue, std::less<>> values_;
  PendingChanges pending_;
};

}  // namespace platform
