/*
 * Turns the engine loader's callbacks into awaitable loads and caches the results by name. Load
 * first asks dicResources; on a miss it builds the address, awaits LoadAddress and stores the
 * asset only once that has succeeded. The typed getters just choose folder and suffix before
 * calling Load, while LoadBytes goes straight to the loader and leaves the cache alone.
 * InstantiateNode makes scene copies from the cached templates.
 */
#include "foundation/ResourcesManager.h"

#include "foundation/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Future.h"
#include "platform/routine/Promise.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace {

platform::Engine& RunningEngine() {
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) throw std::runtime_error("ResourcesManager: no engine runs");
  return *engine;
}

// The loader's asynchronous request as an awaitable future.
template <typename Asset>
platform::Future<Asset> Request(const std::string& address) {
  // The callback keeps its own copy of the promise, so it can still settle the future after this
  // function has returned.
  platform::Promise<Asset> promise;
  platform::Future<Asset> future = promise.GetFuture();
  RunningEngine().Assets().LoadAsync<Asset>(
      address, [promise](const platform::AssetRequest<Asset>& done) mutable {
        // The value is dereferenced, so success alone is not enough; otherwise the loader's
        // message becomes an exception thrown where the future is awaited.
        if (done.Succeeded() && done.value) {
          promise.SetValue(*done.value);
        } else {
          promise.SetException(std::make_exception_ptr(std::runtime_error(done.error)));
        }
      });
  return future;
}

}  // namespace

platform::Future<platform::AssetBytes> ResourcesManager::LoadBytes(const std::string& address) {
  return Request<platform::AssetBytes>(address);
}

std::string ResourcesManager::Address(std::string_view path, std::string_view name,
                                      std::string_view fileExt) {
  // The parts are joined without separators, so the path must end in a slash: "Item/", "icon_gold"
  // and ".png" give "Assets/ResourcesTemp/Item/icon_gold.png".
  std::string address(kRoot);
  address.append(path).append(name).append(fileExt);
  return address;
}

// The kind decides the route: a template is loaded as text and parsed, bytes are wrapped in a
// shared pointer, and the other kinds come from the loader as they are.
template <typename T>
platform::Task<T> ResourcesManager::LoadAddress(std::string address) {
  if constexpr (std::is_same_v<T, PrefabRef>) {
    std::string text = co_await Request<std::string>(address);
    std::vector<std::string> errors;
    auto prefab = platform::Prefab::Parse(text, address, RunningEngine().Components(), &errors);
    // Throwing here keeps an unreadable template out of the cache, since Load stores nothing after
    // an exception.
    if (!prefab) throw std::runtime_error("ResourcesManager: the template " + address + " does not read");
    co_return std::make_shared<const platform::Prefab>(std::move(*prefab));
  } else if constexpr (std::is_same_v<T, BytesRef>) {
    platform::AssetBytes bytes = co_await Request<platform::AssetBytes>(address);
    co_return std::make_shared<const platform::AssetBytes>(std::move(bytes));
  } else {
    co_return co_await Request<T>(address);
  }
}

namespace {

// A picture is kept weakly: it stays cached while a screen holds it.
template <typename T>
std::any Kept(const T& asset) {
  // The weak pointer is a different type inside the std::any, so FromCache has to ask for exactly
  // this type when it reads a picture back.
  if constexpr (std::is_same_v<T, platform::SpriteRef>)
    return std::weak_ptr<const platform::Sprite>(asset);
  else
    return asset;
}

// The cached asset of kind T; nothing when the entry is of another kind, and
// std::nullopt when it is a picture nobody holds any more (load it again).
template <typename T>
std::optional<T> FromCache(const std::any& kept) {
  if constexpr (std::is_same_v<T, platform::SpriteRef>) {
    const auto* weak = std::any_cast<std::weak_ptr<const platform::Sprite>>(&kept);
    // The pointer form of any_cast gives null on a kind mismatch instead of throwing. The returned
    // optional then holds an empty T, which Load treats as an answer, unlike std::nullopt.
    if (!weak) return T{};
    if (T alive = weak->lock()) return alive;
    return std::nullopt;
  } else {
    const T* asset = std::any_cast<T>(&kept);
    return asset ? *asset : T{};
  }
}

}  // namespace

template <typename T>
platform::Task<T> ResourcesManager::Load(std::string name, std::string path, std::string fileExt) {
  if (auto cached = dicResources.find(name); cached != dicResources.end()) {
    // This tests the optional, not the asset in it: a name cached as a sprite and asked for as a
    // sound returns a null clip at once, without a load.
    if (std::optional<T> asset = FromCache<T>(cached->second)) co_return *asset;
  }
  // Loads in progress are not recorded, so two calls for the same uncached name each load it, and
  // the one that finishes last sets the entry.
  T asset = co_await LoadAddress<T>(Address(path, name, fileExt));
  dicResources[name] = Kept(asset);
  co_return asset;
}

// The body of Load is in this source file, so other files can link only to the kinds instantiated
// here; a new kind needs its own line.
template platform::Task<platform::SpriteRef> ResourcesManager::Load<platform::SpriteRef>(std::string,
                                                                                         std::string,
                                                                                         std::string);
template platform::Task<platform::SpriteAtlasRef> ResourcesManager::Load<platform::SpriteAtlasRef>(
    std::string, std::string, std::string);
template platform::Task<platform::AudioClipRef> ResourcesManager::Load<platform::AudioClipRef>(std::string,
                                                                                               std::string,
                                                                                               std::string);
template platform::Task<PrefabRef> ResourcesManager::Load<PrefabRef>(std::string, std::string, std::string);
template platform::Task<BytesRef> ResourcesManager::Load<BytesRef>(std::string, std::string, std::string);

platform::Task<PrefabRef> ResourcesManager::GetViewTran(std::string name, bool isView) {
  return Load<PrefabRef>(std::move(name), isView ? GameConfig::UIViewPath : GameConfig::UIItemPath,
                         GameConfig::fileExtPrefabe);
}

// The folder is not part of the cache key: after "a" from "x/" is loaded, asking for "a" from "y/"
// returns the first picture while it is still held.
platform::Task<platform::SpriteRef> ResourcesManager::GetSprite(std::string name, std::string path,
                                                                std::string fileExt) {
  return Load<platform::SpriteRef>(std::move(name), GameConfig::TexturePath + path, std::move(fileExt));
}

platform::Task<platform::AudioClipRef> ResourcesManager::GetAudioClip(std::string name) {
  return Load<platform::AudioClipRef>(std::move(name), GameConfig::SoundPath, GameConfig::fileExtSound);
}

platform::Task<platform::SpriteAtlasRef> ResourcesManager::GetSpriteAtlas(std::string name) {
  return Load<platform::SpriteAtlasRef>(std::move(name), GameConfig::PathAtlas, GameConfig::fileExtAtlas);
}

platform::Task<void> ResourcesManager::LoadPlayerIcon(platform::Ref<platform::Image> image, std::string icon,
                                                      std::string owner) {
  platform::SpriteRef sprite;
  try {
    // The cache holds pictures only weakly, so this local reference keeps the sprite alive until
    // the image takes it.
    sprite = co_await GetSprite(icon, GameConfig::PlayerIconPath, GameConfig::fileExtPng);
  } catch (const std::exception& error) {
    platform::Log::Warning("{}: no head {} ({})", owner, icon, error.what());
    co_return;
  }
  // The image may have been destroyed during the load, so it is checked only now.
  if (image) image->SetSprite(sprite);
}

platform::Node* ResourcesManager::InstantiateNode(const PrefabRef& r, platform::Node* parent) {
  if (!r) {
    platform::Log::Warning("ResourcesManager: Instantiate without a template");
    return nullptr;
  }
  // With a parent no engine is looked up here; without one RunningEngine throws if none runs.
  if (parent != nullptr) return r->Instantiate(*parent);
  return r->Instantiate(*RunningEngine().Scenes().ActiveScene());
}
