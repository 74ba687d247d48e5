/*
 * Runs small worlds frame by frame and compares the exact order of component callbacks, and the
 * results of lookups, services and scene loading, with what is expected. Probe writes an
 * "id.Callback" line into the vector behind gLog, which the fixture points at its own log before
 * the test body runs. Take hands over the lines so far and empties the log, so an expectation
 * covers just what happened since the Take before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Note(const char* what) { gLog->push_back(id + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // A World in a test body is a local, so it is torn down before this runs, and callbacks from its
  // destruction still find gLog set.
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, FullOrderOverFrames) {
  World w;
  GameObject* go = w.CreateGameObject("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
  // 0.02 s is one whole fixed step, hence exactly one FixedUpdate; Start comes before it because
  // this is the component's first frame.
  w.Frame(0.02f);
  EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (V{"a.OnDisable"}));
  w.Frame(0.02f);
  EXPECT_TRUE(Take().empty());
  // Reactivation gives OnEnable without a second Awake. Destroy merely marks the object, so no
  // OnDisable may show up before the frame has run.
  go->SetActive(true);
  w.Destroy(go);
  EXPECT_EQ(Take(), (V{"a.OnEnable"}));
  w.Frame(0.02f);  // still runs this frame, destroyed at its end
  EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(w.ObjectCount(), 0);
}

TEST_F(LifecycleTest, AwakeOnlyOnFirstActivationAndInactiveParents) {
  World w;
  GameObject* parent = w.CreateGameObject("p");
  parent->SetActive(false);
  GameObject* child = w.CreateGameObject("c", parent->transform());
  // The child's own flag is true, but its parent is off, so Awake and OnEnable are held back until
  // the parent is switched on.
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child->IsActiveSelf());
  EXPECT_FALSE(child->IsActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateAwakesAfterTheWholeTreeIsBuilt) {
  struct Finder : Component {
    bool sawSibling = false;
    void Awake() override { sawSibling = gameObject()->GetComponent<Probe>() != nullptr; }
  };
  World w;
  Finder* f = nullptr;
  // Finder is added before Probe, so an Awake run straight from AddComponent would find no
  // sibling; Instantiate has to hold Awake back until the builder returns.
  GameObject* root = w.Instantiate([&] {
    GameObject* g = World::Current().CreateGameObject("t");
    f = g->AddComponent<Finder>();
    g->AddComponent<Probe>("t");
    return g;
  });
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(f->sawSibling);
  EXPECT_EQ(Take(), (V{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  struct Spawner : Component {
    void Update() override {
      if (!spawned) {
        spawned = true;
        world().CreateGameObject("n")->AddComponent<Probe>("n");
      }
    }
    bool spawned = false;
  };
  World w;
  w.CreateGameObject("s")->AddComponent<Spawner>();
  // Two 1 ms frames stay far below the 20 ms fixed step, which is why no FixedUpdate is listed.
  // Awake and OnEnable come at once from AddComponent inside Update, while Start, Update and
  // LateUpdate wait for the next frame.
  w.Frame(0.001f);
  EXPECT_EQ(Take(), (V{"n.Awake", "n.OnEnable"}));
  w.Frame(0.001f);
  EXPECT_EQ(Take(), (V{"n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationInsideCallbacksAndDestructionDuringIteration) {
  struct SelfOff : Component {
    void OnEnable() override { gameObject()->SetActive(false); }
  };
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      // Destroys in the middle of the update pass; the Ref reads null afterwards, so a later
      // Update would not destroy the victim twice.
      if (victim) world().DestroyImmediate(victim.Get());
    }
  };
  World w;
  GameObject* a = w.CreateGameObject("a");
  a->AddComponent<SelfOff>();
  a->AddComponent<Probe>("a");
  EXPECT_FALSE(a->IsActiveSelf());
  EXPECT_TRUE(Take().empty());  // the probe never woke: its object went inactive first

  Killer* killer = w.CreateGameObject("k")->AddComponent<Killer>();
  GameObject* v = w.CreateGameObject("v");
  v->AddComponent<Probe>("v");
  killer->victim = v;
  // v.Start is logged although the victim never updates, because its pending Start runs before the
  // killer's Update.
  w.Frame(0.001f);
  // The killer runs first (created first), so the victim never updates.
  EXPECT_EQ(Take(), (V{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, RefsReadNullAfterDestructionAndExecutionOrderWins) {
  struct Early : Probe {
    Early() : Probe("early") {}
    int ExecutionOrder() const override { return -100; }
  };
  World w;
  GameObject* a = w.CreateGameObject("a");
  a->AddComponent<Probe>("late");
  // Added second, so creation order and execution order disagree and the checks can tell them
  // apart: late starts first, early updates first.
  a->AddComponent<Early>();
  Take();
  w.Frame(0.001f);
  V got = Take();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], "late.Start");  // Start in creation order
  EXPECT_EQ(got[2], "early.Update");
  EXPECT_EQ(got[3], "late.Update");

  Ref<GameObject> ra = a;
  Ref<Probe> rp = a->GetComponent<Probe>();
  EXPECT_TRUE(ra && rp);
  // Takes away the component alone: its Ref turns null while the one to the object still holds.
  w.DestroyImmediate(rp.Get());
  EXPECT_FALSE(rp);
  EXPECT_TRUE(ra);
  w.DestroyImmediate(a);
  EXPECT_FALSE(ra);
}

TEST_F(LifecycleTest, FindAndGetComponentInChildren) {
  World w;
  GameObject* root = w.CreateGameObject("root");
  GameObject* mid = w.CreateGameObject("mid", root->transform());
  GameObject* leaf = w.CreateGameObject("leaf", mid->transform());
  Probe* p = leaf->AddComponent<Probe>("p");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
  EXPECT_EQ(w.FindObjectOfType<Probe>(), p);
  EXPECT_EQ(w.Find("root/mid/leaf"), leaf);
  EXPECT_EQ(w.Find("leaf"), leaf);
  // The leaf's own flag is untouched, yet an inactive ancestor hides it from the default lookups;
  // passing true lets inactive objects in again.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(w.Find("leaf"), nullptr);
}

// GetComponent keeps its answers: they must follow components that come and go, also an
// answer of "none" asked before the component was added, and a base class's own answer.
TEST_F(LifecycleTest, GetComponentFollowsAddsAndDestroys) {
  struct Special : Probe {
    Special() : Probe("s") {}
  };
  World w;
  GameObject* go = w.CreateGameObject("a");
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(go->GetComponent<Special>(), nullptr);
  Special* s = go->AddComponent<Special>();
  EXPECT_EQ(go->GetComponent<Probe>(), s);
  EXPECT_EQ(go->GetComponent<Special>(), s);
  Probe* plain = go->AddComponent<Probe>("p");
  EXPECT_EQ(go->GetComponent<Probe>(), s);  // still the first
  w.Destroy(s);
  EXPECT_EQ(go->GetComponent<Probe>(), s);  // until the end of the frame
  // The deferred destroy takes effect here: the Probe answer moves on to plain, and the Special
  // one goes back to null.
  w.Frame(0.02f);
  EXPECT_EQ(go->GetComponent<Probe>(), plain);
  EXPECT_EQ(go->GetComponent<Special>(), nullptr);
  w.DestroyImmediate(plain);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

// A service lookup keeps the last world's answer: two worlds in turn, and a new world where an
// old one was, must each see their own.
TEST_F(LifecycleTest, ServicesBelongToTheirWorld) {
  // Service builds this from its World on the first request; FindService does not build, so it
  // gives null in a world where Service was not called yet.
  struct Counter {
    explicit Counter(World&) {}
    int n = 0;
  };
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  a->Service<Counter>().n = 1;
  b->Service<Counter>().n = 2;
  // Going from a to b and back makes an answer kept from the previous call wrong at each switch.
  EXPECT_EQ(a->Service<Counter>().n, 1);
  EXPECT_EQ(b->FindService<Counter>()->n, 2);
  EXPECT_EQ(a->FindService<Counter>()->n, 1);
  b.reset();
  a.reset();
  World fresh;
  EXPECT_EQ(fresh.FindService<Counter>(), nullptr);
  EXPECT_EQ(fresh.Service<Counter>().n, 0);
}

TEST_F(LifecycleTest, ScenesLoadAdditivelyAndUnloadNextFrame) {
  World w;
  w.Scenes().Register("A", [](World& world) { world.CreateGameObject("a")->AddComponent<Probe>("a"); });
  w.Scenes().Register("B", [](World& world) {
    GameObject* keep = world.CreateGameObject("keep");
    // Takes keep out of scene B, so unloading B removes b and leaves keep alive.
    world.Scenes().DontDestroyOnLoad(keep);
    world.CreateGameObject("b");
  });
  EXPECT_TRUE(w.Scenes().Load("A"));
  EXPECT_TRUE(w.Scenes().Load("B"));
  EXPECT_FALSE(w.Scenes().Load("nope"));
  EXPECT_EQ(w.ObjectCount(), 3);
  ASSERT_EQ(w.Scenes().LoadedCount(), 2);  // the kept scene is not counted
  EXPECT_EQ(w.Scenes().LoadedNameAt(0), "A");
  EXPECT_EQ(w.Scenes().LoadedNameAt(1), "B");
  EXPECT_EQ(w.Scenes().LoadedNameAt(2), "");
  // Unload drops the name from the list at once, so B slides to index 0, but the objects live
  // until the next frame and the object count stays at 3 until then.
  w.Scenes().Unload("A");
  EXPECT_EQ(w.Scenes().LoadedCount(), 1);  // on its way out
  EXPECT_EQ(w.Scenes().LoadedNameAt(0), "B");
  w.Scenes().Unload("B");
  EXPECT_EQ(w.ObjectCount(), 3);
  Take();
  w.Frame(0.001f);
  EXPECT_EQ(w.ObjectCount(), 1);
  EXPECT_EQ(w.ObjectAt(0)->GetName(), "keep");
  EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(w.Scenes().IsLoaded("A"));
}

}  // namespace
