/*
 * Hands out and takes back pooled copies, tracked by pool name in two static maps, listPool for
 * idle ones and listQueue for those in use. SpawnNode takes an idle copy or else loads the
 * template and makes one, then lists it as in use and writes the pool name on its PoolItem.
 * Despawn relies on that name to move the copy back to the right idle list.
 */
#include "foundation/PoolManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

void PoolManager::EnsureRoots() {
  // One lost root is enough to rebuild all three and empty both maps.
  if (poolManagerRoot && poolItemRoot && queueItemRoot) return;
  // Copies of an engine that is gone went with it.
  listPool.clear();
  listQueue.clear();
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) throw std::runtime_error("PoolManager: no engine runs");
  platform::Node* root = engine->Scenes().PersistentScene().CreateRoot("PoolManagerRoot");
  poolManagerRoot = root;
  poolItemRoot = root->CreateChild("PoolItemRoot");
  queueItemRoot = root->CreateChild("QueueItemRoot");
}

platform::Ref<PoolItem> PoolManager::TakeIdle(const std::string& name) {
  std::vector<platform::Ref<PoolItem>>& idle = listPool[name];
  // References whose copy is gone are dropped on the way, so the result is the longest-idle copy
  // still alive, or null.
  while (!idle.empty()) {
    platform::Ref<PoolItem> item = idle.front();
    idle.erase(idle.begin());
    if (item) return item;
  }
  return nullptr;
}

platform::Task<platform::Node*> PoolManager::SpawnNode(std::string name, std::string path,
                                                       platform::Vec3 position, platform::Node* parent) {
  EnsureRoots();
  // The load below suspends this routine and the parent may be destroyed meanwhile; the copy then
  // goes under queueItemRoot.
  platform::NodeRef parentRef = parent;
  listQueue[name];
  platform::Ref<PoolItem> item = TakeIdle(name);
  if (!item) {
    PrefabRef prefab;
    try {
      prefab = co_await ResourcesManager::Load<PrefabRef>(name, path, ".prefab");
    } catch (const std::exception& error) {
      throw std::runtime_error(kLoadFailed + name + " (" + error.what() + ")");
    }
    // InstantiateNode would put a copy without a parent into the active scene, so a missing holder
    // counts as a failed load here.
    platform::Node* holder = parentRef ? parentRef.Get() : queueItemRoot.Get();
    platform::Node* copy = prefab && holder ? ResourcesManager::InstantiateNode(prefab, holder) : nullptr;
    if (copy == nullptr) throw std::runtime_error(kLoadFailed + name);
    item = copy->AddComponent<PoolItem>();
  }
  // Looked up afresh after the load, because an EnsureRoots call in between may have cleared the
  // map.
  listQueue[name].push_back(item);
  item->key = name;
  platform::Node* node = item->GetNode();
  node->SetParent(parentRef ? parentRef.Get() : queueItemRoot.Get());
  node->Transform().SetPosition(position);
  node->SetActive(true);
  co_return node;
}

void PoolManager::Despawn(platform::Node* item) {
  PoolItem* mark = item ? item->GetComponent<PoolItem>() : nullptr;
  if (mark == nullptr || !poolItemRoot) return;
  item->SetParent(poolItemRoot.Get());
  std::vector<platform::Ref<PoolItem>>& inUse = listQueue[mark->key];
  auto found =
      std::find_if(inUse.begin(), inUse.end(), [mark](const auto& ref) { return ref.Get() == mark; });
  if (found != inUse.end()) inUse.erase(found);
  // A copy returned twice stays in the idle list once.
  std::vector<platform::Ref<PoolItem>>& idle = listPool[mark->key];
  if (std::none_of(idle.begin(), idle.end(), [mark](const auto& ref) { return ref.Get() == mark; }))
    idle.emplace_back(mark);
  item->SetActive(false);
}

int PoolManager::IdleCount(const std::string& name) {
  // Searching with find keeps a query for an unknown name from adding an empty entry.
  auto found = listPool.find(name);
  return found == listPool.end() ? 0 : static_cast<int>(found->second.size());
}

int PoolManager::InUseCount(const std::string& name) {
  auto found = listQueue.find(name);
  return found == listQueue.end() ? 0 : static_cast<int>(found->second.size());
}
