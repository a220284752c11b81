/*
 * Checks the two kinds of sound device behind one interface. The silent one records requests and
 * keeps the music state without making a sound; the SDL one is opened on SDL's dummy driver and
 * its channels are inspected through the mixer library. Between them stand the fallback tests,
 * where a missing driver or a missing library must still yield a usable silent device. The tests
 * that choose a driver set SDL_AUDIODRIVER before opening a device, since SDL reads it when its
 * audio starts.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

using Kind = AudioRequest::Kind;

// Two seconds of a tone (long enough to still be playing when checked), encoded the way the game's sounds
// are.
std::vector<uint8_t> ToneMp3() {
  lame_t lame = lame_init();
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, 22050);
  lame_set_brate(lame, 32);
  // The settings above take effect only through this call, so it has to follow them and precede
  // the encoding.
  lame_init_params(lame);
  std::vector<short> pcm(2 * 22050);
  // A step of 0.125 radians at 22050 samples a second is a tone of about 439 Hz, and a peak of
  // 8000 stays well inside a short.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(8000 * std::sin(i * 0.125));
  // LAME's worst case is 1.25 bytes a sample plus 7200, here 1.25 * 44100 + 7200 = 62325, which
  // fits.
  std::vector<uint8_t> mp3(65536);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                             static_cast<int>(mp3.size()));
  // The encoder holds back its last samples; the flush appends them after the n bytes already
  // written.
  n += lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
  lame_close(lame);
  mp3.resize(n);
  return mp3;
}

// Not a sound at all: the silent device takes any bytes that are not empty, while the mixer
// refuses these.
const std::vector<uint8_t> kSomeBytes = {1, 2, 3};

TEST(SilentAudioTest, RecordsWhatWasPlayedAndTracksTheMusic) {
  auto audio = CreateSilentAudioDevice();
  EXPECT_TRUE(audio->IsSilent());
  auto bgm = audio->LoadClip(kSomeBytes, "BGM");
  auto click = audio->LoadClip(kSomeBytes, "Button");
  auto find = audio->LoadClip(kSomeBytes, "FindItem");

  audio->PauseMusic();  // nothing to pause: asked, but no change
  EXPECT_EQ(audio->Music(), MusicState::Stopped);
  audio->PlayMusic(bgm);
  audio->PlayOneShot(click);
  audio->PlayOneShot(find);
  audio->PlayOneShot(click);
  EXPECT_EQ(audio->Music(), MusicState::Playing);
  audio->PauseMusic();
  EXPECT_EQ(audio->Music(), MusicState::Paused);
  audio->ResumeMusic();
  EXPECT_EQ(audio->Music(), MusicState::Playing);
  EXPECT_EQ(audio->CurrentMusic(), bgm);
  audio->StopMusic();
  EXPECT_EQ(audio->Music(), MusicState::Stopped);
  EXPECT_EQ(audio->CurrentMusic(), nullptr);
  audio->ResumeMusic();  // stopped music does not come back
  EXPECT_EQ(audio->Music(), MusicState::Stopped);

  EXPECT_EQ(audio->OneShotsPlayed(), (std::vector<std::string>{"Button", "FindItem", "Button"}));
  // Nine requests: the pause with nothing playing, the music, three one-shots, then pause, resume,
  // stop and the resume without effect. Loading clips is not recorded, and the first pause puts
  // the music at index 1.
  ASSERT_EQ(audio->History().size(), 9u);
  EXPECT_EQ(audio->History()[1].kind, Kind::PlayMusic);
  EXPECT_EQ(audio->History()[1].clip, "BGM");

  LogCapture capture;
  audio->PlayOneShot(nullptr);
  EXPECT_EQ(audio->LoadClip({}, "Empty"), nullptr);
  // One line for the null clip and one for the empty bytes, whichever of the two levels each uses.
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 2);
  EXPECT_EQ(audio->OneShotsPlayed().size(), 3u);
}

TEST(SilentAudioTest, VolumesAreClamped) {
  auto audio = CreateSilentAudioDevice();
  audio->SetMusicVolume(1.5f);
  audio->SetEffectsVolume(-1);
  EXPECT_EQ(audio->MusicVolume(), 1.0f);
  EXPECT_EQ(audio->EffectsVolume(), 0.0f);
}

TEST(AudioDeviceTest, FallsBackToSilentWithoutASoundCard) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture;
  auto audio = CreateAudioDevice(MixerLibrary::kDefaultName);
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->IsSilent());
  EXPECT_TRUE(capture.Contains(LogLevel::Plain, "playing silently"));
}

// Without SDL_mixer the game plays silently: one error naming the library, however often a device is asked for.
TEST(AudioDeviceTest, MissingMixerLibraryIsReportedOnceAndPlaysSilently) {
  // With the dummy driver a sound device would open, so the silence below is due to the missing
  // library alone.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string missing = "libno-such-mixer.so.0";
  LogCapture capture;
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto audio = CreateAudioDevice(missing);
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->IsSilent());
    audio->PlayMusic(audio->LoadClip(kSomeBytes, "BGM"));  // plays nothing, breaks nothing
    EXPECT_EQ(audio->Music(), MusicState::Playing);
  }
  // Open gives null where CreateAudioDevice falls back. It is the third failure on this library,
  // yet the count below stays at one.
  EXPECT_EQ(SdlAudioDevice::Open(missing), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot load " + missing));
  std::string why;
  // The reason is still handed to a caller who asks, even though the log no longer repeats it.
  EXPECT_EQ(MixerLibrary::Get(missing, &why), nullptr);
  EXPECT_NE(why.find(missing), std::string::npos) << why;
}

TEST(AudioDeviceTest, MixerDecodesMp3AndPlaysOnItsSources) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = SdlAudioDevice::Open();
  ASSERT_TRUE(audio) << "the dummy driver should always open";
  auto tone = audio->LoadClip(ToneMp3(), "Tiktok");
  ASSERT_TRUE(tone);
  // MP3 stores whole frames and adds padding, so the length is only close to two seconds.
  EXPECT_NEAR(tone->Seconds(), 2.0, 0.1);

  LogCapture capture;
  EXPECT_EQ(audio->LoadClip(kSomeBytes, "Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken"));

  // The device above opened on this same library, so Get cannot return null here.
  const MixerLibrary& mix = *MixerLibrary::Get(MixerLibrary::kDefaultName);
  audio->PlayMusic(tone);
  EXPECT_TRUE(mix.Playing(0));
  audio->PauseMusic();
  EXPECT_TRUE(mix.Paused(0));
  audio->ResumeMusic();
  EXPECT_FALSE(mix.Paused(0));
  // More one-shots than channels: the oldest give way, none is refused.
  for (int i = 0; i < SdlAudioDevice::kEffectChannels + 3; ++i) audio->PlayOneShot(tone);
  // In SDL_mixer, -1 asks for the number of playing channels: the music on channel 0 plus a full
  // set of effects. The two-second tone keeps any of them from ending before this check.
  EXPECT_EQ(mix.Playing(-1), 1 + SdlAudioDevice::kEffectChannels);
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "does not play"));
  audio->StopMusic();
  EXPECT_FALSE(mix.Playing(0));
}

}  // namespace
}  // namespace platform
