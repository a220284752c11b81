// PoolManager: reuses copies of small interface items (the wrong-tap marker,
// the penalty item) instead of making new ones. Idle copies wait, inactive,
// under "PoolItemRoot"; copies in use sit under their parent or
// "QueueItemRoot". Both roots live under "PoolManagerRoot", which survives
// scene loads. No copy is ever destroyed by the pool.
//
//   UIErrorItem* mark = co_await PoolManager::Spawn<UIErrorItem>("UIErrorItem", GameConfig::UIItemPath, at,
//   layer); PoolManager::Despawn(mark->GetNode());      // back to the idle list
//
// A template that cannot be loaded or copied fails the Spawn routine with
// "对象池加载不到资源" and the name.
#pragma once

#include "foundation/PoolItem.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Math.h"
#include "platform/routine/Task.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <map>
#include <string>
#include <vector>

class PoolManager {
 public:
  PoolManager() = delete;

  static constexpr const char* kLoadFailed = "对象池加载不到资源";

  template <typename T>
  static platform::Task<T*> Spawn(std::string name, std::string path, platform::Vec3 position,
                                  platform::Node* parent) {
    platform::Node* copy = co_await SpawnNode(std::move(name), std::move(path), position, parent);
    co_return copy->GetComponent<T>();
  }
  static platform::Task<platform::Node*> SpawnNode(std::string name, std::string path,
                                                   platform::Vec3 position, platform::Node* parent);
  // Nothing happens for an object that did not come from a pool.
  static void Despawn(platform::Node* item);

  static int IdleCount(const std::string& name);
  static int InUseCount(const std::string& name);

  static inline std::map<std::string, std::vector<platform::Ref<PoolItem>>> listPool;
  static inline std::map<std::string, std::vector<platform::Ref<PoolItem>>> listQueue;

 private:
  // Makes the roots when missing (also after the engine that held them is gone).
  static void EnsureRoots();
  static platform::Ref<PoolItem> TakeIdle(const std::string& name);

  static inline platform::NodeRef poolManagerRoot;
  static inline platform::NodeRef poolItemRoot;
  static inline platform::NodeRef queueItemRoot;
};
