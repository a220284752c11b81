// StoredDocument: reads the JSON documents the game keeps in the preference
// store, and never lets a save point destroy one it could not read. A document
// counts as read only when it parses, is an object, and every listed member
// present in it reads, at any depth: a text where a number belongs, 1e300 for
// a float, 2^63 for an int or an unreadable map key all make it unreadable.
// Anything less, and the stored value is kept byte for byte under a backup key
// before the caller's defaults take over. Failures are logged as errors;
// nothing throws.
//
//   std::string text = StoredDocument::ReadText(store, "PlayerInfoDataJson");
//   PlayerInfo restored;
//   if (!text.empty() && !StoredDocument::Fill(store, "PlayerInfoDataJson", text, restored)) {
//     // kept under "PlayerInfoDataJson.corrupt"; start from the defaults
//   }
//
// A document is an object holding the class's members: null, [] or {} are
// unreadable like any damaged text. One that lacks some members reads (each
// missing member keeps the default the caller set), with a warning naming them.
//
// A backup key already holding another text is never overwritten: the next
// free one of "<key>.corrupt", "<key>.corrupt.2", ... is taken
// (PreferenceStore::BackupKey).
#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonDocument.h"
#include "platform/store/PreferenceStore.h"

#include <string>
#include <string_view>
#include <vector>

class StoredDocument {
 public:
  StoredDocument() = delete;

  // The text under `key`, or "" when there is none. A key that holds a number
  // instead of a text is unreadable as a document: its value is kept aside
  // (as its decimal text) and "" is answered.
  static std::string ReadText(platform::PreferenceStore* store, std::string_view key);

  // True when `text` filled `object` completely. On false `object` may be half
  // filled: callers that need all or nothing start again from a new one.
  template <platform::json::Listed T>
  static bool Fill(platform::PreferenceStore* store, std::string_view key, const std::string& text,
                   T& object) {
    std::string error;
    platform::json::Json document;
    if (Parse(text, document, error) && HasMembers<T>(document, error) && Read(document, object, error)) {
      NoteMissing<T>(document, key);
      return true;
    }
    KeepUnreadable(store, key, text, error);
    return false;
  }

  // False (with `error`) for an object that holds none of T's members.
  template <platform::json::Listed T>
  static bool HasMembers(const platform::json::Json& document, std::string& error) {
    if (platform::json::MissingMembers<T>(document).size() < platform::json::MemberCount<T>()) return true;
    error = "the document holds none of its members";
    return false;
  }

  // Warns when `document` lacks some of T's members; true when it does.
  template <platform::json::Listed T>
  static bool NoteMissing(const platform::json::Json& document, std::string_view key) {
    const std::vector<std::string_view> missing = platform::json::MissingMembers<T>(document);
    if (missing.empty()) return false;
    WarnMissing(key, missing);
    return true;
  }
  static void WarnMissing(std::string_view key, const std::vector<std::string_view>& missing);

  // Parses a stored text as a JSON object; false with `error` otherwise.
  static bool Parse(const std::string& text, platform::json::Json& document, std::string& error);

  // Keeps `text` aside under the backup key of `key`, with an error naming why.
  static void KeepUnreadable(platform::PreferenceStore* store, std::string_view key, const std::string& text,
                             const std::string& error);
  // Keeps `text` aside when the document read but some values had to be
  // mended (a negative count, an overlong name); `what` names them.
  static void KeepOriginal(platform::PreferenceStore* store, std::string_view key, const std::string& text,
                           const std::string& what);

 private:
  static std::string Join(const std::vector<std::string_view>& names);
  // Stores `text` under the backup key; the key used, or "" with no store.
  static std::string Keep(platform::PreferenceStore* store, std::string_view key, const std::string& text);

  template <platform::json::Listed T>
  static bool Read(const platform::json::Json& document, T& object, std::string& error) {
    int lost = 0;
    platform::json::Path root{nullptr, platform::json::Access::ClassName<T>(), -1, &lost};
    if (!platform::json::Read(document, object, root, error)) return false;
    if (lost == 0) return true;
    error = std::to_string(lost) + (lost == 1 ? " value does" : " values do") + " not read as written";
    return false;
  }
};
