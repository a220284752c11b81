// AssetLoader: loads the game's assets by address from the asset root.
//
// Addresses look like "Assets/ResourcesTemp/" + folder + name + suffix and are
// mapped under the root directory the game is given (the build writes the tree
// to build/assets). What each type gives:
//
//   AssetBytes (std::vector<uint8_t>)  the file's bytes (".bytes" tables, anything)
//   std::string                        the file as text (".prefab" templates, scenes, JSON)
//   SpriteRef                          a picture (".png") as one sprite, on a texture
//   SpriteAtlasRef                     a ".spriteatlas" and its picture (see SpriteAtlas.h)
//   AudioClipRef                       a sound (".mp3") decoded by the audio device
//
// A picture is addressed by its ".png" name; where the asset step left its
// packed twin (".rgbz", see PackedImage.h) that is read instead, and any PNG
// still decodes. Where the screen has half the canvas's pixels or fewer
// (UseHalfPictures), a picture with a half-size twin (".half.rgbz") is read
// from the twin: its sprite keeps the picture's own size, its texture holds a
// quarter of the pixels. A shipped game's folder of packs (see AssetRoot.h)
// holds JPEG, WebP and banded packed pictures instead, which decode at half
// size directly,
// and a find level's second half as its first half plus patches
// (PatchedImage.h). Atlases and sounds are cached by address for the rest of the
// run; a single picture (SpriteRef) is cached only while something holds it,
// so a closed screen's pictures go with it and a second request for a held
// one shares it. A failed load caches nothing. Addresses outside the root
// are refused (see AssetRoot.h). Every failure is logged and returned as an
// error naming the address.
//
// Load is synchronous (tools, tests). LoadAsync answers on a later frame: the
// engine calls Update once per frame or more, and each Update completes, in
// the order they were asked for, every request made before it began. The
// pictures of sprite and atlas requests are read and decoded on background
// threads from the moment they are asked for; Update only waits for one that
// is not ready yet and makes its texture.
//
//   platform::AssetLoader loader(root, renderer.get(), audio.get());
//   auto bytes = loader.Load<platform::AssetBytes>("Assets/ResourcesTemp/Pack/ExcelData/Robot.bytes");
//   auto request =
//   loader.LoadAsync<platform::SpriteAtlasRef>("Assets/ResourcesTemp/Atlas/Common.spriteatlas");
//   loader.Update();                 // next frame
//   if (request->Succeeded()) auto gold = (*request->value)->GetSprite("icon_gold");
#pragma once

#include "platform/assets/AssetRequest.h"
#include "platform/assets/AssetResult.h"
#include "platform/assets/AssetRoot.h"
#include "platform/assets/BackgroundWorkers.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

using AssetBytes = std::vector<uint8_t>;

template <typename T>
concept LoadableAsset = std::same_as<T, AssetBytes> || std::same_as<T, std::string> ||
    std::same_as<T, SpriteRef> || std::same_as<T, SpriteAtlasRef> || std::same_as<T, AudioClipRef>;

class AssetLoader {
 public:
  // `renderer` makes textures (null: sprites without textures); `audio` decodes sounds.
  AssetLoader(const std::filesystem::path& root, Renderer* renderer, AudioDevice* audio);
  // Pending requests point back at the loader, so it stays where it was made.
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  template <LoadableAsset T>
  AssetResult<T> Load(std::string_view address);

  template <LoadableAsset T>
  std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view address,
                                             typename AssetRequest<T>::Callback onDone = nullptr);

  // Completes the requests made before this call, and returns how many; those
  // made by their callbacks wait for the next Update.
  size_t Update();
  size_t Pending() const { return pending_.size(); }
  // Decoded pictures that may wait for their textures at once.
  static constexpr int kDecodedAhead = 2;

  const AssetRoot& Root() const { return root_; }

  // Whether pictures with a half-size twin are read from it from now on (the
  // engine sets it from the output's size; off at first).
  void UseHalfPictures(bool use) { halfPictures_ = use; }

 private:
  // Decoded pixels, and how many of the picture's pixels across one of them
  // stands for (2 when read from its half-size twin).
  struct Picture {
    PixelImage pixels;
    int scale = 1;
    int Width() const { return pixels.width * scale; }
    int Height() const { return pixels.height * scale; }
  };
  // An atlas as read from its files, before its texture exists.
  struct AtlasFiles {
    SpriteAtlas::Description description;
    Picture image;
  };

  // The Read functions touch nothing but the files: background threads call them.
  AssetResult<AssetBytes> ReadBytes(std::string_view address) const;
  AssetResult<Picture> ReadImage(std::string_view address) const;
  // With `halve`, a half-size twin or a shipped picture decoded at half size;
  // `patchable`: the picture may be a patched one (PatchedImage.h), not its base.
  AssetResult<Picture> ReadPicture(std::string_view address, bool halve, bool patchable) const;
  AssetResult<AtlasFiles> ReadAtlas(std::string_view address) const;
  AssetResult<SpriteRef> MakeSprite(std::string_view address, const AssetResult<Picture>& image);
  AssetResult<SpriteAtlasRef> MakeAtlas(std::string_view address, const AssetResult<AtlasFiles>& files);
  AssetResult<AudioClipRef> LoadClip(std::string_view address);
  // Starts what can run off the main thread; the function it gives finishes
  // the load on the main thread.
  template <LoadableAsset T>
  std::function<AssetResult<T>()> Begin(std::string address);
  // A sprite's or an atlas's: `read` on the background thread, `make` on the main one.
  template <typename Files>
  using ReadFn = AssetResult<Files> (AssetLoader::*)(std::string_view) const;
  template <typename T, typename Files>
  using MakeFn = AssetResult<T> (AssetLoader::*)(std::string_view, const AssetResult<Files>&);
  template <typename T, typename Held, typename Files>
  std::function<AssetResult<T>()> BeginPicture(std::unordered_map<std::string, Held>& cache, std::string address,
                                               ReadFn<Files> read, MakeFn<T, Files> make);
  BackgroundWorkers& Workers();
  // Blocks the background thread while kDecodedAhead decoded pictures wait for
  // their textures; the slot is free again when the token goes.
  std::shared_ptr<void> DecodeSlot();
  template <typename T>
  static AssetResult<T> Failed(std::string message);

  AssetRoot root_;
  Renderer* renderer_;
  AudioDevice* audio_;
  std::atomic<bool> halfPictures_ = false;  // read by the background thread
  std::mutex slotMutex_;
  std::condition_variable slotFreed_;
  int decodedAhead_ = 0;
  std::unique_ptr<BackgroundWorkers> workers_;  // made with the first picture asked for
  std::vector<std::function<void()>> pending_;
  // A single picture is big and a screen's own: it stays while a screen holds
  // it. Atlases are small and shared by sprites that outlive their atlas
  // object, so they stay for the run, as sounds do.
  std::unordered_map<std::string, std::weak_ptr<const Sprite>> sprites_;
  std::unordered_map<std::string, SpriteAtlasRef> atlases_;
  std::unordered_map<std::string, AudioClipRef> clips_;
};

// A picture read and decoded as the loader reads it (the half-size twin, or
// a shipped picture at half size, with `halve`; a patched picture with its
// base), for tools and tests that look at the pixels.
AssetResult<ScaledImage> DecodePicture(const AssetRoot& root, std::string_view address, bool halve);

template <>
AssetResult<AssetBytes> AssetLoader::Load<AssetBytes>(std::string_view address);
template <>
AssetResult<std::string> AssetLoader::Load<std::string>(std::string_view address);
template <>
AssetResult<SpriteRef> AssetLoader::Load<SpriteRef>(std::string_view address);
template <>
AssetResult<SpriteAtlasRef> AssetLoader::Load<SpriteAtlasRef>(std::string_view address);
template <>
AssetResult<AudioClipRef> AssetLoader::Load<AudioClipRef>(std::string_view address);

template <LoadableAsset T>
std::function<AssetResult<T>()> AssetLoader::Begin(std::string address) {
  return [this, address = std::move(address)] { return Load<T>(address); };
}

template <>
std::function<AssetResult<SpriteRef>()> AssetLoader::Begin<SpriteRef>(std::string address);
template <>
std::function<AssetResult<SpriteAtlasRef>()> AssetLoader::Begin<SpriteAtlasRef>(std::string address);

template <LoadableAsset T>
std::shared_ptr<AssetRequest<T>> AssetLoader::LoadAsync(std::string_view address,
                                                        typename AssetRequest<T>::Callback onDone) {
  auto request = std::make_shared<AssetRequest<T>>(std::string(address));
  if (onDone) request->OnDone(std::move(onDone));
  pending_.push_back([request, finish = Begin<T>(request->address)] { request->Complete(finish()); });
  return request;
}

}  // namespace platform
