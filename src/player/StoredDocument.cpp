/*
 * Chooses where an unreadable document is kept and reports why it failed.
 */
#include "player/StoredDocument.h"

#include "platform/core/Log.h"

std::string StoredDocument::BackupKey(const platform::PreferenceStore& store, std::string_view key,
                                      const std::string& text) {
  const std::string first = std::string(key) + ".corrupt";
  std::string candidate = first;
  // A key already holding this same text also ends the search, so failing again on one document
  // makes no second copy. If '.corrupt' holds another text, '.corrupt.2' is tried next.
  for (int n = 2; store.HasKey(candidate) && store.GetString(candidate, "") != text; ++n) {
    candidate = first + "." + std::to_string(n);
  }
  return candidate;
}

// Gives "a; b" for two failures and an empty string for none.
std::string StoredDocument::Join(const std::vector<std::string>& failures) {
  std::string joined;
  for (const std::string& failure : failures) {
    if (!joined.empty()) joined += "; ";
    joined += failure;
  }
  return joined;
}

void StoredDocument::KeepUnreadable(platform::PreferenceStore* store, std::string_view key,
                                    const std::string& text, const std::string& error) {
  if (store == nullptr) {
    platform::Log::Error("{}: the stored document cannot be read ({}); no store to keep it in", key, error);
    return;
  }
  const std::string backup = BackupKey(*store, key, text);
  store->SetString(backup, text);
  platform::Log::Error("{}: the stored document cannot be read ({}); kept under '{}', the defaults take over",
                       key, error, backup);
}
