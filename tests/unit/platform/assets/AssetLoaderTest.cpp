/*
 * Exercises the asset loader against a real directory tree that the fixture writes afresh for each
 * test, with a renderer and a sound device that need no hardware. The tests reach files by
 * address, either through Load, which answers at once, or through LoadAsync, whose requests
 * complete inside a later Update call. Failures have to come back as an error text naming the
 * address or picture concerned. Caching is checked by comparing the returned references: pictures
 * are shared while somebody holds them, whereas atlases stay with the loader. Many picture tests
 * rely on sizes, since an 8 x 4 PNG and smaller packed twins show which file was read.
 */
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PackedImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Every address handed to the loader begins with this prefix and is relative to the root, so the
// same file is written at root / kBase and asked for as kBase plus the rest.
const std::string kBase = "Assets/ResourcesTemp/";

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed before the function returns and a
  // load right after it sees the whole content.
  std::ofstream(path, std::ios::binary) << content;
}

// Left half red, right half blue: 8 x 4 pixels.
PixelImage TwoColours() {
  // The pixel list starts empty and is filled row by row, four bytes a pixel, ending at 8 * 4 * 4
  // = 128 bytes.
  PixelImage image{8, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      image.rgba.insert(image.rgba.end(), {uint8_t(x < 4 ? 255 : 0), 0, uint8_t(x < 4 ? 0 : 255), 255});
  return image;
}

// An ASSERT leaves only the function it stands in, so a failed save marks the test as failed but
// the caller still runs on.
void SavePicture(const fs::path& path) {
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(ImageFile::SavePng(TwoColours(), path));
}

// Builds a sandbox with the asset root inside it and files beside the root, so that an address
// escaping the root would find something real to read.
class AssetLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel processes out of each
    // other's directories.
    sandbox = fs::path(testing::TempDir()) / ("assets_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a killed run with the same name have to go first, as creating a symlink that
    // already exists throws.
    fs::remove_all(sandbox);
    root = sandbox / "root";
    fs::path res = root / kBase;
    // The length is given because the content starts with a zero byte; without it the string would
    // end up empty.
    WriteFile(res / "Pack/ExcelData/Robot.bytes", std::string("\x00\x01\xFF", 3));
    WriteFile(res / "Prefab/UI/View/UIMainView.prefab", R"({"name":"UIMainView"})");
    WriteFile(sandbox / "outside.txt", "secret");
    WriteFile(sandbox / "outside/inner.txt", "secret");
    // Two links lead out of the root, one to a directory and one to a file, and the third,
    // alias.prefab, stays inside it.
    fs::create_directory_symlink(sandbox / "outside", res / "escape");
    fs::create_symlink(sandbox / "outside.txt", res / "link.txt");
    fs::create_symlink(res / "Prefab/UI/View/UIMainView.prefab", res / "alias.prefab");
    SavePicture(res / "Textures/Clue/pair.png");
    SavePicture(res / "Atlas/Common.png");
    // No picture is named here, so the atlas uses Common.png next to it. The rectangle "beyond"
    // runs from x 6 to 10 in a picture only 8 wide, and so has to be dropped.
    WriteFile(res / "Atlas/Common.spriteatlas", R"({"sprites": [
        {"name": "red", "x": 0, "y": 0, "w": 4, "h": 4},
        {"name": "blue", "x": 4, "y": 1, "w": 4, "h": 3, "border": [1, 0, 1, 2]},
        {"name": "beyond", "x": 6, "y": 0, "w": 4, "h": 4}]})");
    WriteFile(res / "Sound/Button.mp3", "ID3 not really");
    // The loader gets plain pointers to the renderer and the sound device; it is declared after
    // both, so it is destroyed before them.
    loader = std::make_unique<AssetLoader>(root, &renderer, audio.get());
  }
  void TearDown() override { fs::remove_all(sandbox); }

  fs::path sandbox, root;
  NullRenderer renderer;
  std::unique_ptr<AudioDevice> audio = CreateSilentAudioDevice();
  std::unique_ptr<AssetLoader> loader;
};

// outside.txt and inner.txt really exist, so a loader that followed one of these links or climbing
// paths would return "secret" instead of failing. For example, kBase is two directories deep, so
// three steps up from it arrive in the sandbox, where outside.txt lies.
TEST_F(AssetLoaderTest, AddressesLeavingTheRootAreRefused) {
  const std::string refused[] = {
      "",
      "../outside.txt",
      kBase + "../../../outside.txt",
      kBase + "Prefab/../../../../outside.txt",
      (sandbox / "outside.txt").string(),  // absolute
      "Assets\\..\\..\\outside.txt",
      kBase + "escape/inner.txt",  // a directory link out of the root
      kBase + "link.txt",          // a file link out of the root
  };
  for (const std::string& address : refused) {
    LogCapture capture;
    AssetResult<std::string> result = loader->Load<std::string>(address);
    EXPECT_FALSE(result) << address;
    // Asking for the word "refused" tells a rejected address from one that was looked up and
    // merely not found.
    EXPECT_NE(result.error.find("refused"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(address), std::string::npos) << result.error;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused")) << address;
  }
  // A link that stays inside the root is an ordinary address.
  EXPECT_EQ(loader->Load<std::string>(kBase + "alias.prefab").value, R"({"name":"UIMainView"})");
}

TEST_F(AssetLoaderTest, LoadsBytesAndTextAndNamesMissingAddresses) {
  EXPECT_EQ(loader->Load<AssetBytes>(kBase + "Pack/ExcelData/Robot.bytes").value,
            (AssetBytes{0x00, 0x01, 0xFF}));
  EXPECT_EQ(loader->Load<std::string>(kBase + "Prefab/UI/View/UIMainView.prefab").value,
            R"({"name":"UIMainView"})");

  const std::string missing = kBase + "Textures/Clue/none.png";
  LogCapture capture;
  AssetResult<SpriteRef> sprite = loader->Load<SpriteRef>(missing);
  EXPECT_FALSE(sprite);
  EXPECT_NE(sprite.error.find("not found"), std::string::npos) << sprite.error;
  EXPECT_NE(sprite.error.find(missing), std::string::npos) << sprite.error;
  EXPECT_TRUE(capture.Contains(LogLevel::Error, missing));
  // A failure is not cached: the file appearing later loads.
  SavePicture(root / missing);
  // The same address has just failed, so this succeeds only if the loader looks at the disk again.
  EXPECT_TRUE(loader->Load<SpriteRef>(missing));

  // The file exists and is readable text, so the failure has to come from decoding it as a
  // picture.
  EXPECT_FALSE(loader->Load<SpriteRef>(kBase + "Prefab/UI/View/UIMainView.prefab"));  // not a picture
}

TEST_F(AssetLoaderTest, SpritesAndSoundsAreLoadedOnceByAddress) {
  AssetResult<SpriteRef> first = loader->Load<SpriteRef>(kBase + "Textures/Clue/pair.png");
  ASSERT_TRUE(first);
  // The first star takes the reference out of the result, the second the sprite out of the
  // reference.
  const Sprite& sprite = **first.value;
  EXPECT_EQ(sprite.name, "pair");
  EXPECT_EQ(sprite.size, (Vec2{8, 4}));
  EXPECT_EQ(sprite.uv, (Rect{0, 0, 1, 1}));
  ASSERT_TRUE(sprite.texture);
  EXPECT_EQ(sprite.texture->Width(), 8);
  // This compares references, not contents: both loads must give the same object. It holds because
  // `first` keeps the sprite alive in between.
  EXPECT_EQ(*loader->Load<SpriteRef>(kBase + "Textures/Clue/pair.png").value, *first.value);

  AssetResult<AudioClipRef> click = loader->Load<AudioClipRef>(kBase + "Sound/Button.mp3");
  ASSERT_TRUE(click);
  EXPECT_EQ((*click.value)->Name(), "Button");
  EXPECT_EQ(*loader->Load<AudioClipRef>(kBase + "Sound/Button.mp3").value, *click.value);
}

TEST_F(AssetLoaderTest, APictureStaysCachedOnlyWhileSomethingHoldsIt) {
  const std::string address = kBase + "Textures/Clue/pair.png";
  // A weak reference watches the sprite without keeping it alive, which a SpriteRef here would do.
  std::weak_ptr<const Sprite> released;
  {
    SpriteRef shown = *loader->Load<SpriteRef>(address).value;
    auto async = loader->LoadAsync<SpriteRef>(address);
    loader->Update();
    EXPECT_EQ(*async->value, shown) << "a held picture is shared, not decoded again";
    // At the closing brace both `shown` and the request go, and with them the last holders outside
    // the loader.
    released = shown;
  }
  EXPECT_TRUE(released.expired()) << "the loader keeps no picture nobody shows";
  auto again = loader->LoadAsync<SpriteRef>(address);
  loader->Update();
  ASSERT_TRUE(again->Succeeded()) << again->error;
  EXPECT_EQ((*again->value)->size, (Vec2{8, 4}));

  // Atlases stay: their sprites share the atlas texture and outlive the atlas object.
  std::weak_ptr<const SpriteAtlas> atlas = *loader->Load<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas").value;
  // The result the atlas was taken from died with the statement above, so it is still alive only
  // because the loader holds it.
  EXPECT_FALSE(atlas.expired());
}

TEST_F(AssetLoaderTest, AtlasSpritesCarryTheirRectangleAndBorders) {
  LogCapture capture;
  AssetResult<SpriteAtlasRef> atlas = loader->Load<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas");
  ASSERT_TRUE(atlas) << atlas.error;
  // The file lists red before blue, so the names come back sorted, and "beyond" is missing because
  // it was dropped with a warning.
  EXPECT_EQ((*atlas.value)->Names(), (std::vector<std::string>{"blue", "red"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "beyond"));

  SpriteRef blue = (*atlas.value)->GetSprite("blue");
  ASSERT_TRUE(blue);
  // Blue starts at x 4 of 8 and y 1 of 4, giving 0.5 and 0.25, and ends at 8 of 8 and 4 of 4,
  // giving 1 and 1.
  EXPECT_EQ(blue->uv, (Rect{0.5f, 0.25f, 1, 1}));  // u0, v0, u1, v1
  EXPECT_EQ(blue->size, (Vec2{4, 3}));
  EXPECT_EQ(blue->border, (SpriteBorder{1, 0, 1, 2}));
  EXPECT_FALSE((*atlas.value)->GetSprite("red")->border.Any());
  EXPECT_EQ(blue->texture, (*atlas.value)->GetSprite("red")->texture);
  EXPECT_EQ((*atlas.value)->GetSprite("green"), nullptr);
  EXPECT_EQ(*loader->Load<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas").value, *atlas.value);
}

TEST_F(AssetLoaderTest, AtlasSpriteDrawsItsOwnPartOfThePicture) {
  auto offscreen = CreateOffscreenRenderer({8, 8});
  // A second loader is needed so that the texture comes from the renderer that draws it, not from
  // the fixture's null renderer.
  AssetLoader drawing(root, offscreen.get(), audio.get());
  SpriteRef blue =
      (*drawing.Load<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas").value)->GetSprite("blue");
  offscreen->SetCanvasSize({8, 8});
  offscreen->BeginFrame(Color::Black());
  const Vec2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  offscreen->DrawQuad(blue->texture.get(), corners, blue->uv, Color::White());
  offscreen->EndFrame();
  PixelImage frame = offscreen->ReadPixels();
  // In the 8 x 8 frame these are the first corner, row 3 column 3, and the last corner. Pixel 0
  // lies on the edge where blue touches red in the atlas picture, so filtering across it would
  // show there.
  for (int i : {0, 27, 63}) {
    EXPECT_LT(frame.rgba[i * 4], 10) << i;       // no red bleeds in
    EXPECT_GT(frame.rgba[i * 4 + 2], 245) << i;  // all blue
  }
}

TEST_F(AssetLoaderTest, MalformedAtlasesFailWithTheirAddress) {
  WriteFile(root / kBase / "Atlas/Broken.spriteatlas", R"({"sprites": [{"name": "a"}]})");
  WriteFile(root / kBase / "Atlas/NoImage.spriteatlas", R"({"image": "Nowhere.png", "sprites": []})");
  // Each case pairs the atlas asked for with the path the error must name. An "image" entry is
  // looked up beside its atlas, hence Atlas/Nowhere.png.
  const std::pair<std::string, std::string> cases[] = {
      {"Atlas/Broken.spriteatlas", "Atlas/Broken.spriteatlas"},  // sprite without a rectangle
      {"Atlas/NoImage.spriteatlas", "Atlas/Nowhere.png"},        // names the missing picture
  };
  for (const auto& [address, named] : cases) {
    AssetResult<SpriteAtlasRef> atlas = loader->Load<SpriteAtlasRef>(kBase + address);
    EXPECT_FALSE(atlas);
    EXPECT_NE(atlas.error.find(named), std::string::npos) << atlas.error;
  }
}

TEST_F(AssetLoaderTest, PicturesPreferTheirPackedTwinAndNameDamage) {
  // The twin is 2 x 2 where the PNG is 8 x 4: the sizes tell which file was read.
  const fs::path res = root / kBase;
  // Sixteen bytes are 2 x 2 pixels of four bytes each.
  PixelImage twin{2, 2, std::vector<uint8_t>(16, 90)};
  ASSERT_TRUE(PackedImage::Save(twin, res / "Textures/Clue/pair.rgbz"));
  ASSERT_TRUE(PackedImage::Save(twin, res / "Atlas/Common.rgbz"));
  auto sprite = loader->Load<SpriteRef>(kBase + "Textures/Clue/pair.png");
  ASSERT_TRUE(sprite.Ok()) << sprite.error;
  EXPECT_EQ((*sprite.value)->size, (Vec2{2, 2}));
  auto atlas = loader->LoadAsync<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas");
  loader->Update();
  ASSERT_TRUE(atlas->Succeeded()) << atlas->error;
  EXPECT_EQ((*atlas->value)->Count(), 0u) << "every rectangle lies outside the 2 x 2 twin";

  // Neither file holds a picture, so nothing can be loaded, and the error has to name the address
  // asked for although the twin is the damaged file.
  WriteFile(res / "Textures/Clue/broken.png", "not read");
  WriteFile(res / "Textures/Clue/broken.rgbz", "RGBZ and then nothing");
  auto broken = loader->LoadAsync<SpriteRef>(kBase + "Textures/Clue/broken.png");
  loader->Update();
  EXPECT_FALSE(broken->Succeeded());
  EXPECT_NE(broken->error.find("broken.png"), std::string::npos) << broken->error;
}

// On a small screen a picture is read from its half-size twin, keeping its own
// size for layout; without the setting, or with a damaged twin, the full one.
TEST_F(AssetLoaderTest, SmallScreensReadTheHalfSizeTwinOfAPicture) {
  const fs::path res = root / kBase;
  const std::string address = kBase + "Textures/Clue/pair.png";
  ASSERT_TRUE(PackedImage::Save(TwoColours(), res / "Textures/Clue/pair.rgbz"));
  // The half-size twin is 4 x 2 pixels, thus 32 bytes. HalfName takes the path below kBase, so the
  // prefix is cut off the address.
  ASSERT_TRUE(PackedImage::Save(PixelImage{4, 2, std::vector<uint8_t>(32, 90)}, res / PackedImage::HalfName(address.substr(kBase.size()))));
  struct Case {
    bool half;
    bool damagedTwin;
    int textureWidth;
  };
  // The damaged case comes last because it overwrites the half-size twin and nothing restores it.
  for (const Case& c : {Case{false, false, 8}, Case{true, false, 4}, Case{true, true, 8}}) {
    SCOPED_TRACE(testing::Message() << "half " << c.half << ", damaged twin " << c.damagedTwin);
    if (c.damagedTwin) WriteFile(res / "Textures/Clue/pair.half.rgbz", "RGBZ and then nothing");
    loader->UseHalfPictures(c.half);
    // Both results die at the end of each pass, which lets the cached sprite go; if one were kept,
    // the next pass would get the old texture instead of choosing a file again.
    auto sync = loader->Load<SpriteRef>(address);
    ASSERT_TRUE(sync.Ok()) << sync.error;
    auto async = loader->LoadAsync<SpriteRef>(kBase + "Textures/Clue/pair.png");
    loader->Update();
    ASSERT_TRUE(async->Succeeded()) << async->error;
    for (const SpriteRef& sprite : {*sync.value, *async->value}) {
      EXPECT_EQ(sprite->size, (Vec2{8, 4})) << "the picture's own size, whichever file was read";
      ASSERT_NE(sprite->texture, nullptr);
      EXPECT_EQ(sprite->texture->Width(), c.textureWidth);
    }
  }
}

// More pictures than may wait decoded at once: each completes, in the order asked.
TEST_F(AssetLoaderTest, ManyAsyncPicturesCompleteInOneUpdateInOrder) {
  const fs::path res = root / kBase;
  std::vector<std::string> order, want;
  std::vector<std::shared_ptr<AssetRequest<SpriteRef>>> sprites;
  for (int i = 0; i < AssetLoader::kDecodedAhead * 3; ++i) {
    std::string name = "Textures/Many/p" + std::to_string(i) + ".png";
    SavePicture(res / name);
    // Even numbers get a packed twin and odd ones only the PNG, so both kinds of reading are mixed
    // in one queue and still have to complete in order.
    if (i % 2 == 0) {
      ASSERT_TRUE(PackedImage::Save(TwoColours(), res / PackedImage::PackedName(name)));
    }
    sprites.push_back(loader->LoadAsync<SpriteRef>(kBase + name, [&order, i](const auto&) {
      order.push_back(std::to_string(i));
    }));
    want.push_back(std::to_string(i));
  }
  // Asks for the first picture again while its first request is still waiting; both must end up
  // with one sprite.
  auto again = loader->LoadAsync<SpriteRef>(kBase + "Textures/Many/p0.png");
  auto atlas = loader->LoadAsync<SpriteAtlasRef>(kBase + "Atlas/Common.spriteatlas",
                                                 [&](const auto&) { order.push_back("atlas"); });
  want.push_back("atlas");
  // The two extra completions are the repeated p0 and the atlas. The repeat has no callback, so it
  // counts here but leaves no entry in `order`.
  EXPECT_EQ(loader->Update(), sprites.size() + 2);
  EXPECT_EQ(order, want);
  for (const auto& sprite : sprites) {
    ASSERT_TRUE(sprite->Succeeded()) << sprite->error;
    EXPECT_EQ((*sprite->value)->size, (Vec2{8, 4}));
  }
  EXPECT_EQ(*again->value, *sprites[0]->value) << "one sprite per address";
  EXPECT_TRUE(atlas->Succeeded());
}

TEST_F(AssetLoaderTest, AsyncLoadsCompleteOnALaterUpdate) {
  std::vector<std::string> order;
  auto view = loader->LoadAsync<std::string>(
      kBase + "Prefab/UI/View/UIMainView.prefab", [&](const AssetRequest<std::string>& r) {
        order.push_back("view");
        // Asked for from a callback: waits for the next frame.
        loader->LoadAsync<SpriteRef>(kBase + "Textures/Clue/pair.png",
                                     [&](const auto&) { order.push_back("sprite"); });
        EXPECT_TRUE(r.Succeeded());
      });
  auto missing = loader->LoadAsync<AssetBytes>(kBase + "Pack/ExcelData/None.bytes");
  EXPECT_FALSE(view->done);
  EXPECT_TRUE(order.empty());
  // Both requests only wait so far; even the one for a missing file fails no earlier than the next
  // Update.
  EXPECT_EQ(loader->Pending(), 2u);

  loader->Update();
  EXPECT_TRUE(view->Succeeded());
  EXPECT_EQ(*view->value, R"({"name":"UIMainView"})");
  EXPECT_TRUE(missing->done);
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_NE(missing->error.find("None.bytes"), std::string::npos);
  // The sprite asked for inside the view's callback is not served by the Update that ran the
  // callback, so a callback that asks again cannot keep one Update going forever.
  EXPECT_EQ(order, (std::vector<std::string>{"view"}));

  loader->Update();
  EXPECT_EQ(order, (std::vector<std::string>{"view", "sprite"}));
  bool late = false;
  view->OnDone([&](const auto&) { late = true; });  // already done: runs at once
  EXPECT_TRUE(late);
}

}  // namespace
}  // namespace platform
