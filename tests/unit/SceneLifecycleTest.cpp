#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes every hook it receives into the journal as "name:Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : label(std::move(n)) {}
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { journal.push_back(label + ":" + hook); }
};

// A scene controller with a static instance, as the game's managers have.
struct Manager : Component {
  static inline Manager* instance = nullptr;
  void Awake() override { BindInstance(instance, true); }
};

class LifecycleTest : public ::testing::Test {
 public:
  void SetUp() override {
    journal.clear();
    world.RegisterScene(0, "Test", [](Scene&) {});
    world.LoadSceneNow(0);
  }
  Scene& scene() { return *world.ActiveScene(); }
  World world;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  struct Case {
    const char* what;
    std::function<void(LifecycleTest&, Node*)> act;
    std::vector<std::string> expected;
  };
  const double step = Clock::kFixedStep;
  std::vector<Case> cases = {
      {"created active: Awake and OnEnable at once, Start before the first update",
       [](LifecycleTest&, Node*) {},
       {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
      {"deactivated before the first frame: Awake, OnEnable, OnDisable, no Start",
       [](LifecycleTest&, Node* n) { n->SetActive(false); },
       {"a:Awake", "a:OnEnable", "a:OnDisable"}},
      {"disabled component: Awake only",
       [](LifecycleTest&, Node* n) { n->GetComponent<Recorder>()->SetEnabled(false); },
       {"a:Awake", "a:OnEnable", "a:OnDisable"}},
      {"destroyed: OnDisable and OnDestroy at the end of the frame, no updates",
       [](LifecycleTest& t, Node* n) { t.scene().Destroy(n); },
       {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    Node* n = scene().CreateNode("n");
    n->AddComponent<Recorder>("a");
    c.act(*this, n);
    world.Frame(step);  // exactly one physics step
    EXPECT_EQ(journal, c.expected);
    scene().Destroy(scene().Find("n"));  // null (ignored) when the case destroyed it already
    world.Frame(0);
  }
}

// The scene calls a frame hook only on the components whose class (or a base between it and
// Component) declares it, in the order they came alive.
TEST_F(LifecycleTest, FrameHooksReachTheClassesThatDeclareThemInTheOrderTheyCameAlive) {
  struct LateOnly : Component {
    void LateUpdate() override { journal.push_back("late:LateUpdate"); }
  };
  struct Heir : Recorder {  // declares no hook of its own: it has Recorder's
    Heir() : Recorder("heir") {}
  };
  Node* a = scene().CreateNode("a");
  a->AddComponent<Recorder>("a");
  scene().CreateNode("late")->AddComponent<LateOnly>();
  scene().CreateNode("heir")->AddComponent<Heir>();
  world.Frame(0);
  a->SetActive(false);
  world.Frame(0);
  a->SetActive(true);  // alive again, after the others
  journal.clear();
  world.Frame(Clock::kFixedStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"heir:FixedUpdate", "a:FixedUpdate", "heir:Update", "a:Update",
                                               "late:LateUpdate", "heir:LateUpdate", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesWhenFirstActivated) {
  Node* n = scene().CreateNode("n");
  n->SetActive(false);
  n->AddComponent<Recorder>("a");
  world.Frame(0.02);
  EXPECT_TRUE(journal.empty());
  n->SetActive(true);
  world.Frame(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateAwakensAfterTheWholeCopyIsBuilt) {
  // A component's Awake may look for a sibling added after it.
  struct Finder : Component {
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
  };
  Finder* finder = nullptr;
  scene().Instantiate([&](Scene& s, Node* parent) {
    Node* n = s.CreateNode("copy", parent);
    finder = n->AddComponent<Finder>();
    n->AddComponent<Recorder>("b");
    return n;
  });
  EXPECT_TRUE(finder->sawSibling);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
  struct Spawner : Component {
    Recorder* child = nullptr;
    void Update() override {
      if (!child) child = scene().CreateNode("child")->AddComponent<Recorder>("c");
    }
  };
  Node* n = scene().CreateNode("spawner");
  Spawner* spawner = n->AddComponent<Spawner>();
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  journal.clear();
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
  EXPECT_NE(spawner->child, nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    Node* victim = nullptr;
    bool victimStillThere = false;
    void Update() override {
      if (!victim) return;
      scene().Destroy(victim);
      victimStillThere = victim->children().size() == 1 && victim->IsDestroyed();
      victim = nullptr;
    }
  };
  Node* victim = scene().CreateNode("victim");
  scene().CreateNode("child", victim)->AddComponent<Recorder>("v");
  Killer* killer = scene().CreateNode("killer")->AddComponent<Killer>();
  world.Frame(0);
  journal.clear();
  killer->victim = victim;
  world.Frame(0);
  EXPECT_TRUE(killer->victimStillThere);
  EXPECT_EQ(scene().Find("victim"), nullptr);
  // The child updated before the killer ran; once doomed it gets no LateUpdate and goes with its parent.
  EXPECT_EQ(journal, (std::vector<std::string>{"v:Update", "v:OnDisable", "v:OnDestroy"}));
}

TEST_F(LifecycleTest, StaticInstanceClearsWhenItsObjectIsDestroyed) {
  Node* n = scene().CreateNode("m");
  Manager* m = n->AddComponent<Manager>();
  Manager* second = scene().CreateNode("m2")->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance, m);  // the first one keeps it
  scene().Destroy(second->node());
  world.Frame(0);
  EXPECT_EQ(Manager::instance, m);
  world.LoadScene(0);
  world.Frame(0);  // the reload tears the old scene down
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(LifecycleTest, LastingObjectsSurviveSceneLoads) {
  Node* keeper = scene().CreateNode("keeper");
  keeper->AddComponent<Recorder>("k");
  world.DontDestroyOnLoad(keeper);
  scene().CreateNode("temp")->AddComponent<Recorder>("t");
  world.Frame(0);
  journal.clear();
  world.LoadScene(0);
  EXPECT_TRUE(world.IsLoadingScene());
  world.Frame(0);
  EXPECT_FALSE(world.IsLoadingScene());
  EXPECT_EQ(journal, (std::vector<std::string>{"t:OnDisable", "t:OnDestroy", "k:Update", "k:LateUpdate"}));
  EXPECT_EQ(world.LastingScene().Find("keeper"), keeper);
}

TEST(WorldTime, FixedStepsPerRealSecondFollowTheTimeScale) {
  for (auto [scale, steps] : std::vector<std::pair<float, int>>{{0.f, 0}, {1.f, 50}, {2.f, 100}, {3.f, 150}}) {
    World world;
    world.clock().timeScale = scale;
    world.RunFor(1.0);
    EXPECT_EQ(world.clock().FixedStepCount(), steps) << "time scale " << scale;
    EXPECT_NEAR(world.clock().Time(), scale, 1e-9);
    EXPECT_NEAR(world.clock().RealTime(), 1.0, 1e-9);
  }
}

TEST(WorldTime, ASlowFrameIsCapped) {
  World world;
  world.Frame(5.0);
  EXPECT_EQ(world.clock().FixedStepCount(), static_cast<int64_t>(Clock::kMaxFrame / Clock::kFixedStep));
}

// The physics and the aim guide move a body or cast again only when a node's transform version has
// moved: it must move when the node or any ancestor is moved, turned or scaled, or the node is put
// under another parent, and stay when only other branches of the tree change.
TEST(NodeTransformVersion, MovesWithTheNodeAndEveryAncestorAndStaysOtherwise) {
  World world;
  Scene& scene = world.LastingScene();
  Node* top = scene.CreateNode("Top");
  Node* row = scene.CreateNode("Row", top);
  Node* leaf = scene.CreateNode("Leaf", row);
  Node* sibling = scene.CreateNode("Sibling", row);
  Node* elsewhere = scene.CreateNode("Elsewhere");
  struct Step {
    const char* name;
    std::function<void()> act;
    bool moves;
  };
  const std::vector<Step> steps = {
      {"nothing", [] {}, false},
      {"a sibling moved",
       [&] {
         sibling->SetLocalPosition({5, 5});
       },
       false},
      {"another branch turned", [&] { elsewhere->SetLocalRotation(30); }, false},
      {"the node moved",
       [&] {
         leaf->SetLocalPosition({1, 2});
       },
       true},
      {"the top turned", [&] { top->SetLocalRotation(10); }, true},
      {"the row scaled",
       [&] {
         row->SetLocalScale({2, 2});
       },
       true},
      {"the sibling again",
       [&] {
         sibling->SetLocalPosition({6, 6});
       },
       false},
      {"put under another parent", [&] { leaf->SetParent(elsewhere); }, true},
      {"the old row moved",
       [&] {
         row->SetLocalPosition({40, 0});
       },
       false},
      {"the new parent moved",
       [&] {
         elsewhere->SetLocalPosition({0, 9});
       },
       true},
  };
  for (const Step& step : steps) {
    const uint64_t before = leaf->TransformVersion();
    step.act();
    EXPECT_EQ(leaf->TransformVersion() != before, step.moves) << step.name;
  }
  // A node that had no children when it last moved moves the ones it has since.
  Node* child = scene.CreateNode("Child", leaf);
  const uint64_t before = child->TransformVersion();
  leaf->SetLocalPosition({3, 3});
  EXPECT_NE(child->TransformVersion(), before);
}
