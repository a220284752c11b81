/*
 * Tests the node tree and the scene manager through the order in which component hooks arrive. A
 * recording component appends each hook to a journal, and the tests compare that with an expected
 * list after activating, updating, destroying or loading. Awake and OnEnable run as soon as a
 * component becomes active, Start waits for the next Update, and destruction waits for the end of
 * the frame. Other tests cover paths, sibling order, re-parenting and component queries. Journals
 * are declared before the scene or manager, because teardown still writes to them.
 */
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes "tag:Hook" for every hook it receives.
class Recorder : public Component {
 public:
  // Keeps only a reference to the journal, while the tag is its own copy.
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override {
    Note("Update");
    // Runs after the hook is noted, so a test can destroy, create or load from the middle of an
    // Update pass.
    if (onUpdate) onUpdate();
  }
  void LateUpdate(float) override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
  Journal& journal_;
  std::string tag_;
};

struct LifecycleCase {
  const char* name;
  // Performs the whole scenario; a \"--\" it writes to the journal separates the hooks before a
  // step from those after it.
  std::function<void(SceneManager&, Journal&)> run;
  Journal expected;
};

class LifecycleTest : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, HooksArriveInOrder) {
  Journal journal;
  SceneManager scenes;
  // The journal is compared while the manager is still alive, so teardown hooks are not part of
  // the expected lists.
  GetParam().run(scenes, journal);
  EXPECT_EQ(journal, GetParam().expected);
}

// The case name becomes the test's suffix through the lambda at the end, so it must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scene, LifecycleTest,
    testing::Values(LifecycleCase{"ActiveNodeTwoFramesThenDestroy",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    n->AddComponent<Recorder>(j, "a");
                                    s.Update(0.1f);
                                    s.Update(0.1f);
                                    // Only marks the node. The third Update gives it no Update or
                                    // LateUpdate any more, just the two closing hooks.
                                    Destroy(n);
                                    j.push_back("--");
                                    s.Update(0.1f);
                                  },
                                  {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                   "a:LateUpdate", "--", "a:OnDisable", "a:OnDestroy"}},
                    LifecycleCase{"InactiveNodeWaitsForActivation",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    n->SetActive(false);
                                    // Added to an inactive node, so not even Awake runs, and the
                                    // Update that follows leaves no entry.
                                    n->AddComponent<Recorder>(j, "a");
                                    s.Update(0.1f);
                                    j.push_back("--");
                                    n->SetActive(true);
                                    // Switched off again before an Update could run, so Start
                                    // never comes.
                                    n->SetActive(false);
                                  },
                                  {"--", "a:Awake", "a:OnEnable", "a:OnDisable"}},
                    LifecycleCase{"DisabledComponentIsAwokenButNotStarted",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    n->SetActive(false);
                                    auto* r = n->AddComponent<Recorder>(j, "a");
                                    // Disabled before its first activation: the node's activation
                                    // still brings Awake, but OnEnable and Start wait until the
                                    // component is enabled.
                                    r->SetEnabled(false);
                                    n->SetActive(true);
                                    s.Update(0.1f);
                                    j.push_back("--");
                                    r->SetEnabled(true);
                                    s.Update(0.1f);
                                  },
                                  {"a:Awake", "--", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
                    LifecycleCase{"NeverActivatedGetsNoDestroyHook",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    n->SetActive(false);
                                    n->AddComponent<Recorder>(j, "a");
                                    // The component never received Awake, so it gets no OnDestroy
                                    // either and the journal stays empty.
                                    Destroy(n);
                                    s.Update(0.1f);
                                  },
                                  {}},
                    LifecycleCase{
                        "AllStartsBeforeAnyUpdate",
                        [](SceneManager& s, Journal& j) {
                          Node* n = s.ActiveScene()->CreateRoot("n");
                          n->AddComponent<Recorder>(j, "a");
                          n->CreateChild("c")->AddComponent<Recorder>(j, "b");
                          // Drops the Awake and OnEnable entries, leaving one frame. That frame
                          // makes three passes over all components: first Start, then Update, then
                          // LateUpdate.
                          j.clear();
                          s.Update(0.1f);
                        },
                        {"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
                    LifecycleCase{"DestroyComponentOnly",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    auto* r = n->AddComponent<Recorder>(j, "a");
                                    Destroy(r);
                                    // Frees the component without a full Update; the node itself
                                    // stays and no longer finds it.
                                    s.EndOfFrame();
                                    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
                                  },
                                  {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}},
                    LifecycleCase{"ApplicationHooksReachLiveComponentsOnly",
                                  [](SceneManager& s, Journal& j) {
                                    Node* n = s.ActiveScene()->CreateRoot("n");
                                    n->AddComponent<Recorder>(j, "a");
                                    Node* off = s.ActiveScene()->CreateRoot("off");
                                    off->AddComponent<Recorder>(j, "b");
                                    // Its OnDisable entry is cleared below, so the journal shows
                                    // that application hooks skip inactive nodes.
                                    off->SetActive(false);
                                    j.clear();
                                    s.ApplicationPause(true);
                                    s.ApplicationPause(false);
                                    s.ApplicationQuit();
                                  },
                                  {"a:Pause", "a:Resume", "a:Quit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeTest, ActivationCascadesParentsFirstAndSkipsInactiveBranches) {
  Journal j;  // outlives the scene, whose teardown still writes to it
  Scene scene("s");
  Node* root = scene.CreateRoot("root");
  root->SetActive(false);
  Node* a = root->CreateChild("a");
  Node* a1 = a->CreateChild("a1");
  Node* b = root->CreateChild("b");
  Node* off = root->CreateChild("off");
  off->SetActive(false);
  // The root is inactive, so adding the recorders triggers no hook; everything in the journal
  // comes from the activation below.
  for (Node* n : {root, a, a1, b, off}) n->AddComponent<Recorder>(j, n->Name());

  root->SetActive(true);
  // The walk goes depth first: each node gets Awake and OnEnable together before its children, and
  // a1 comes before b. The branch that is switched off itself is left out.
  EXPECT_EQ(j, (Journal{"root:Awake", "root:OnEnable", "a:Awake", "a:OnEnable", "a1:Awake", "a1:OnEnable",
                        "b:Awake", "b:OnEnable"}));
  EXPECT_FALSE(off->ActiveInHierarchy());
  // An empty path finds nothing, not the node itself.
  EXPECT_TRUE(off->Find("") == nullptr);

  j.clear();
  a->SetActive(false);
  EXPECT_EQ(j, (Journal{"a:OnDisable", "a1:OnDisable"}));
  // Deactivating the parent leaves the child's own flag alone; only its state in the hierarchy
  // changes.
  EXPECT_TRUE(a1->ActiveSelf());
  EXPECT_FALSE(a1->ActiveInHierarchy());

  // Moving an active node under an inactive parent disables it.
  j.clear();
  b->SetParent(off);
  EXPECT_EQ(j, (Journal{"b:OnDisable"}));
}

// A component that turns its own node off from OnEnable must leave everything consistent.
class SelfDisabling : public Component {
 public:
  // Changes the node's state in the middle of the activation pass that called this hook.
  void OnEnable() override { GetNode()->SetActive(false); }
};

TEST(NodeTest, HookThatDeactivatesDuringActivationWins) {
  Journal j;  // outlives the scene, whose teardown still writes to it
  Scene scene("s");
  Node* root = scene.CreateRoot("root");
  root->SetActive(false);
  root->AddComponent<SelfDisabling>();
  // Added after the self-disabling component, so its turn comes once the node is already off
  // again. Neither it nor the child may receive Awake.
  root->AddComponent<Recorder>(j, "later");
  root->CreateChild("child")->AddComponent<Recorder>(j, "child");
  root->SetActive(true);
  EXPECT_FALSE(root->ActiveInHierarchy());
  EXPECT_FALSE(root->Find("child")->ActiveInHierarchy());
  // The front element is only read when the check fails, and then the journal has one.
  EXPECT_TRUE(j.empty()) << j.front();
}

TEST(NodeTest, DestroyDuringUpdateIsDeferredAndSafe) {
  Journal j;
  SceneManager scenes;
  Scene* scene = scenes.ActiveScene();
  Node* spawner = scene->CreateRoot("spawner");
  Node* victim = scene->CreateRoot("victim");
  victim->CreateChild("kid")->AddComponent<Recorder>(j, "kid");
  auto* late = victim->AddComponent<Recorder>(j, "victim");
  auto* spawn = spawner->AddComponent<Recorder>(j, "spawner");
  // These references don't keep their objects alive; they turn false once the objects are freed.
  NodeRef victimRef = victim;
  Ref<Recorder> lateRef = late;
  spawn->onUpdate = [&] {
    // The spawner comes first in the Update pass, so the victim is marked before its own turn and
    // gets no Update.
    Destroy(victim);
    Destroy(spawner);  // itself, while its own Update runs
    // Awake and OnEnable run at once, but Start and Update are left for the next frame, as the
    // second journal shows.
    scene->CreateRoot("fresh")->AddComponent<Recorder>(j, "fresh");
  };
  j.clear();
  scenes.Update(0.1f);

  // Destroyed this frame: still reachable during the frame, freed at its end.
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(lateRef);
  EXPECT_EQ(scene->RootCount(), 1);
  EXPECT_EQ(scene->GetRoot(0)->Name(), "fresh");
  // The cleanup follows the order of the Destroy calls. Within a subtree all nodes are disabled
  // from the parent down first, and then destroyed from the children up.
  EXPECT_EQ(j, (Journal{"spawner:Start", "victim:Start", "kid:Start", "spawner:Update", "fresh:Awake",
                        "fresh:OnEnable", "victim:OnDisable", "kid:OnDisable", "kid:OnDestroy",
                        "victim:OnDestroy", "spawner:OnDisable", "spawner:OnDestroy"}));

  j.clear();
  scenes.Update(0.1f);
  EXPECT_EQ(j, (Journal{"fresh:Start", "fresh:Update", "fresh:LateUpdate"}));
}

TEST(NodeTest, FindByPathOfChildNames) {
  Scene scene("s");
  Node* root = scene.CreateRoot("LevelItem");
  Node* topMask = root->CreateChild("TopMask");
  Node* top = topMask->CreateChild("Top");
  // Paths must find inactive nodes too.
  top->SetActive(false);
  root->CreateChild("BottomMask")->CreateChild("Bottom");

  struct Case {
    const char* path;
    Node* expected;
  };
  // A trailing slash is ignored, and each part matches direct children only: Top is a grandchild,
  // so it isn't found without its parent's name.
  for (const Case& c : {Case{"TopMask/Top", top}, Case{"TopMask", topMask}, Case{"TopMask/", topMask},
                        Case{"TopMask/Missing", nullptr}, Case{"Top", nullptr}, Case{"", nullptr},
                        Case{"BottomMask/Bottom", root->Find("BottomMask")->GetChild(0)}})
    EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
  // Searching from the scene starts with the name of a root, so the text Path returns can be
  // passed back to this call.
  EXPECT_EQ(scene.Find("LevelItem/TopMask/Top"), top);
  EXPECT_EQ(scene.Find("LevelItem"), root);
  EXPECT_EQ(top->Path(), "LevelItem/TopMask/Top");
}

TEST(NodeTest, SiblingOrder) {
  Scene scene("s");
  Node* root = scene.CreateRoot("root");
  for (const char* n : {"a", "b", "c", "d"}) root->CreateChild(n);
  auto order = [&] {
    std::string s;
    for (const auto& c : root->Children()) s += c->Name();
    return s;
  };
  root->Find("a")->SetAsLastSibling();
  EXPECT_EQ(order(), "bcda");
  root->Find("d")->SetAsFirstSibling();
  EXPECT_EQ(order(), "dbca");
  // The index counts after removal: without b the order is d, c, a, and inserting at 2 gives d, c,
  // b, a.
  root->Find("b")->SetSiblingIndex(2);
  EXPECT_EQ(order(), "dcba");
  // A negative index is clamped to the front.
  root->Find("a")->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "adcb");
  EXPECT_EQ(root->Find("c")->GetSiblingIndex(), 2);

  Node* other = scene.CreateRoot("other");
  // Roots have a sibling order as well, although they have no parent node.
  other->SetAsFirstSibling();
  EXPECT_EQ(other->GetSiblingIndex(), 0);
}

TEST(NodeTest, SetParentRefusesCyclesAndFreeRoots) {
  Scene scene("s");
  LogCapture log;
  Node* root = scene.CreateRoot("root");
  Node* child = root->CreateChild("child");
  // Would make the root its own descendant. The call returns false, logs one error and leaves the
  // tree as it was.
  EXPECT_FALSE(root->SetParent(child));
  EXPECT_EQ(child->Parent(), root);
  // Created outside any scene; such a node can't be attached to a node in a scene, which accounts
  // for the second logged error.
  auto free = Node::Create("free");
  EXPECT_FALSE(free->SetParent(root));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  EXPECT_TRUE(child->SetParent(nullptr));  // becomes a root of the same scene
  EXPECT_EQ(scene.RootCount(), 2);
  EXPECT_EQ(child->GetScene(), &scene);
}

TEST(NodeTest, ComponentQueries) {
  Journal j;  // outlives the scene, whose teardown still writes to it
  Scene scene("s");
  Node* root = scene.CreateRoot("root");
  Node* hidden = root->CreateChild("hidden");
  hidden->SetActive(false);
  auto* deep = hidden->CreateChild("deep")->AddComponent<Recorder>(j, "deep");
  auto* visible = root->CreateChild("visible")->AddComponent<Recorder>(j, "visible");

  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  // The default search skips inactive branches, so it passes over deep, which comes first in the
  // tree. With true, deep is found, and the list keeps tree order.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), visible);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{deep, visible}));
  // The search upwards begins at the node itself, and here it works although the branch is
  // inactive.
  EXPECT_EQ(deep->GetNode()->GetComponentInParent<Recorder>(), deep);
  EXPECT_EQ(deep->GetNode()->GetComponentInParent<SelfDisabling>(), nullptr);
}

TEST(SceneManagerTest, SingleLoadKeepsOnlyPersistentNodes) {
  Journal j;
  SceneManager scenes;
  // Registering only stores the function that fills the scene; it runs when the scene is loaded by
  // name.
  scenes.RegisterScene("Main", [&](Scene& s) {
    s.CreateRoot("GameManager")->AddComponent<Recorder>(j, "gm");
    s.CreateRoot("Level")->AddComponent<Recorder>(j, "level");
  });
  scenes.RegisterScene("Battle",
                       [&](Scene& s) { s.CreateRoot("Arena")->AddComponent<Recorder>(j, "arena"); });
  ASSERT_TRUE(scenes.LoadScene("Main"));
  // Must happen before the next load, which destroys the nodes that are not marked as persistent.
  scenes.DontDestroyOnLoad(scenes.FindNode("GameManager"));
  EXPECT_EQ(scenes.FindObjectsOfType<Recorder>().size(), 2u);

  j.clear();
  ASSERT_TRUE(scenes.LoadScene("Battle"));
  // The old scene is gone before the new one is filled, and the persistent node receives no hook
  // at all.
  EXPECT_EQ(j, (Journal{"level:OnDisable", "level:OnDestroy", "arena:Awake", "arena:OnEnable"}));
  EXPECT_EQ(scenes.ActiveScene()->Name(), "Battle");
  EXPECT_NE(scenes.FindNode("GameManager"), nullptr);
  EXPECT_EQ(scenes.FindNode("Level"), nullptr);
  // The arena and the game manager: the search also covers persistent nodes outside the active
  // scene.
  EXPECT_EQ(scenes.FindObjectsOfType<Recorder>().size(), 2u);

  LogCapture log;
  // An unknown name is refused with an error that contains it.
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST(SceneManagerTest, LoadFromAHookWaitsForTheEndOfTheFrame) {
  Journal j;
  SceneManager scenes;
  scenes.RegisterScene("A", [&](Scene& s) {
    auto* r = s.CreateRoot("a")->AddComponent<Recorder>(j, "a");
    // Requests the load from inside the Update pass, where an immediate switch would destroy the
    // component whose hook is running.
    r->onUpdate = [&] { scenes.LoadScene("B"); };
    s.CreateRoot("a2")->AddComponent<Recorder>(j, "a2");
  });
  scenes.RegisterScene("B", [&](Scene& s) { s.CreateRoot("b"); });
  // Outside a hook the scene is loaded at once; clearing the journal then removes its Awake and
  // OnEnable entries.
  scenes.LoadScene("A");
  j.clear();
  scenes.Update(0.1f);
  // The old scene finishes its frame, including a2's Update and both LateUpdates, before it is
  // torn down one root after the other.
  EXPECT_EQ(j, (Journal{"a:Start", "a2:Start", "a:Update", "a2:Update", "a:LateUpdate", "a2:LateUpdate",
                        "a:OnDisable", "a:OnDestroy", "a2:OnDisable", "a2:OnDestroy"}));
  EXPECT_EQ(scenes.ActiveScene()->Name(), "B");
}

}  // namespace
}  // namespace platform
