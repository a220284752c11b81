// Mp3Encoder: encodes mono float samples (-1..1) to an MP3 file, and reads
// back an MP3's frame headers to tell its length (used by the tests and to
// check what was written).
//
//   std::vector<float> pcm = ...;             // 44100 Hz mono
//   assetgen::Mp3Encoder::Write(pcm, 44100, "Sound/Button.mp3");
//   double seconds = assetgen::Mp3Encoder::Probe("Sound/Button.mp3").seconds;
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Mp3Info {
  bool valid = false;
  int frames = 0;  // audio frames, the encoder's info frame not counted
  int sampleRate = 0;
  double seconds = 0;  // frames x samples per frame / rate (includes the encoder's padding)
};

class Mp3Encoder {
 public:
  static std::vector<uint8_t> Encode(const std::vector<float>& mono, int sampleRate, int kbps = 128);
  static bool Write(const std::vector<float>& mono, int sampleRate, const std::string& path);
  static Mp3Info Probe(const std::vector<uint8_t>& bytes);
  static Mp3Info Probe(const std::string& path);
};

}  // namespace assetgen
