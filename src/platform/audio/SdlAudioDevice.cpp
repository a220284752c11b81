/*
 * Plays music and effects alike as fully decoded Mix_Chunk data on mixer channels, the music
 * looping on channel 0. CreateAudioDevice tries Open and turns to the silent device if that
 * returns null. LoadClip hides each chunk behind the clip's untyped native pointer, and ChunkOf
 * casts it back when the base class asks for playback. The volumes live in the base class, and
 * ApplyVolumes copies them to the channels.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace platform {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;

Mix_Chunk* ChunkOf(const AudioClip& clip) {
  if (clip.Native() == nullptr) Log::Warning("audio: clip {} was not made by this device", clip.Name());
  return static_cast<Mix_Chunk*>(clip.Native());
}

// Expects a volume already clamped to 0..1, as the base class setters ensure. With MIX_MAX_VOLUME
// at 128, 0.3 gives 38.4 and rounds to 38.
int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Loading converts a chunk to the mixer's output format, so its length follows from that format.
// At 44100 Hz, 16-bit stereo, a frame is 4 bytes and 176400 bytes last one second.
double ChunkSeconds(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0;
  int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * bytesPerFrame);
}

}  // namespace

std::unique_ptr<AudioDevice> CreateAudioDevice() {
  if (auto device = SdlAudioDevice::Open()) return device;
  Log::Info("audio: no sound device, playing silently");
  return CreateSilentAudioDevice();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: SDL audio does not start: {}", SDL_GetError());
    return nullptr;
  }
  // A missing MP3 decoder is no reason to give up the device, since other formats can still play.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) Log::Warning("audio: no MP3 decoder: {}", Mix_GetError());
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info("audio: cannot open the sound device: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Makes seven channels: 0 for music, and 1 to 6 tagged as the effect group that StartOneShot
  // searches.
  Mix_AllocateChannels(1 + kEffectChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kEffectChannels, kEffectGroup);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->ApplyVolumes();
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipRef SdlAudioDevice::LoadClip(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    Log::Error("audio: sound {} is empty", name);
    return nullptr;
  }
  // The final 1 lets SDL_mixer close the RWops, also on failure. The chunk holds its own decoded
  // samples, so the caller's bytes are not needed afterwards.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) {
    Log::Error("audio: cannot decode sound {}: {}", name, Mix_GetError());
    return nullptr;
  }
  double seconds = ChunkSeconds(chunk);
  std::shared_ptr<void> native(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return std::make_shared<AudioClip>(name, std::move(native), seconds);
}

void SdlAudioDevice::StartMusic(const AudioClip& clip) {
  Mix_Chunk* chunk = ChunkOf(clip);
  // Halting comes first so that the old music ends even if the new clip has no chunk. The -1 below
  // loops without end.
  Mix_HaltChannel(kMusicChannel);
  if (chunk != nullptr && Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
    Log::Warning("audio: music {} does not play: {}", clip.Name(), Mix_GetError());
  }
}

void SdlAudioDevice::SetMusicPaused(bool paused) {
  if (paused) {
    Mix_Pause(kMusicChannel);
  } else {
    Mix_Resume(kMusicChannel);
  }
}

void SdlAudioDevice::HaltMusic() {
  Mix_HaltChannel(kMusicChannel);
}

void SdlAudioDevice::StartOneShot(const AudioClip& clip) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return;
  int channel = Mix_GroupAvailable(kEffectGroup);
  // No channel is free, so the effect that has played longest is cut off and its channel reused.
  if (channel < 0) channel = Mix_GroupOldest(kEffectGroup);
  if (channel < 0 || Mix_PlayChannel(channel, chunk, 0) < 0) {
    Log::Warning("audio: effect {} does not play: {}", clip.Name(), Mix_GetError());
  }
}

void SdlAudioDevice::ApplyVolumes() {
  Mix_Volume(kMusicChannel, ToMixVolume(MusicVolume()));
  for (int channel = 1; channel <= kEffectChannels; ++channel)
    Mix_Volume(channel, ToMixVolume(EffectsVolume()));
}

}  // namespace platform
