// StoredDocument: restores a listed class from the JSON text under a preference
// key, strictly: the document counts as read only when it parses, is an object
// and every listed member present in it reads. Anything less, and the text is
// kept byte for byte under a backup key before the caller's defaults take over,
// so that the next save point cannot destroy the only copy of the player's
// progress. The failure is logged as an error; nothing throws.
//
//   PlayerInfo restored;
//   if (!StoredDocument::Fill(store, "PlayerInfoDataJson", text, restored)) {
//     // kept under "PlayerInfoDataJson.corrupt"; start from the defaults
//   }
//
// A backup key already holding another text is never overwritten: the next
// free one of "<key>.corrupt", "<key>.corrupt.2", ... is taken.
#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonDocument.h"
#include "platform/store/PreferenceStore.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class StoredDocument {
 public:
  StoredDocument() = delete;

  // True when `text` filled `object` completely. On false `object` may be half
  // filled: callers start again from a new one.
  template <platform::json::Listed T>
  static bool Fill(platform::PreferenceStore* store, std::string_view key, const std::string& text,
                   T& object) {
    std::string error;
    if (ReadAll(text, object, error)) return true;
    KeepUnreadable(store, key, text, error);
    return false;
  }

  // The key the unreadable `text` of `key` goes to (or already sits under).
  static std::string BackupKey(const platform::PreferenceStore& store, std::string_view key,
                               const std::string& text);

 private:
  template <platform::json::Listed T>
  static bool ReadAll(const std::string& text, T& object, std::string& error) {
    platform::json::Json document;
    if (!platform::json::TryParse(text, document, error)) return false;
    if (!document.is_object()) {
      error = std::string("the document is ") + document.type_name() + ", not an object";
      return false;
    }
    platform::json::Path root{nullptr, platform::json::Access::ClassName<T>()};
    std::vector<std::string> failures;
    auto readMember = [&](const auto& member) {
      auto found = document.find(member.name);
      if (found == document.end()) return;
      platform::json::Path here{&root, member.name};
      std::string memberError;
      if (!platform::json::Read(*found, object.*member.pointer, here, memberError))
        failures.push_back(memberError);
    };
    std::apply([&](const auto&... member) { (readMember(member), ...); },
               platform::json::Access::Members<T>());
    error = Join(failures);
    return failures.empty();
  }

  static std::string Join(const std::vector<std::string>& failures);
  static void KeepUnreadable(platform::PreferenceStore* store, std::string_view key, const std::string& text,
                             const std::string& error);
};
