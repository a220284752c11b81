/*
 * Checks asset loading and caching, prefab pooling and sound playback on an engine whose frames
 * the tests step by hand. Loads are coroutines: the resource and pool tests wrap their co_awaits
 * in a lambda, give the task to Run and assert once it has ended. The sound tests call
 * SoundManager directly, let Frames finish its loads, then read what the audio device recorded.
 * Assets are files written under root, so deleting one shows whether a later request came from the
 * cache.
 */
#include "SpineFixture.h"

#include "foundation/AutoDeSpawn.h"
#include "foundation/GameConfig.h"
#include "foundation/GameScenes.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PoolManager.h"
#include "platform/render/ImageFile.h"
#include "platform/routine/Task.h"

#include <stdexcept>

namespace {

// Both folders end in a slash because file names are appended by plain string concatenation.
constexpr const char* kSound = "Assets/ResourcesTemp/Sound/";
constexpr const char* kItem = "Assets/ResourcesTemp/Prefab/UI/Item/";

class AssetsAndSoundTest : public SpineFixture {
 protected:
  void SetUp() override {
    // The base goes first: the lines below already use the engine and asset root it provides.
    SpineFixture::SetUp();
    for (const char* name : {"BGM", "Button", "FindItem", "NumberRoll"})
      WriteAsset(std::string(kSound) + name + ".mp3", "not decoded by the silent device");
    // The 1.5 s here is what the pool test times its frames against.
    WriteAsset(std::string(kItem) + "UIErrorItem.prefab",
               R"({"name": "UIErrorItem", "components": [{"type": "AutoDeSpawn", "time": 1.5}]})");
    // Prefabs name their components as text, so the types must be registered before the first
    // prefab is loaded.
    GameScenes::RegisterComponents(engine->Components(), &engine->Ui());
  }

  // Starts a routine and runs frames until it ends.
  void Run(platform::Task<void> task, int maxFrames = 10) {
    // Polls the handle for at most maxFrames frames. A routine that is still running then is
    // reported as a failure, but the calling test goes on to its own assertions.
    platform::TaskHandle handle = engine->Routines().Start(std::move(task));
    for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) engine->RunFrame();
    EXPECT_FALSE(handle.IsRunning());
  }

  platform::AudioDevice& Audio() { return engine->Audio(); }
  SoundManager& Sound() { return SoundManager::getInstance(); }
};

TEST_F(AssetsAndSoundTest, OneCacheByNameAcrossKinds) {
  platform::AudioClipRef first, second;
  PrefabRef sameName;
  // The coroutine reaches its captures through the lambda object, a temporary that lives until
  // this whole statement ends. Create the task and run it in one expression, as here.
  Run([&]() -> platform::Task<void> {
    first = co_await ResourcesManager::GetAudioClip("Button");
    std::filesystem::remove(root / (std::string(kSound) + "Button.mp3"));  // a second load would fail
    second = co_await ResourcesManager::GetAudioClip("Button");
    sameName = co_await ResourcesManager::GetViewTran("Button", false);  // cached under the name, other kind
  }());
  // Without this check two failed loads would compare equal below.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(sameName, nullptr);
}

TEST_F(AssetsAndSoundTest, APictureIsCachedWhileShownAndLoadsAgainOnceLetGo) {
  const std::filesystem::path file = root / (std::string(ResourcesManager::kRoot) + GameConfig::TexturePath + "UI/pic.png");
  std::filesystem::create_directories(file.parent_path());
  // 2 x 2 pixels of 4 bytes each make the 16 bytes, all 255.
  ASSERT_TRUE(platform::ImageFile::SavePng(platform::PixelImage{2, 2, std::vector<uint8_t>(16, 255)}, file));
  platform::SpriteRef shown, again;
  // A weak reference watches the picture without keeping it alive.
  std::weak_ptr<const platform::Sprite> before;
  bool shared = false;
  std::string failure;
  Run([&]() -> platform::Task<void> {
    shown = co_await ResourcesManager::GetSprite("pic", "UI/", ".png");
    again = co_await ResourcesManager::GetSprite("pic", "UI/", ".png");
    // Worked out here, while both references are still held; the test for null stops two empty
    // results from counting as shared.
    shared = shown && shown == again;
    before = shown;
    // Both references must go before the next request, or the cached picture would be returned and
    // the removed file never noticed.
    shown = again = nullptr;
    std::filesystem::remove(file);  // nobody shows it: the next request loads, and fails
    try {
      co_await ResourcesManager::GetSprite("pic", "UI/", ".png");
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }());
  EXPECT_TRUE(shared) << "a picture on show is shared";
  EXPECT_TRUE(before.expired());
  EXPECT_NE(failure.find("pic.png"), std::string::npos) << failure;
}

TEST_F(AssetsAndSoundTest, MissingAssetFailsTheCallerAndCachesNothing) {
  std::string failure;
  Run([&]() -> platform::Task<void> {
    // Caught inside the routine, so that it ends normally and the text can be checked after Run.
    try {
      co_await ResourcesManager::GetSpriteAtlas("AtlasNowhere");
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }());
  EXPECT_NE(failure.find("AtlasNowhere"), std::string::npos) << failure;
  EXPECT_FALSE(ResourcesManager::dicResources.contains("AtlasNowhere"));
}

TEST_F(AssetsAndSoundTest, PoolReusesCopiesAndAutoDeSpawnReturnsThem) {
  platform::Node* first = nullptr;
  platform::Node* again = nullptr;
  Run([&]() -> platform::Task<void> {
    // No parent is given; the pool then puts the copy under its own QueueItemRoot, as checked
    // below.
    first = co_await PoolManager::SpawnNode("UIErrorItem", GameConfig::UIItemPath, {100, 200, 0}, nullptr);
  }());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent()->Name(), "QueueItemRoot");
  EXPECT_EQ(PoolManager::InUseCount("UIErrorItem"), 1);
  EXPECT_FLOAT_EQ(first->Transform().Position().x, 100);

  // Returning a copy switches it off, moves it under PoolItemRoot and counts it as idle.
  PoolManager::Despawn(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent()->Name(), "PoolItemRoot");
  EXPECT_EQ(PoolManager::IdleCount("UIErrorItem"), 1);

  Run([&]() -> platform::Task<void> {
    // One idle copy is waiting, so this spawn must hand out the same node and bring the idle count
    // from 1 to 0.
    again = co_await PoolManager::SpawnNode("UIErrorItem", GameConfig::UIItemPath, {0, 0, 0}, nullptr);
  }());
  EXPECT_EQ(again, first);
  EXPECT_EQ(PoolManager::IdleCount("UIErrorItem"), 0);

  // 1.5 s after each spawn the copy goes back by itself, once.
  Frames(60);
  EXPECT_TRUE(again->ActiveSelf()) << "a second in, the copy is still out";
  // 60 frames are one second. Up to 60 more reach two seconds, past the 1.5 s limit, and the loop
  // stops as soon as the copy is switched off.
  for (int i = 0; i < 60 && again->ActiveSelf(); ++i) engine->RunFrame();
  EXPECT_FALSE(again->ActiveSelf());
  // One and not two: the timer of the first spawn, which was returned by hand, must not put the
  // node back a second time.
  EXPECT_EQ(PoolManager::IdleCount("UIErrorItem"), 1);
  EXPECT_EQ(PoolManager::InUseCount("UIErrorItem"), 0);
  EXPECT_FALSE(again->GetComponent<AutoDeSpawn>()->task.IsRunning());

  // A node the pool did not hand out is left as it is, still active.
  platform::Node* stranger = engine->Scenes().ActiveScene()->CreateRoot("NotPooled");
  PoolManager::Despawn(stranger);
  EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(AssetsAndSoundTest, PoolNamesTheItemItCannotLoad) {
  std::string failure;
  Run([&]() -> platform::Task<void> {
    try {
      co_await PoolManager::SpawnNode("UIMissingItem", GameConfig::UIItemPath, {0, 0, 0}, nullptr);
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }());
  // rfind with position 0 can only match at the very start, so this checks that the message begins
  // with the prefix and the item name.
  EXPECT_EQ(failure.rfind(std::string(PoolManager::kLoadFailed) + "UIMissingItem", 0), 0u) << failure;
}

TEST_F(AssetsAndSoundTest, FirstStartPlaysMusicAndOverlappingEffects) {
  Sound().Init();
  EXPECT_TRUE(Sound().IsSound());
  EXPECT_TRUE(Sound().IsVibrate());
  // With true the sound becomes the device's current music; with false it is a one-shot, and
  // several of those may overlap.
  Sound().PlaySound(SoundName::BGM, true);
  Sound().PlaySound(SoundName::Button, false);
  Sound().PlaySound(SoundName::FindItem, false);
  // Sounds load in routines, so nothing can be expected of the device before some frames have run.
  Frames(3);
  EXPECT_EQ(Audio().Music(), platform::MusicState::Playing);
  ASSERT_NE(Audio().CurrentMusic(), nullptr);
  EXPECT_EQ(Audio().CurrentMusic()->Name(), "BGM");
  EXPECT_EQ(Audio().OneShotsPlayed(), (std::vector<std::string>{"Button", "FindItem"}));
  ASSERT_NE(Sound().SoundObj(), nullptr);
  EXPECT_EQ(Sound().SoundObj()->Name(), "SoundManager");
}

TEST_F(AssetsAndSoundTest, SoundSwitchPausesResumesAndIsStored) {
  // Stored before Init, so that the manager starts with sound off.
  Prefs().SetInt(PlayerPrefsKey::SoundKey, 0);
  Sound().Init();
  Sound().PlaySound(SoundName::BGM, true);
  Frames(3);
  EXPECT_FALSE(Sound().HasMusicSource()) << "sound off: nothing loaded or played";
  EXPECT_EQ(Audio().Music(), platform::MusicState::Stopped);

  std::vector<bool> changes;
  GameAction<bool> onChange([&](bool on) { changes.push_back(on); });
  Sound().ActionOnSoundChanged.Add(onChange);
  Sound().SetIsSound(true);  // no music yet: it loads and starts now
  Frames(3);
  EXPECT_EQ(Audio().Music(), platform::MusicState::Playing);
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKey::SoundKey, -1), 1);

  Sound().SetIsSound(false);
  // Checked without running a frame: the music is already loaded, so the switch acts at once.
  EXPECT_EQ(Audio().Music(), platform::MusicState::Paused);
  Sound().PlaySound(SoundName::Button, false);
  Frames(2);
  // An effect asked for while sound is off is not played, even after frames in which it could have
  // loaded.
  EXPECT_TRUE(Audio().OneShotsPlayed().empty());
  Sound().SetIsSound(true);
  EXPECT_EQ(Audio().Music(), platform::MusicState::Playing);
  // The last request must be a resume; starting the music anew would also read as Playing.
  EXPECT_EQ(Audio().History().back().kind, platform::AudioRequest::Kind::ResumeMusic);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
  // The listener writes to a local vector, so it must be off the event before the test returns.
  Sound().ActionOnSoundChanged.Remove(onChange);

  Sound().SetIsVibrate(false);
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKey::VibrateKey, -1), 0);
}

TEST_F(AssetsAndSoundTest, SwitchingOffWhileTheMusicLoadsKeepsItSilent) {
  Sound().Init();
  Sound().PlaySound(SoundName::BGM, true);
  // The load is already under way, so the switch has to count again when it completes. Stopped
  // rather than Paused shows that the music never began.
  Sound().SetIsSound(false);  // before the load finished
  Frames(3);
  EXPECT_EQ(Audio().Music(), platform::MusicState::Stopped);
}

}  // namespace
