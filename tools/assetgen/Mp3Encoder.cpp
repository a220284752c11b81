/*
 * Turns mono float samples into MP3 bytes with LAME, writes them to disk, and measures MP3 data by
 * walking its frames. Write builds on Encode, and the path form of Probe reads the file and passes
 * it to the byte form. Probe parses frame headers itself through FrameLength and does not decode
 * audio.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Log.h"

namespace assetgen {

namespace {

// Lets unique_ptr close the encoder on every way out of Encode.
struct LameDeleter {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};

// Frame length in bytes of the MPEG audio frame whose header starts at p, or 0.
int FrameLength(const uint8_t* p, int& sampleRate, int& samplesPerFrame) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
  int version = (p[1] >> 3) & 3, layer = (p[1] >> 1) & 3;
  int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
  // Layer bits of 1 mean Layer III and version 1 is reserved. Bitrate index 0 states no bitrate,
  // so no length can be worked out, and 15 is invalid.
  if (layer != 1 || version == 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
  static const int kV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int kRates[] = {44100, 48000, 32000};
  bool mpeg1 = version == 3;
  // MPEG-2 halves the base rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
  sampleRate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  samplesPerFrame = mpeg1 ? 1152 : 576;
  int bitrate = (mpeg1 ? kV1 : kV2)[bitrateIndex] * 1000;
  // MPEG-1 at 128 kbps and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, plus one when the
  // padding bit is set.
  return (mpeg1 ? 144 : 72) * bitrate / sampleRate + padding;
}

}  // namespace

std::vector<uint8_t> Mp3Encoder::Encode(const std::vector<float>& mono, int sampleRate, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  std::vector<uint8_t> out;
  if (!lame) return out;
  lame_set_in_samplerate(lame.get(), sampleRate);
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  if (lame_init_params(lame.get()) < 0) {
    platform::Log::Error("assetgen: MP3 encoder refused its settings");
    return out;
  }
  // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
  // flush. 44100 samples reserve 69525 bytes.
  out.resize(mono.size() * 5 / 4 + 7200 * 2);
  int n = lame_encode_buffer_ieee_float(lame.get(), mono.data(), mono.data(), static_cast<int>(mono.size()),
                                        out.data(), static_cast<int>(out.size()));
  if (n < 0) {
    platform::Log::Error("assetgen: MP3 encoding failed ({})", n);
    return {};
  }
  // The encoder holds back its last samples until flushed, so without this the end of the sound
  // would be missing.
  int tail = lame_encode_flush(lame.get(), out.data() + n, static_cast<int>(out.size()) - n);
  out.resize(static_cast<size_t>(n + std::max(0, tail)));
  // The info frame at the start carries the exact length for gapless players.
  std::vector<uint8_t> tag(8192);
  // Must follow the flush, when the totals are known. The encoder has kept the first frame free
  // for it, so the copy replaces bytes and shifts no audio.
  size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize > 0 && tagSize <= out.size())
    std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
  return out;
}

bool Mp3Encoder::Write(const std::vector<float>& mono, int sampleRate, const std::string& path) {
  std::vector<uint8_t> bytes = Encode(mono, sampleRate);
  if (bytes.empty()) return false;
  std::error_code ec;
  // An error here is not reported by itself; a missing folder shows up as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) platform::Log::Error("assetgen: cannot write {}", path);
  return static_cast<bool>(file);
}

Mp3Info Mp3Encoder::Probe(const std::vector<uint8_t>& bytes) {
  Mp3Info info;
  size_t pos = 0;
  if (bytes.size() > 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
    pos =
        10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
  int samplesPerFrame = 0;
  bool first = true;
  while (pos + 4 <= bytes.size()) {
    int rate = 0;
    int length = FrameLength(&bytes[pos], rate, samplesPerFrame);
    if (length <= 0 || pos + static_cast<size_t>(length) > bytes.size()) break;
    std::string body(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + length));
    // Only the first frame can be the info frame. It holds no sound, so it is left out of the
    // count and the duration.
    bool infoFrame =
        first && (body.find("Xing") != std::string::npos || body.find("Info") != std::string::npos);
    if (!infoFrame) ++info.frames;
    info.sampleRate = rate;
    first = false;
    pos += static_cast<size_t>(length);
  }
  // Valid only when whole frames run exactly to the end, so trailing bytes such as an ID3v1 tag
  // make it false. 100 frames of 1152 samples at 44100 Hz last about 2.61 seconds.
  info.valid = info.frames > 0 && pos == bytes.size();
  info.seconds = info.sampleRate ? static_cast<double>(info.frames) * samplesPerFrame / info.sampleRate : 0;
  return info;
}

// A file that cannot be opened yields no bytes, so the frame walk never starts.
Mp3Info Mp3Encoder::Probe(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Probe(bytes);
}

}  // namespace assetgen
