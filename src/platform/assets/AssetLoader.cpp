#include "platform/assets/AssetLoader.h"

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace {

// "Assets/ResourcesTemp/Sound/Button.mp3" -> "Button"
std::string NameOf(std::string_view address) {
  return std::filesystem::path(address).stem().string();
}

// The address of a file named `file` in the same folder as `address`.
std::string Sibling(std::string_view address, const std::string& file) {
  size_t slash = address.rfind('/');
  return slash == std::string_view::npos ? file : std::string(address.substr(0, slash + 1)) + file;
}

}  // namespace

AssetLoader::AssetLoader(const std::filesystem::path& root, Renderer* renderer, AudioDevice* audio)
    : root_(root), renderer_(renderer), audio_(audio) {}

template <typename T>
AssetResult<T> AssetLoader::Failed(std::string message) {
  Log::Error("assets: {}", message);
  return AssetResult<T>::Fail(std::move(message));
}

void AssetLoader::Update() {
  auto due = std::exchange(pending_, {});
  for (auto& complete : due) {
    try {
      complete();
    } catch (const std::exception& e) {
      Log::Error("assets: a load callback failed: {}", e.what());
    }
  }
}

AssetResult<AssetBytes> AssetLoader::ReadBytes(std::string_view address) {
  AssetResult<std::filesystem::path> file = root_.Resolve(address);
  if (!file) return Failed<AssetBytes>(file.error);
  std::ifstream in(*file.value, std::ios::binary);
  AssetBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Failed<AssetBytes>("asset \"" + std::string(address) + "\" cannot be read");
  return {std::move(bytes), {}};
}

template <>
AssetResult<AssetBytes> AssetLoader::Load<AssetBytes>(std::string_view address) {
  return ReadBytes(address);
}

template <>
AssetResult<std::string> AssetLoader::Load<std::string>(std::string_view address) {
  AssetResult<AssetBytes> bytes = ReadBytes(address);
  if (!bytes) return AssetResult<std::string>::Fail(std::move(bytes.error));
  return {std::string(bytes.value->begin(), bytes.value->end()), {}};
}

AssetResult<PixelImage> AssetLoader::ReadImage(std::string_view address) {
  AssetResult<AssetBytes> bytes = ReadBytes(address);
  if (!bytes) return AssetResult<PixelImage>::Fail(std::move(bytes.error));
  PixelImage image = ImageFile::Decode(*bytes.value, std::string(address));
  if (image.Empty()) return Failed<PixelImage>("asset \"" + std::string(address) + "\" is not a picture");
  return {std::move(image), {}};
}

AssetResult<SpriteRef> AssetLoader::LoadSprite(std::string_view address) {
  AssetResult<PixelImage> image = ReadImage(address);
  if (!image) return AssetResult<SpriteRef>::Fail(std::move(image.error));
  auto sprite = std::make_shared<Sprite>();
  sprite->name = NameOf(address);
  sprite->size = {static_cast<float>(image.value->width), static_cast<float>(image.value->height)};
  if (renderer_ != nullptr) sprite->texture = renderer_->CreateTexture(*image.value);
  return {std::move(sprite), {}};
}

AssetResult<SpriteAtlasRef> AssetLoader::LoadAtlas(std::string_view address) {
  AssetResult<std::string> json = Load<std::string>(address);
  if (!json) return AssetResult<SpriteAtlasRef>::Fail(std::move(json.error));
  auto description = SpriteAtlas::Parse(*json.value, "\"" + std::string(address) + "\"");
  if (!description) return Failed<SpriteAtlasRef>(description.error);
  std::string imageFile =
      description.value->image.empty() ? NameOf(address) + ".png" : description.value->image;
  AssetResult<PixelImage> image = ReadImage(Sibling(address, imageFile));
  if (!image) return AssetResult<SpriteAtlasRef>::Fail(std::move(image.error));
  TextureRef texture = renderer_ != nullptr ? renderer_->CreateTexture(*image.value) : nullptr;
  return {std::make_shared<SpriteAtlas>(NameOf(address), *description.value, std::move(texture),
                                        image.value->width, image.value->height),
          {}};
}

AssetResult<AudioClipRef> AssetLoader::LoadClip(std::string_view address) {
  if (audio_ == nullptr)
    return Failed<AudioClipRef>("no audio device to load \"" + std::string(address) + "\"");
  AssetResult<AssetBytes> bytes = ReadBytes(address);
  if (!bytes) return AssetResult<AudioClipRef>::Fail(std::move(bytes.error));
  AudioClipRef clip = audio_->LoadClip(*bytes.value, NameOf(address));
  if (!clip) return Failed<AudioClipRef>("asset \"" + std::string(address) + "\" is not a sound");
  return {std::move(clip), {}};
}

namespace {

// Looks the address up first; keeps what loaded well.
template <typename T, typename LoadFn>
AssetResult<T> Cached(std::unordered_map<std::string, T>& cache, std::string_view address, LoadFn load) {
  std::string key(address);
  if (auto it = cache.find(key); it != cache.end()) return {it->second, {}};
  AssetResult<T> result = load();
  if (result) cache.emplace(std::move(key), *result.value);
  return result;
}

}  // namespace

template <>
AssetResult<SpriteRef> AssetLoader::Load<SpriteRef>(std::string_view address) {
  return Cached(sprites_, address, [&] { return LoadSprite(address); });
}

template <>
AssetResult<SpriteAtlasRef> AssetLoader::Load<SpriteAtlasRef>(std::string_view address) {
  return Cached(atlases_, address, [&] { return LoadAtlas(address); });
}

template <>
AssetResult<AudioClipRef> AssetLoader::Load<AudioClipRef>(std::string_view address) {
  return Cached(clips_, address, [&] { return LoadClip(address); });
}

}  // namespace platform
