// ResourcesManager: loads assets by name through the engine's asset loader and
// keeps them in one cache keyed by the name alone, whatever its kind.
// Templates, atlases, sounds and bytes stay for the rest of the run; a single
// picture (SpriteRef) stays only while something holds it (the Image showing
// it), so the pictures of a closed screen go with it and come back with a
// load.
//
// Addresses are "Assets/ResourcesTemp/" + folder + name + suffix. Loads are
// routines; a load that fails throws (the caller's routine fails with it) and
// caches nothing. A name already cached answers at once, without a load: the
// cached asset when it is of the asked kind, otherwise nothing (a picture no
// longer held loads again).
//
//   platform::SpriteRef icon = co_await ResourcesManager::GetSprite("icon_gold", "Item/", ".png");
//   platform::AudioClipRef bgm = co_await ResourcesManager::GetAudioClip("BGM");
//   PrefabRef view = co_await ResourcesManager::GetView<UIMainView>(true);
//   UIMainView* main = ResourcesManager::Instantiate<UIMainView>(view, uiRoot);
//
// Templates (".prefab" files) are cached parsed, as PrefabRef; a component
// type is then the component on a copy made by Instantiate.
#pragma once

#include "foundation/PrefabRef.h"
#include "platform/assets/AssetLoader.h"
#include "platform/routine/Future.h"
#include "platform/routine/Task.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Image;
}

using BytesRef = std::shared_ptr<const platform::AssetBytes>;

class ResourcesManager {
 public:
  ResourcesManager() = delete;

  static constexpr const char* kRoot = "Assets/ResourcesTemp/";

  // T is one of SpriteRef, SpriteAtlasRef, AudioClipRef, PrefabRef, BytesRef.
  template <typename T>
  static platform::Task<T> Load(std::string name, std::string path, std::string fileExt);

  // The template named like the view or item class T (T::ClassName or the given name).
  template <typename T>
  static platform::Task<PrefabRef> GetView(bool isView) {
    return GetViewTran(std::string(T::ClassName), isView);
  }
  static platform::Task<PrefabRef> GetViewTran(std::string name, bool isView);
  static platform::Task<platform::SpriteRef> GetSprite(std::string name, std::string path,
                                                       std::string fileExt);
  static platform::Task<platform::AudioClipRef> GetAudioClip(std::string name);
  static platform::Task<platform::SpriteAtlasRef> GetSpriteAtlas(std::string name);
  // An actor's head ("PlayerIcon/" + icon + ".png") into the image, if the image
  // is still there. A head that cannot be loaded leaves the image as it was,
  // with a warning under `owner`.
  static platform::Task<void> LoadPlayerIcon(platform::Ref<platform::Image> image, std::string icon,
                                             std::string owner);

  // A copy of the template under `parent` (a new root of the active scene when
  // null), and its component T (nullptr when the copy has none).
  template <typename T>
  static T* Instantiate(const PrefabRef& r, platform::Node* parent) {
    platform::Node* copy = InstantiateNode(r, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  static platform::Node* InstantiateNode(const PrefabRef& r, platform::Node* parent);
  // The `index`-th item of a list of reused items, shown: the one made before,
  // or a new copy of the template under `parent` at position 0 and scale 1,
  // kept in `items`. nullptr when the template has no T.
  template <typename T>
  static T* ReuseItem(std::vector<platform::Ref<T>>& items, size_t index, const PrefabRef& r, platform::Node* parent) {
    if (index >= items.size() || !items[index]) {
      T* made = Instantiate<T>(r, parent);
      if (!made) return nullptr;
      made->GetNode()->Transform().SetAnchoredPosition({0, 0});
      made->GetNode()->Transform().SetLocalScale({1, 1, 1});
      if (index < items.size())
        items[index] = made;
      else
        items.push_back(made);
    }
    items[index]->GetNode()->SetActive(true);
    return items[index].Get();
  }

  static std::string Address(std::string_view path, std::string_view name, std::string_view fileExt);
  // The bytes at a full address, uncached, on a later frame; the future fails
  // with the loader's message. Serves as the table registry's byte source.
  static platform::Future<platform::AssetBytes> LoadBytes(const std::string& address);
  static void Clear() { dicResources.clear(); }

  static inline std::unordered_map<std::string, std::any> dicResources;

 private:
  // The asset at `address`, loaded on a later frame; throws on failure.
  template <typename T>
  static platform::Task<T> LoadAddress(std::string address);
};
