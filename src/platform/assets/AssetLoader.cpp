#include "platform/assets/AssetLoader.h"

#include "platform/core/Log.h"
#include "platform/core/MappedFile.h"
#include "platform/render/ImageFile.h"
#include "platform/render/JpegFile.h"
#include "platform/render/PackedImage.h"
#include "platform/render/PatchedImage.h"
#include "platform/render/WebpFile.h"


namespace platform {
namespace {

// "Assets/ResourcesTemp/Sound/Button.mp3" -> "Button"
std::string NameOf(std::string_view address) {
  return std::filesystem::path(address).stem().string();
}

// The address of a file named `file` in the same folder as `address`.
std::string Sibling(std::string_view address, const std::string& file) {
  // For "Atlas/Common.spriteatlas" and "Common.png" this gives "Atlas/Common.png"; an address
  // without a slash gives the bare file name.
  size_t slash = address.rfind('/');
  return slash == std::string_view::npos ? file : std::string(address.substr(0, slash + 1)) + file;
}

}  // namespace

AssetLoader::AssetLoader(const std::filesystem::path& root, Renderer* renderer, AudioDevice* audio)
    : root_(root), renderer_(renderer), audio_(audio) {}

// Used where an error first arises. Callers that pass an error on use Fail instead, so one failure
// is logged once.
template <typename T>
AssetResult<T> AssetLoader::Failed(std::string message) {
  Log::Error("assets: {}", message);
  return AssetResult<T>::Fail(std::move(message));
}

size_t AssetLoader::Update() {
  // Swapped out first because a callback may call LoadAsync, and growing pending_ would invalidate
  // a loop over it.
  auto due = std::exchange(pending_, {});
  for (auto& complete : due) {
    // Caught for each request, so a callback that throws does not keep the later ones from
    // completing.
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

// The token holds no object, only a deleter, which shared_ptr runs even for a null pointer once
// the last copy goes. With three pictures asked for at once, two are decoded and the third waits
// here until Update has finished the first and dropped its function.
std::shared_ptr<void> AssetLoader::DecodeSlot() {
  std::unique_lock lock(slotMutex_);
  slotFreed_.wait(lock, [this] { return decodedAhead_ < kDecodedAhead; });
  ++decodedAhead_;
  return std::shared_ptr<void>(nullptr, [this](void*) {
    {
      // The inner block releases the mutex before the notify, so the woken thread can take it at
      // once.
      std::lock_guard freed(slotMutex_);
      --decodedAhead_;
    }
    slotFreed_.notify_one();
  });
}

AssetResult<AssetBytes> AssetLoader::ReadBytes(std::string_view address) const {
  AssetResult<AssetData> data = root_.Read(address);
  if (!data) return Failed<AssetBytes>(data.error);
  return {AssetBytes(data.value->bytes.begin(), data.value->bytes.end()), {}};
}

template <>
AssetResult<AssetBytes> AssetLoader::Load<AssetBytes>(std::string_view address) {
  return ReadBytes(address);
}

template <>
AssetResult<std::string> AssetLoader::Load<std::string>(std::string_view address) {
  AssetResult<AssetBytes> bytes = ReadBytes(address);
  if (!bytes) return AssetResult<std::string>::Fail(std::move(bytes.error));
  // The bytes are copied as they are, with no check or change of encoding.
  return {std::string(bytes.value->begin(), bytes.value->end()), {}};
}

namespace {

// The half-size twin of a ".png" address in the build tree, when it reads well.
std::optional<ScaledImage> ReadHalfTwin(const AssetRoot& root, std::string_view address) {
  if (!address.ends_with(".png")) return std::nullopt;
  AssetResult<std::filesystem::path> twin = root.Resolve(PackedImage::HalfName(address));
  if (!twin) return std::nullopt;  // most pictures have none, and a shipped folder none at all
  std::string error;
  auto file = MappedFile::Open(*twin.value, &error);
  PixelImage pixels = file ? PackedImage::Decode(file->Bytes(), &error) : PixelImage{};
  if (pixels.Empty()) {
    // The full picture is still there: a damaged twin costs only memory.
    Log::Warning("assets: the half-size twin of \"{}\" is damaged ({}); the full picture is read", address, error);
    return std::nullopt;
  }
  return ScaledImage{std::move(pixels), 2};
}

AssetResult<ScaledImage> FailedPicture(std::string message) {
  Log::Error("assets: {}", message);
  return AssetResult<ScaledImage>::Fail(std::move(message));
}

AssetResult<ScaledImage> DecodeAt(const AssetRoot& root, std::string_view address, bool halve, bool patchable) {
  // A picture in a pack has no twins beside it (they are the build tree's): it is read as it is.
  const bool shipped = root.InPack(address);
  if (halve && !shipped) {
    if (std::optional<ScaledImage> half = ReadHalfTwin(root, address)) return {std::move(*half), {}};
  }
  // In the build tree a ".png" address is read from its packed twin where there is one.
  AssetResult<AssetData> data = AssetResult<AssetData>::Fail("");
  if (address.ends_with(".png") && !shipped) data = root.Read(PackedImage::PackedName(address));
  if (!data) data = root.Read(address);
  if (!data) return FailedPicture(data.error);
  std::span<const uint8_t> bytes = data.value->bytes;
  std::string error;
  const std::string quoted = "asset \"" + std::string(address) + "\"";
  if (PatchedImage::Recognises(bytes)) {
    // A find level's second half: its first half with the differences drawn over it.
    std::optional<PatchedImage> patched = PatchedImage::Parse(bytes, &error);
    if (!patched) return FailedPicture(quoted + " is a damaged picture: " + error);
    if (!patchable) return FailedPicture(quoted + " is patched onto a patched picture");
    AssetResult<ScaledImage> base = DecodeAt(root, patched->base, halve, false);
    if (!base) return base;
    const int scale = base.value->scale;
    PixelImage pixels = patched->Apply(std::move(base.value->image), scale == 2, &error);
    if (pixels.Empty()) return FailedPicture(quoted + " is a damaged picture: " + error);
    return {ScaledImage{std::move(pixels), scale}, {}};
  }
  // Only the shipped formats decode at half size; the build tree has its twins for that.
  const bool scales =
      JpegFile::Recognises(bytes) || WebpFile::Recognises(bytes) || PackedImage::Banded(bytes);
  ScaledImage image = ImageFile::DecodeScaled(bytes, halve && scales, &error);
  if (image.image.Empty()) return FailedPicture(quoted + " is not a picture: " + error);
  return {std::move(image), {}};
}

}  // namespace

AssetResult<ScaledImage> DecodePicture(const AssetRoot& root, std::string_view address, bool halve) {
  return DecodeAt(root, address, halve, true);
}

AssetResult<AssetLoader::Picture> AssetLoader::ReadImage(std::string_view address) const {
  return ReadPicture(address, halfPictures_, true);
}

AssetResult<AssetLoader::Picture> AssetLoader::ReadPicture(std::string_view address, bool halve,
                                                           bool patchable) const {
  AssetResult<ScaledImage> image = DecodeAt(root_, address, halve, patchable);
  if (!image) return AssetResult<Picture>::Fail(std::move(image.error));
  return {Picture{std::move(image.value->image), image.value->scale}, {}};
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
  // An atlas's picture is always read whole: its sprites are cut by pixel.
  AssetResult<Picture> image = ReadPicture(Sibling(address, imageFile), false, false);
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
  // Tested before the file is read, so without an audio device even an existing sound fails.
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
// An expired reference gives null, which Cached treats as a miss.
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
  // An expired weak reference may still sit under this key, and a plain insert would leave it
  // there. For sprites only a weak reference is stored, so the returned result is what keeps the
  // picture alive.
  if (result) cache.insert_or_assign(std::move(key), *result.value);
  return result;
}

}  // namespace

// On a cache miss the decoding and the texture both happen inside this call, on the caller's
// thread.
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
  // Nothing needs reading ahead while the cache can answer. Load looks again when the request is
  // finished, so a picture released in between is read at that point instead.
  if (auto it = cache.find(address); it != cache.end() && Alive(it->second))
    return [this, address] { return Load<T>(address); };
  auto files = Workers().Submit([this, address, read] {
    // The slot is taken before decoding, so a waiting job holds no pixels yet. It travels inside
    // the result and is freed when the last holder of that result goes.
    std::shared_ptr<void> slot = DecodeSlot();
    return std::pair(std::move(slot), (this->*read)(address));
  });
  // Getting the result waits if the picture is not decoded yet. The cache is looked up once more,
  // because two requests for one address made before an Update both decode; the second then shares
  // the first one's asset if it is still alive, and its own pixels are dropped. The cache is
  // captured by reference, so it must live as long as the loader.
  return [this, &cache, address, files, make] {
    return Cached(cache, address, [&] { return (this->*make)(address, files.get().second); });
  };
}

template <>
std::function<AssetResult<SpriteRef>()> AssetLoader::Begin<SpriteRef>(std::string address) {
  return BeginPicture<SpriteRef>(sprites_, std::move(address), &AssetLoader::ReadImage, &AssetLoader::MakeSprite);
}

// ReadAtlas runs as a single job, so an atlas takes one decode slot for its description and
// picture together.
template <>
std::function<AssetResult<SpriteAtlasRef>()> AssetLoader::Begin<SpriteAtlasRef>(std::string address) {
  return BeginPicture<SpriteAtlasRef>(atlases_, std::move(address), &AssetLoader::ReadAtlas, &AssetLoader::MakeAtlas);
}

// Sounds have no Begin of their own, so LoadAsync reads and decodes them inside Update, on its
// thread.
template <>
AssetResult<AudioClipRef> AssetLoader::Load<AudioClipRef>(std::string_view address) {
  return Cached(clips_, address, [&] { return LoadClip(address); });
}

}  // namespace platform
