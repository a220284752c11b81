/*
 * Builds the device that makes no sound: any non-empty bytes become a clip with its name, no
 * decoded data and length 0.
 */
#include "platform/audio/SilentAudioDevice.h"

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> CreateSilentAudioDevice() {
  return std::make_unique<SilentAudioDevice>();
}

AudioClipRef SilentAudioDevice::LoadClip(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    Log::Error("audio: sound {} is empty", name);
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, nullptr, 0.0);
}

}  // namespace platform
