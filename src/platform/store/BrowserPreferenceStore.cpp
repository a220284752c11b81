/*
 * Keeps preferences in the page's storage by exchanging JSON text with JavaScript. Construction
 * restores the page's snapshot into the base class, and each commit sends the pending changes back
 * as one document. A commit gets no answer, so a failure is found by asking the page on a later
 * call; once seen it is latched, and nothing more is sent.
 */
#include "platform/store/BrowserPreferenceStore.h"

#include "platform/core/Log.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>

// The page's side is platform/web/preferences.js (Module.gamePreferences).
// Each call runs on the page's main thread, where the storage lives: in the
// threaded build the store is opened beside the start, on another thread.
namespace {

// The stored records as JSON text the caller frees.
char* game_preferences_snapshot() {
  return reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({ return Module.gamePreferences.copySnapshot(); }));
}

void game_preferences_commit(const char* changes) {
  MAIN_THREAD_EM_ASM({ Module.gamePreferences.commit(JSON.parse(UTF8ToString($0))); }, changes);
}

// The first failure the page has seen, as text the caller frees; null while there is none.
char* game_preferences_failure() {
  return reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({ return Module.gamePreferences.copyFailure(); }));
}

}  // namespace

namespace platform {
namespace {

using Json = nlohmann::json;

// The tag keeps the type across JSON, and the constructor reads the same letters back: an int 0
// becomes {"t":"i","v":0}.
Json ToJson(const PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return {{"t", "s"}, {"v", *text}};
  if (const auto* number = std::get_if<std::int32_t>(&value)) return {{"t", "i"}, {"v", *number}};
  return {{"t", "f"}, {"v", std::get<float>(value)}};
}

struct Freer {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore() {
  std::unique_ptr<char, Freer> text(game_preferences_snapshot());
  Json snapshot = Json::parse(text.get(), nullptr, false);
  if (snapshot.is_discarded() || !snapshot.is_object()) {
    Log::Error("preferences: the page's snapshot does not read; starting with an empty store");
    return;
  }
  if (snapshot.contains("error")) {
    failed_ = true;
    Log::Error(
        "preferences: the browser keeps no storage here ({}); progress is kept in memory for this visit",
        snapshot["error"].is_string() ? snapshot["error"].get<std::string>() : "no reason given");
    return;
  }
  int restored = 0;
  // Without "records" the lookup yields null, which iterates zero times.
  for (const auto& [key, record] : snapshot["records"].items()) {
    const Json& value = record.value("v", Json());
    const std::string type = record.value("t", "");
    // A float accepts any number, because JavaScript has one number type and a stored 2.0 may come
    // back as 2.
    if (type == "s" && value.is_string())
      Restore(key, value.get<std::string>());
    else if (type == "i" && value.is_number_integer())
      Restore(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    else if (type == "f" && value.is_number())
      Restore(key, value.get<float>());
    else {
      Log::Error("preferences: the stored record '{}' does not read; it is left out", key);
      continue;
    }
    ++restored;
  }
  Log::Info("preferences: {} keys restored from the browser's storage", restored);
}

BrowserPreferenceStore::~BrowserPreferenceStore() {
  // After a failure, unsaved changes are expected and already logged.
  if (HasPendingChanges() && !failed_)
    Log::Warning("preferences: closing with changes that were never flushed");
}

bool BrowserPreferenceStore::StorageFailed() const {
  if (failed_) return true;
  std::unique_ptr<char, Freer> failure(game_preferences_failure());
  if (!failure) return false;
  // Latching stops further queries to the page and keeps the log to one line; the member is
  // mutable because CanSave is const.
  failed_ = true;
  Log::Error("preferences: the browser's storage failed ({}); progress is kept in memory for this visit",
             failure.get());
  return true;
}

bool BrowserPreferenceStore::CanSave() const {
  return !StorageFailed();
}

// True means the changes were handed to the page; a transaction failing afterwards shows up at the
// next StorageFailed.
bool BrowserPreferenceStore::Commit(const PendingChanges& changes) {
  if (StorageFailed()) return false;
  if (changes.Empty()) return true;
  Json put = Json::object();
  Json removed = Json::array();
  for (const auto& [key, value] : changes.keys) {
    if (value)
      put[key] = ToJson(*value);
    else
      removed.push_back(key);
  }
  // With deleteAll set and SoundKey at 0 this gives "clear" true, "put"
  // {"SoundKey":{"t":"i","v":0}} and an empty "delete".
  const Json document = {{"clear", changes.deleteAll}, {"put", put}, {"delete", removed}};
  // Invalid UTF-8 is replaced, where the default handler would throw. The temporary text outlives
  // the call, which blocks until the page has parsed it.
  game_preferences_commit(document.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  return true;
}

}  // namespace platform
