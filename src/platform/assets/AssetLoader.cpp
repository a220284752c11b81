#include "platform/assets/AssetLoader.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PackedImage.h"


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

size_t AssetLoader::Update() {
  auto due = std::exchange(pending_, {});
  for (auto& complete : due) {
    try {
      complete();
    } catch (const std::exception& e) {
      Log::Error("assets: a load callback failed: {}", e.what());
    }
    complete = nullptr;  // lets its decoded pixels go now that the texture has them
  }
  return due.size();
}

BackgroundWorkers& AssetLoader::Workers() {
  // One thread, so pictures decode in the order Update takes them: a slot the
  // thread waits for is always held by a picture Update takes first.
  if (!workers_) workers_ = std::make_unique<BackgroundWorkers>(1);
  return *workers_;
}

std::shared_ptr<void> AssetLoader::DecodeSlot() {
  std::unique_lock lock(slotMutex_);
  slotFreed_.wait(lock, [this] { return decodedAhead_ < kDecodedAhead; });
  ++decodedAhead_;
  return std::shared_ptr<void>(nullptr, [this](void*) {
    {
      std::lock_guard freed(slotMutex_);
      --decodedAhead_;
    }
    slotFreed_.notify_one();
  });
}

AssetResult<AssetBytes> AssetLoader::ReadBytes(std::string_view address) const {
  AssetResult<std::filesystem::path> file = root_.Resolve(address);
  if (!file) return Failed<AssetBytes>(file.error);
  std::string error;
  auto mapped = MappedFile::Open(*file.value, &error);
  if (!mapped) return Failed<AssetBytes>("asset \"" + std::string(address) + "\" cannot be read: " + error);
  return {AssetBytes(mapped->Bytes().begin(), mapped->Bytes().end()), {}};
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

std::optional<AssetLoader::Picture> AssetLoader::ReadHalfTwin(std::string_view address) const {
  if (!halfPictures_ || !address.ends_with(".png")) return std::nullopt;
  AssetResult<std::filesystem::path> twin = root_.Resolve(PackedImage::HalfName(address));
  if (!twin) return std::nullopt;  // most pictures have none
  std::string error;
  auto file = MappedFile::Open(*twin.value, &error);
  PixelImage pixels = file ? PackedImage::Decode(file->Bytes(), &error) : PixelImage{};
  if (pixels.Empty()) {
    // The full picture is still there: a damaged twin costs only memory.
    Log::Warning("assets: the half-size twin of \"{}\" is damaged ({}); the full picture is read", address, error);
    return std::nullopt;
  }
  return Picture{std::move(pixels), 2};
}

AssetResult<AssetLoader::Picture> AssetLoader::ReadImage(std::string_view address) const {
  if (std::optional<Picture> half = ReadHalfTwin(address)) return {std::move(*half), {}};
  AssetResult<std::filesystem::path> packed =
      address.ends_with(".png") ? root_.Resolve(PackedImage::PackedName(address)) : AssetResult<std::filesystem::path>{};
  if (packed) {
    std::string error;
    auto file = MappedFile::Open(*packed.value, &error);
    if (!file) return Failed<Picture>("asset \"" + std::string(address) + "\" cannot be read: " + error);
    PixelImage image = PackedImage::Decode(file->Bytes(), &error);
    if (image.Empty())
      return Failed<Picture>("asset \"" + std::string(address) + "\" is a damaged picture: " + error);
    return {Picture{std::move(image)}, {}};
  }
  AssetResult<AssetBytes> bytes = ReadBytes(address);
  if (!bytes) return AssetResult<Picture>::Fail(std::move(bytes.error));
  PixelImage image = ImageFile::Decode(*bytes.value, std::string(address));
  if (image.Empty()) return Failed<Picture>("asset \"" + std::string(address) + "\" is not a picture");
  return {Picture{std::move(image)}, {}};
}

AssetResult<SpriteRef> AssetLoader::MakeSprite(std::string_view address, const AssetResult<Picture>& image) {
  if (!image) return AssetResult<SpriteRef>::Fail(image.error);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = NameOf(address);
  sprite->size = {static_cast<float>(image.value->Width()), static_cast<float>(image.value->Height())};
  if (renderer_ != nullptr) sprite->texture = renderer_->CreateTexture(image.value->pixels);
  return {std::move(sprite), {}};
}

AssetResult<AssetLoader::AtlasFiles> AssetLoader::ReadAtlas(std::string_view address) const {
  AssetResult<AssetBytes> json = ReadBytes(address);
  if (!json) return AssetResult<AtlasFiles>::Fail(std::move(json.error));
  auto description = SpriteAtlas::Parse(std::string_view(reinterpret_cast<const char*>(json.value->data()),
                                                         json.value->size()),
                                        "\"" + std::string(address) + "\"");
  if (!description) return Failed<AtlasFiles>(description.error);
  std::string imageFile =
      description.value->image.empty() ? NameOf(address) + ".png" : description.value->image;
  AssetResult<Picture> image = ReadImage(Sibling(address, imageFile));
  if (!image) return AssetResult<AtlasFiles>::Fail(std::move(image.error));
  return {AtlasFiles{std::move(*description.value), std::move(*image.value)}, {}};
}

AssetResult<SpriteAtlasRef> AssetLoader::MakeAtlas(std::string_view address, const AssetResult<AtlasFiles>& files) {
  if (!files) return AssetResult<SpriteAtlasRef>::Fail(files.error);
  const Picture& image = files.value->image;
  TextureRef texture = renderer_ != nullptr ? renderer_->CreateTexture(image.pixels) : nullptr;
  return {std::make_shared<SpriteAtlas>(NameOf(address), files.value->description, std::move(texture),
                                        image.Width(), image.Height()),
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

// What the cache holds for an address: the asset itself, or for a picture
// only a weak reference that answers while something else holds it.
template <typename T>
T Alive(const T& held) {
  return held;
}
template <typename T>
std::shared_ptr<T> Alive(const std::weak_ptr<T>& held) {
  return held.lock();
}

// Looks the address up first; keeps what loaded well.
template <typename Held, typename LoadFn, typename T = decltype(Alive(std::declval<Held>()))>
AssetResult<T> Cached(std::unordered_map<std::string, Held>& cache, std::string_view address, LoadFn load) {
  std::string key(address);
  if (auto it = cache.find(key); it != cache.end()) {
    if (T alive = Alive(it->second)) return {std::move(alive), {}};
  }
  AssetResult<T> result = load();
  if (result) cache.insert_or_assign(std::move(key), *result.value);
  return result;
}

}  // namespace

template <>
AssetResult<SpriteRef> AssetLoader::Load<SpriteRef>(std::string_view address) {
  return Cached(sprites_, address, [&] { return MakeSprite(address, ReadImage(address)); });
}

template <>
AssetResult<SpriteAtlasRef> AssetLoader::Load<SpriteAtlasRef>(std::string_view address) {
  return Cached(atlases_, address, [&] { return MakeAtlas(address, ReadAtlas(address)); });
}

template <typename T, typename Held, typename Files>
std::function<AssetResult<T>()> AssetLoader::BeginPicture(std::unordered_map<std::string, Held>& cache,
                                                          std::string address, ReadFn<Files> read,
                                                          MakeFn<T, Files> make) {
  if (auto it = cache.find(address); it != cache.end() && Alive(it->second))
    return [this, address] { return Load<T>(address); };
  auto files = Workers().Submit([this, address, read] {
    std::shared_ptr<void> slot = DecodeSlot();
    return std::pair(std::move(slot), (this->*read)(address));
  });
  return [this, &cache, address, files, make] {
    return Cached(cache, address, [&] { return (this->*make)(address, files.get().second); });
  };
}

template <>
std::function<AssetResult<SpriteRef>()> AssetLoader::Begin<SpriteRef>(std::string address) {
  return BeginPicture<SpriteRef>(sprites_, std::move(address), &AssetLoader::ReadImage, &AssetLoader::MakeSprite);
}

template <>
std::function<AssetResult<SpriteAtlasRef>()> AssetLoader::Begin<SpriteAtlasRef>(std::string address) {
  return BeginPicture<SpriteAtlasRef>(atlases_, std::move(address), &AssetLoader::ReadAtlas, &AssetLoader::MakeAtlas);
}

template <>
AssetResult<AudioClipRef> AssetLoader::Load<AudioClipRef>(std::string_view address) {
  return Cached(clips_, address, [&] { return LoadClip(address); });
}

}  // namespace platform
