// LoadAssetAsync: an asset loader request by address as an awaitable future,
// for the addresses outside ResourcesManager's "Assets/ResourcesTemp/" folder
// prefix and suffix scheme (picture metadata, table files). A failed load
// fails the future with the loader's message.
//
//   std::string text = co_await LoadAssetAsync<std::string>("meta/FindLevel/find_1101.json");
#pragma once

#include "platform/assets/AssetLoader.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Future.h"
#include "platform/routine/Promise.h"

#include <exception>
#include <stdexcept>
#include <string>

template <platform::LoadableAsset T>
platform::Future<T> LoadAssetAsync(const std::string& address) {
  platform::Promise<T> promise;
  platform::Future<T> future = promise.GetFuture();
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) {
    promise.SetException(std::make_exception_ptr(std::runtime_error("no engine runs to load " + address)));
    return future;
  }
  engine->Assets().LoadAsync<T>(address, [promise](const platform::AssetRequest<T>& done) mutable {
    if (done.Succeeded() && done.value)
      promise.SetValue(*done.value);
    else
      promise.SetException(std::make_exception_ptr(std::runtime_error(done.error)));
  });
  return future;
}
