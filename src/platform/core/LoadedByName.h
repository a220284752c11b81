// LoadedByName: things that are loaded once per name on first use and kept for
// the whole run, such as a shared library's table of functions. A name that
// fails is tried once: its reason goes to the log that time only and is
// answered to every later caller. Thread-safe.
//
//   static platform::LoadedByName<CurlLibrary> libraries("http");
//   const CurlLibrary* curl = libraries.Get(name, &why, [](const std::string& name, std::string& error) {
//     return LoadCurl(name, error);   // null with `error` set on failure
//   });
#pragma once

#include "platform/core/Log.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

template <typename T>
class LoadedByName {
 public:
  // `what` starts the log line of a failure ("http: cannot load ...").
  explicit LoadedByName(std::string what) : what_(std::move(what)) {}

  // `load(name, error)` answers the thing, or null with `error` set.
  template <typename Load>
  const T* Get(const std::string& name, std::string* error, Load&& load) {
    std::lock_guard lock(mutex_);
    auto [it, first] = loaded_.try_emplace(name);
    Entry& entry = it->second;
    if (first) {
      entry.value = load(name, entry.error);
      if (!entry.value) Log::Error("{}: {}", what_, entry.error);
    }
    if (error != nullptr && !entry.value) *error = entry.error;
    return entry.value.get();
  }

 private:
  struct Entry {
    std::unique_ptr<T> value;
    std::string error;
  };
  const std::string what_;
  std::mutex mutex_;
  std::map<std::string, Entry> loaded_;
};

}  // namespace platform
