/*
 * Opens the library named by the caller, fills a table of function pointers from it and starts it;
 * the table is handed out only when all three steps worked. Get holds one static cache for the
 * process and passes Load to it as the loader. Load reports a failure as a null result with the
 * reason in error.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/LoadedByName.h"

#include <SDL_error.h>
#include <SDL_loadso.h>
#include <spdlog/fmt/fmt.h>

namespace platform {
namespace {

std::unique_ptr<CurlLibrary> Load(const std::string& name, std::string& error) {
  void* handle = SDL_LoadObject(name.c_str());
  if (handle == nullptr) {
    error = fmt::format("cannot load {}: {}; every request fails", name, SDL_GetError());
    return nullptr;
  }
  auto library = std::make_unique<CurlLibrary>();
// For easy_init this looks up "curl_easy_init" and casts the address to that member's type. One
// missing symbol ends Load, so callers need not check single pointers.
#define GAME_CURL_RESOLVE(fn)                                                                   \
  library->fn = reinterpret_cast<decltype(library->fn)>(SDL_LoadFunction(handle, "curl_" #fn)); \
  if (library->fn == nullptr) {                                                                 \
    error = fmt::format("{} lacks curl_" #fn ": {}", name, SDL_GetError());                     \
    SDL_UnloadObject(handle);                                                                   \
    return nullptr;                                                                             \
  }
  GAME_CURL_FUNCTIONS(GAME_CURL_RESOLVE)
#undef GAME_CURL_RESOLVE
  // Only now: libcurl's start reads the TLS configuration, which a run without requests never needs.
  if (CURLcode code = library->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    error = fmt::format("{} does not start: {}", name, library->easy_strerror(code));
    return nullptr;  // left loaded: a library whose start failed may not unload cleanly
  }
  // The handle is not kept, so nothing unloads the library later and the pointers stay valid.
  return library;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(const std::string& name, std::string* error) {
  static LoadedByName<CurlLibrary> libraries("http");
  return libraries.Get(name, error, Load);
}

}  // namespace platform
