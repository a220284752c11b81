// MixerLibrary: SDL_mixer's functions, loaded when a sound device is opened
// instead of linked, so that a headless run (always the silent device) never
// maps SDL_mixer and its many decoders and sound-server clients. Only
// SDL_mixer.h is compiled in; the library is opened by name through SDL once
// per process and never unloaded.
//
//   std::string why;
//   const platform::MixerLibrary* mix = platform::MixerLibrary::Get(platform::MixerLibrary::kDefaultName, &why);
//   if (mix == nullptr) return PlaySilently();   // the reason is logged once already
//   mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// Every SDL_mixer function the sound device calls, each named without its Mix_ prefix.
#define GAME_MIXER_FUNCTIONS(X) \
  X(Init)                       \
  X(Quit)                       \
  X(OpenAudio)                  \
  X(CloseAudio)                 \
  X(QuerySpec)                  \
  X(AllocateChannels)           \
  X(ReserveChannels)            \
  X(GroupChannels)              \
  X(GroupAvailable)             \
  X(GroupOldest)                \
  X(LoadWAV_RW)                 \
  X(FreeChunk)                  \
  X(PlayChannelTimed)           \
  X(HaltChannel)                \
  X(Pause)                      \
  X(Resume)                     \
  X(Volume)                     \
  X(Playing)                    \
  X(Paused)

struct MixerLibrary {
  static constexpr const char* kDefaultName = "libSDL2_mixer-2.0.so.0";

  // The library of that file name, loaded at the first call for it;
  // thread-safe. Null when it cannot be had: the reason goes to the log once
  // (the first time) and to `error` every time.
  static const MixerLibrary* Get(const std::string& name, std::string* error = nullptr);

#define GAME_MIXER_POINTER(fn) decltype(&Mix_##fn) fn = nullptr;
  GAME_MIXER_FUNCTIONS(GAME_MIXER_POINTER)
#undef GAME_MIXER_POINTER
};

}  // namespace platform
