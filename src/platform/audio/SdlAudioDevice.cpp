/*
 * Plays decoded chunks through SDL_mixer's function table. CreateAudioDevice tries Open and falls
 * back to a silent device; Open starts SDL audio, the decoder, the output and the channels in that
 * order, and the destructor shuts them down in reverse. LoadClip hides a chunk behind a clip's
 * untyped pointer, which the Start methods cast back.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/MixerLibrary.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cmath>

namespace platform {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;

Mix_Chunk* ChunkOf(const AudioClip& clip) {
  if (clip.Native() == nullptr) Log::Warning("audio: clip {} was not made by this device", clip.Name());
  return static_cast<Mix_Chunk*>(clip.Native());
}

// Maps 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.3 gives 38.4, so 38.
int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

double ChunkSeconds(const MixerLibrary& mix, const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (mix.QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0;
  // SDL_mixer converts chunks to the output format on loading, so the device's format gives their
  // length: 16-bit stereo takes 4 bytes a frame, and 176400 bytes at 44100 Hz last 1 second.
  int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * bytesPerFrame);
}

}  // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice(const std::string& mixerLibrary) {
  if (auto device = SdlAudioDevice::Open(mixerLibrary)) return device;
  Log::Info("audio: no sound device, playing silently");
  return CreateSilentAudioDevice();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::string& mixerLibrary) {
  const MixerLibrary* library = MixerLibrary::Get(mixerLibrary);
  if (library == nullptr) return nullptr;  // logged once by Get
  const MixerLibrary& mix = *library;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: SDL audio does not start: {}", SDL_GetError());
    return nullptr;
  }
  if ((mix.Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) Log::Warning("audio: no MP3 decoder: {}", SDL_GetError());
  if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info("audio: cannot open the sound device: {}", SDL_GetError());
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Seven channels: 0 for music, 1 to 6 for effects.
  mix.AllocateChannels(1 + kEffectChannels);
  mix.ReserveChannels(1);
  mix.GroupChannels(1, kEffectChannels, kEffectGroup);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mix));
  device->ApplyVolumes();
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  mix_.HaltChannel(-1);
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipRef SdlAudioDevice::LoadClip(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    Log::Error("audio: sound {} is empty", name);
    return nullptr;
  }
  // The final 1 lets SDL_mixer close the stream itself, on failure too.
  Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) {
    Log::Error("audio: cannot decode sound {}: {}", name, SDL_GetError());
    return nullptr;
  }
  double seconds = ChunkSeconds(mix_, chunk);
  // The deleter refers to the library table, not the device, so that reference holds even when a
  // clip outlives the device.
  std::shared_ptr<void> native(chunk, [&mix = mix_](void* c) { mix.FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return std::make_shared<AudioClip>(name, std::move(native), seconds);
}

void SdlAudioDevice::StartMusic(const AudioClip& clip) {
  Mix_Chunk* chunk = ChunkOf(clip);
  // Halted before the null check, so the old music stops even if the new clip has no chunk.
  mix_.HaltChannel(kMusicChannel);
  // The first -1 loops without end, the second sets no time limit.
  if (chunk != nullptr && mix_.PlayChannelTimed(kMusicChannel, chunk, -1, -1) < 0) {
    Log::Warning("audio: music {} does not play: {}", clip.Name(), SDL_GetError());
  }
}

void SdlAudioDevice::SetMusicPaused(bool paused) {
  if (paused) {
    mix_.Pause(kMusicChannel);
  } else {
    mix_.Resume(kMusicChannel);
  }
}

void SdlAudioDevice::HaltMusic() {
  mix_.HaltChannel(kMusicChannel);
}

void SdlAudioDevice::StartOneShot(const AudioClip& clip) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return;
  int channel = mix_.GroupAvailable(kEffectGroup);
  // With all six effects busy GroupAvailable gives -1; playing on the oldest channel cuts its
  // sound off.
  if (channel < 0) channel = mix_.GroupOldest(kEffectGroup);
  if (channel < 0 || mix_.PlayChannelTimed(channel, chunk, 0, -1) < 0) {
    Log::Warning("audio: effect {} does not play: {}", clip.Name(), SDL_GetError());
  }
}

void SdlAudioDevice::ApplyVolumes() {
  mix_.Volume(kMusicChannel, ToMixVolume(MusicVolume()));
  for (int channel = 1; channel <= kEffectChannels; ++channel)
    mix_.Volume(channel, ToMixVolume(EffectsVolume()));
}

}  // namespace platform
