// AudioClip: a decoded sound, made by an AudioDevice and usually kept by the
// asset loader. Devices only play clips they made themselves.
//
//   platform::AudioClipRef click = device->LoadClip(bytes, "Button");
//   device->PlayOneShot(click);
#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioClip {
 public:
  // `native` is the device's decoded data (null for a silent device's clip).
  AudioClip(std::string name, std::shared_ptr<void> native, double seconds)
      : name_(std::move(name)), native_(std::move(native)), seconds_(seconds) {}

  const std::string& Name() const { return name_; }
  // Length in seconds; 0 when the device did not decode it.
  double Seconds() const { return seconds_; }
  void* Native() const { return native_.get(); }

 private:
  std::string name_;
  std::shared_ptr<void> native_;
  double seconds_;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
