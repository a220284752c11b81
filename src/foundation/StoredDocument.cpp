/*
 * Reads stored documents and copies whatever cannot be used to a backup key before the caller goes
 * on with its defaults. ReadText fetches the text, the Fill template passes it through Parse and
 * the member checks, and a failure in either ends in KeepUnreadable. That method and KeepOriginal
 * share Keep for the copy and differ in how they log it. A null store is accepted: reading then
 * gives an empty text, and keeping only logs.
 */
#include "foundation/StoredDocument.h"

#include "platform/core/Log.h"

#include <spdlog/fmt/fmt.h>

#include <variant>

std::string StoredDocument::ReadText(platform::PreferenceStore* store, std::string_view key) {
  if (store == nullptr) return {};
  const platform::PreferenceValue* value = store->Find(key);
  if (value == nullptr) return {};
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  // Text has returned above, but the visitor must still compile for each type the variant can
  // hold, hence the string branch. A stored 42 becomes "42".
  std::string number = std::visit(
      [](const auto& stored) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, std::string>) {
          return stored;
        } else {
          return fmt::format("{}", stored);
        }
      },
      *value);
  KeepUnreadable(store, key, number, "a number is stored where a document belongs");
  // The same answer as for an absent key, so a caller that skips Fill on an empty text starts from
  // its defaults; the number has been kept by then.
  return {};
}

bool StoredDocument::Parse(const std::string& text, platform::json::Json& document, std::string& error) {
  if (!platform::json::TryParse(text, document, error)) return false;
  // Valid JSON is not enough: a text of [] parses but is refused here, because members are looked
  // up by name.
  if (document.is_object()) return true;
  error = std::string("the document is ") + document.type_name() + ", not an object";
  return false;
}

std::string StoredDocument::Keep(platform::PreferenceStore* store, std::string_view key,
                                 const std::string& text) {
  if (store == nullptr) return {};
  std::string backup = store->BackupKey(key, text);
  // Only a copy is made; the value under the original key stays until something else writes there.
  store->SetString(backup, text);
  return backup;
}

void StoredDocument::KeepUnreadable(platform::PreferenceStore* store, std::string_view key,
                                    const std::string& text, const std::string& error) {
  const std::string backup = Keep(store, key, text);
  // An empty key is how Keep reports that there was no store, so no copy exists to name.
  if (backup.empty()) {
    platform::Log::Error("{}: the stored document cannot be read ({}); no store to keep it in", key, error);
    return;
  }
  platform::Log::Error("{}: the stored document cannot be read ({}); kept under '{}', the defaults take over",
                       key, error, backup);
}

void StoredDocument::KeepOriginal(platform::PreferenceStore* store, std::string_view key,
                                  const std::string& text, const std::string& what) {
  const std::string backup = Keep(store, key, text);
  platform::Log::Warning("{}: {}; the stored text is kept under '{}'", key, what,
                         backup.empty() ? std::string("(no store)") : backup);
}

void StoredDocument::WarnMissing(std::string_view key, const std::vector<std::string_view>& missing) {
  platform::Log::Warning("{}: the document lacks {}, which take their defaults", key, Join(missing));
}

std::string StoredDocument::Join(const std::vector<std::string_view>& names) {
  std::string joined;
  for (std::string_view name : names) {
    // The separator goes in front of each name after the first: "a" and "b" give "a, b".
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}
