/*
 * Fills a table with SDL_mixer's entry points by expanding one function list: linked addresses in
 * the browser, symbols looked up by name elsewhere. Get passes Load to a single LoadedByName
 * shared by its callers.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/core/LoadedByName.h"

#include <SDL_error.h>
#include <SDL_loadso.h>
#include <spdlog/fmt/fmt.h>

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build links SDL_mixer into the game (a page loads no libraries by name).
std::unique_ptr<MixerLibrary> Load(const std::string&, std::string&) {
  auto library = std::make_unique<MixerLibrary>();
#define GAME_MIXER_LINKED(fn) library->fn = &Mix_##fn;
  GAME_MIXER_FUNCTIONS(GAME_MIXER_LINKED)
#undef GAME_MIXER_LINKED
  return library;
}
#else
std::unique_ptr<MixerLibrary> Load(const std::string& name, std::string& error) {
  // The handle is not kept on success, so the library stays loaded and the pointers stay valid.
  void* handle = SDL_LoadObject(name.c_str());
  if (handle == nullptr) {
    error = fmt::format("cannot load {}: {}; no sound", name, SDL_GetError());
    return nullptr;
  }
  auto library = std::make_unique<MixerLibrary>();
// For Init this looks up "Mix_Init" and casts it to the field's declared type. One missing symbol
// unloads the library and fails the whole load, so callers need no null check per function.
#define GAME_MIXER_RESOLVE(fn)                                                                 \
  library->fn = reinterpret_cast<decltype(library->fn)>(SDL_LoadFunction(handle, "Mix_" #fn)); \
  if (library->fn == nullptr) {                                                                \
    error = fmt::format("{} lacks Mix_" #fn ": {}; no sound", name, SDL_GetError());           \
    SDL_UnloadObject(handle);                                                                  \
    return nullptr;                                                                            \
  }
  GAME_MIXER_FUNCTIONS(GAME_MIXER_RESOLVE)
#undef GAME_MIXER_RESOLVE
  return library;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(const std::string& name, std::string* error) {
  static LoadedByName<MixerLibrary> libraries("audio");
  return libraries.Get(name, error, Load);
}

}  // namespace platform
