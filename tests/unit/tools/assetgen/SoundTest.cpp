/*
 * Checks MP3 encoding by reading the result back through Probe, and checks synthesised effects and
 * music directly as float samples. The encoder tests use no reference recording: they encode
 * generated samples and question Probe about the bytes, so the two sides have to agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Mp3Encoder.h"
#include "SoundSynth.h"

namespace assetgen {
namespace {

TEST(Mp3EncoderTest, EncodedFileHasFramesForTheWholeDuration) {
  for (double seconds : {0.12, 1.0, 3.5}) {
    SCOPED_TRACE(seconds);
    std::vector<float> pcm(static_cast<size_t>(seconds * 44100));
    // 0.0627 radians per sample at 44100 samples a second is a tone of about 440 Hz.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * static_cast<float>(std::sin(i * 0.0627));
    Mp3Info info = Mp3Encoder::Probe(Mp3Encoder::Encode(pcm, 44100));
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sampleRate, 44100);
    // The encoder adds up to two frames of delay and padding.
    EXPECT_GE(info.seconds, seconds);
    // Two frames of 1152 samples last about 0.052 s, so 1.0 s may read back as at most about 1.053
    // s.
    EXPECT_LE(info.seconds, seconds + 2 * 1152 / 44100.0 + 0.001);
  }
}

TEST(Mp3EncoderTest, ProbeRejectsWhatIsNotMp3) {
  EXPECT_FALSE(Mp3Encoder::Probe(std::vector<uint8_t>{}).valid);
  // An MPEG frame starts with a 0xFF byte, and a run of 0x41 has none.
  EXPECT_FALSE(Mp3Encoder::Probe(std::vector<uint8_t>(500, 0x41)).valid);
  std::vector<float> pcm(44100, 0.1f);
  std::vector<uint8_t> bytes = Mp3Encoder::Encode(pcm, 44100);
  bytes.resize(bytes.size() - 100);  // cut mid-frame
  EXPECT_FALSE(Mp3Encoder::Probe(bytes).valid);
}

TEST(SoundSynthTest, EffectsAreShortCleanAndStartAndEndInSilence) {
  auto names = SoundSynth::EffectNames();
  EXPECT_EQ(names.size(), 12u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::vector<float> pcm = SoundSynth::Make(name);
    ASSERT_FALSE(pcm.empty());
    EXPECT_LE(pcm.size(), 3u * SoundSynth::kRate);
    float peak = 0;
    for (float v : pcm) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.71f);
    // A clip that starts or stops away from zero would be heard as a click.
    EXPECT_LT(std::fabs(pcm.front()), 1e-3f);
    EXPECT_LT(std::fabs(pcm.back()), 1e-3f);
  }
  EXPECT_TRUE(SoundSynth::Make("Unknown").empty());
}

TEST(SoundSynthTest, MusicIsWholeBarsAndSameSeedSameSamples) {
  std::vector<float> a = SoundSynth::Music(22050, 30, 7), b = SoundSynth::Music(22050, 30, 7);
  double seconds = static_cast<double>(a.size()) / 22050;
  // Whole bars need not add up to exactly 30 s, hence the wide tolerance.
  EXPECT_NEAR(seconds, 30, 5);
  EXPECT_EQ(a, b);
  // The loop point is seamless: the last sample leads into the first without a jump.
  EXPECT_LT(std::fabs(a.back() - a.front()), 0.05f);
}

}  // namespace
}  // namespace assetgen
