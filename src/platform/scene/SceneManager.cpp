/*
 * Keeps the loaded scenes and drives their components through each frame. A phase first collects
 * the live components into a list, then calls them, checking again before each call because an
 * earlier hook may have disabled or destroyed one. While inFrame_ is set a load is only noted;
 * EndOfFrame frees the queued objects first and then carries it out. The persistent scene is held
 * outside scenes_, so UnloadAll leaves it alone.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

// Marks the frame phases so that loads requested from hooks wait.
class FrameScope {
 public:
  explicit FrameScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  // Restores the earlier value, not false, so a scope nested in another does not end the outer one
  // early.
  ~FrameScope() { flag_ = previous_; }

 private:
  bool& flag_;
  bool previous_;
};

bool Runnable(const Component* c) {
  return c->IsActiveAndEnabled() && !c->IsPendingDestroy() && !c->GetNode()->IsPendingDestroy();
}

}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
}

SceneManager::~SceneManager() {
  // Loaded scenes go first, so their teardown hooks can still reach the persistent scene.
  UnloadAll();
  persistent_.reset();
}

void SceneManager::UnloadAll() {
  // Moved out first, so OnDestroy hooks that ask for scenes see a consistent list.
  std::vector<std::unique_ptr<Scene>> unloading;
  unloading.swap(scenes_);
  for (auto& scene : unloading) scene.reset();
}

void SceneManager::RegisterScene(std::string address, SceneBuilder builder) {
  builders_[std::move(address)] = std::move(builder);
}

// True means the load was accepted, not that it has happened. Of several requests within a frame,
// the last one wins.
bool SceneManager::LoadScene(std::string_view address) {
  if (!builders_.contains(address)) {
    Log::Error("LoadScene: no scene registered at '{}'", address);
    return false;
  }
  if (inFrame_)
    pendingLoad_ = std::string(address);
  else
    LoadNow(std::string(address));
  return true;
}

void SceneManager::LoadNow(const std::string& address) {
  UnloadAll();  // first, as a single-mode load does
  scenes_.push_back(std::make_unique<Scene>(address));
  // The new scene is already the active one while its builder runs; an empty builder leaves it
  // without roots. The lookup succeeds because LoadScene has checked the address and builders are
  // not removed.
  auto it = builders_.find(address);
  if (it->second) it->second(*scenes_.back());
}

template <typename F>
void SceneManager::ForEachScene(F&& call) const {
  for (const auto& s : scenes_) call(*s);
  call(*persistent_);
}

std::vector<Scene*> SceneManager::Scenes() const {
  std::vector<Scene*> out;
  ForEachScene([&](Scene& scene) { out.push_back(&scene); });
  return out;
}

std::vector<Node*> SceneManager::RootsInDrawOrder() const {
  std::vector<Node*> out;
  AppendRootsInDrawOrder(out);
  return out;
}

void SceneManager::AppendRootsInDrawOrder(std::vector<Node*>& out) const {
  ForEachScene([&](Scene& scene) {
    for (const auto& root : scene.Roots()) out.push_back(root.get());
  });
}

void SceneManager::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* root = node->Root();
  if (root->GetScene() == persistent_.get()) return;
  if (!root->GetScene()) {
    Log::Error("DontDestroyOnLoad: '{}' is not in a scene", root->Path());
    return;
  }
  std::unique_ptr<Node> owned = root->TakeFromOwner();
  root->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
}

Node* SceneManager::FindNode(std::string_view path) const {
  for (Scene* scene : Scenes())
    if (Node* n = scene->Find(path)) return n;
  return nullptr;
}

void SceneManager::CollectLive(std::vector<Component*>& out) const {
  ForEachScene([&](Scene& scene) {
    for (const auto& root : scene.Roots())
      root->Visit(false, [&](const Node& n) {
        for (const auto& c : n.Components())
          if (c->IsActiveAndEnabled()) out.push_back(c.get());
        return true;
      });
  });
}

template <typename F>
void SceneManager::ForEachLive(F&& call) const {
  // Nothing is freed during a phase (destroys are deferred), so the raw pointers hold.
  auto live = liveLists_.Borrow();
  CollectLive(*live);
  for (Component* c : *live)
    if (Runnable(c)) call(c);
}

void SceneManager::Update(float deltaTime) {
  UpdatePhase(deltaTime);
  LateUpdatePhase(deltaTime);
  EndOfFrame();
}

void SceneManager::UpdatePhase(float deltaTime) {
  FrameScope scope(inFrame_);
  auto live = liveLists_.Borrow();
  CollectLive(*live);
  for (Component* c : *live)
    if (Runnable(c) && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  // A component disabled by an earlier Start misses its own; if a later Start enables it again,
  // the started_ check keeps Update from running before Start.
  for (Component* c : *live)
    if (Runnable(c) && c->started_) c->Update(deltaTime);
}

void SceneManager::LateUpdatePhase(float deltaTime) {
  FrameScope scope(inFrame_);
  ForEachLive([&](Component* c) {
    // This phase collects its own list, which can include a component enabled during Update that
    // has not started yet.
    if (c->started_) c->LateUpdate(deltaTime);
  });
}

void SceneManager::EndOfFrame() {
  {
    FrameScope scope(inFrame_);
    ForEachScene([](Scene& scene) { scene.FlushDestroyed(); });
  }
  if (!pendingLoad_.empty()) {
    std::string address = std::move(pendingLoad_);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise the
    // same load could run again next frame.
    pendingLoad_.clear();
    LoadNow(address);
  }
}

// Unlike Update, this also reaches components whose Start has not run. Loads and destroys
// requested by the hooks wait for the next EndOfFrame.
void SceneManager::ApplicationPause(bool paused) {
  FrameScope scope(inFrame_);
  ForEachLive([&](Component* c) { c->OnApplicationPause(paused); });
}

void SceneManager::ApplicationFocus(bool focused) {
  FrameScope scope(inFrame_);
  ForEachLive([&](Component* c) { c->OnApplicationFocus(focused); });
}

void SceneManager::ApplicationQuit() {
  FrameScope scope(inFrame_);
  ForEachLive([&](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace platform
