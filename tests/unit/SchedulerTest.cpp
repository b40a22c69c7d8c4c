/*
 * Runs delayed calls and coroutines by advancing a world, and checks which clock they count and
 * what ends them. Delayed calls and WaitForSeconds follow game time, so they speed up with the
 * time scale and freeze at zero; WaitForSecondsRealtime goes on during a pause. Calls are
 * cancelled by typed names, coroutines by id or along with their object. The coroutines below
 * write to variables of the test through references, so those variables must outlive the last
 * resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "tests/helpers/LogCapture.h"

using namespace engine;

namespace {

constexpr CallName<Component> kDelay{"Delay"};
constexpr CallName<Component> kA{"A"};
constexpr CallName<Component> kB{"B"};
constexpr CallName<Component> kTick{"Tick"};

// Two kinds of component with a delayed call each.
class Fuse : public Component {};
class Lamp : public Component {};
// The two names differ by one letter and belong to different classes, so a slip between them is a
// valid constant and has to be caught at run time.
constexpr CallName<Fuse> kBurn{"Burn"};
constexpr CallName<Lamp> kBurm{"Burm"};

// A call name is a declared constant: a bare string, misspelt or not, does not compile.
template <class C, class Name>
concept CancelsBy = requires(C& c, Name name) {
  c.CancelInvoke(name);
};
// This positive check keeps the next one meaningful: were the concept false for a proper name too,
// rejecting a bare string would prove nothing.
static_assert(CancelsBy<Component, CallName<Component>>);
static_assert(!CancelsBy<Component, const char*>);

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(0, "Test", [](Scene&) {});
    world.LoadSceneNow(0);
    owner = world.ActiveScene()->CreateNode("owner")->AddComponent<Component>();
  }
  World world;
  Component* owner = nullptr;
};

// Counts before it waits, so starting it gives 1 at once and later resumes add one. It has no end
// of its own; something must stop it.
Routine CountFrames(int& count) {
  for (;;) {
    ++count;
    co_await WaitForNextFrame{};
  }
}

// Waits on the game clock and then on the real one, noting the real time after both, so a test can
// tell which wait was held up.
Routine WaitThenMark(double gameSeconds, double realSeconds, std::vector<double>& marks, World& w) {
  co_await WaitForSeconds{gameSeconds};
  marks.push_back(w.clock().RealTime());
  co_await WaitForSecondsRealtime{realSeconds};
  marks.push_back(w.clock().RealTime());
}

Routine Child(std::vector<int>& log) {
  log.push_back(1);
  co_await WaitForNextFrame{};
  log.push_back(2);
}

Routine Parent(std::vector<int>& log) {
  log.push_back(0);
  co_await Child(log);
  log.push_back(3);
}

}  // namespace

TEST_F(SchedulerTest, InvokeCountsGameTime) {
  // A 0.5 s delayed call comes after 0.5 s of real time at scale 1, ~0.17 s at scale 3, never at 0.
  for (auto [scale, expectedReal] : std::vector<std::pair<float, double>>{{1.f, 0.5}, {3.f, 0.5 / 3}, {0.f, -1}}) {
    SCOPED_TRACE(scale);
    world.clock().timeScale = scale;
    double firedAt = -1;
    // Real time runs on from case to case, so the delay is measured from here.
    double start = world.clock().RealTime();
    owner->Invoke(kDelay, 0.5, [&] { firedAt = world.clock().RealTime() - start; });
    world.RunFor(2.0, 0.01);
    if (expectedReal < 0) {
      EXPECT_EQ(firedAt, -1);
      EXPECT_TRUE(owner->IsInvoking(kDelay));
      // At scale 0 the call is still pending after two seconds. Cancelling it keeps it from firing
      // in a later case, when the firedAt it refers to is gone.
      owner->CancelInvoke(kDelay);
    } else {
      // Calls fire on frames, so one may come up to a 0.01 s frame late: at scale 3 it is due at
      // about 0.167 s and can fire at 0.17.
      EXPECT_NEAR(firedAt, expectedReal, 0.011);
    }
    EXPECT_FALSE(owner->IsInvoking(kDelay));
  }
}

TEST_F(SchedulerTest, CancelInvokeByNameKeepsTheOthers) {
  int a = 0, b = 0;
  owner->Invoke(kA, 0.1, [&] { ++a; });
  // Both calls have the same delay, so the name alone tells them apart.
  owner->Invoke(kB, 0.1, [&] { ++b; });
  owner->CancelInvoke(kA);
  EXPECT_FALSE(owner->IsInvoking(kA));
  EXPECT_TRUE(owner->IsInvoking(kB));
  world.RunFor(0.5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, ANameOfAnotherKindOfComponentIsReportedAndMatchesNothing) {
  Fuse* fuse = world.ActiveScene()->CreateNode("fuse")->AddComponent<Fuse>();
  int burnt = 0;
  LogCapture log;
  fuse->Invoke(kBurn, 0.1, [&] { ++burnt; });
  fuse->CancelInvoke(kBurn);
  EXPECT_TRUE(log.lines.empty());

  fuse->Invoke(kBurn, 0.1, [&] { ++burnt; });
  fuse->CancelInvoke(kBurm);  // a slip of the key: the lamp's call
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("CancelInvoke(\"Burm\")"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("\"fuse\""), std::string::npos) << log.lines[0];
  EXPECT_TRUE(fuse->IsInvoking(kBurn));
  world.RunFor(0.5);
  // Two calls were made and the first was cancelled by its own name. The foreign name left the
  // second in place, so the count is 1.
  EXPECT_EQ(burnt, 1);
}

TEST_F(SchedulerTest, RepeatingInvokeAndCancelFromInside) {
  int n = 0;
  owner->InvokeRepeating(kTick, 0.1, 0.1, [&] {
    // The call cancels itself while it is running. Left alone, it would fit about 20 times into
    // the 2 seconds below.
    if (++n == 3) owner->CancelInvoke(kTick);
  });
  world.RunFor(2.0);
  EXPECT_EQ(n, 3);
}

TEST_F(SchedulerTest, RealTimeWaitsCompleteDuringThePause) {
  std::vector<double> marks;
  owner->StartCoroutine(WaitThenMark(0.0, 0.3, marks, world));
  // This frame completes the zero wait before the pause starts, so the second mark measures the
  // real-time wait by itself.
  world.Frame(1.0 / 60);
  ASSERT_EQ(marks.size(), 1u);
  world.clock().timeScale = 0;
  world.RunFor(0.5);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[1] - marks[0], 0.3, 1.0 / 60 + 1e-9);
}

TEST_F(SchedulerTest, GameTimeWaitsFreezeDuringThePause) {
  std::vector<double> marks;
  world.clock().timeScale = 0;
  owner->StartCoroutine(WaitThenMark(0.2, 0, marks, world));
  world.RunFor(1.0);
  EXPECT_TRUE(marks.empty());
  world.clock().timeScale = 1;
  // 0.25 s covers the 0.2 s wait, which had not advanced during the pause, with a margin for whole
  // frames.
  world.RunFor(0.25);
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(SchedulerTest, RoutinesStopWithTheirObject) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  EXPECT_EQ(frames, 1);  // runs at once up to its first wait
  world.RunFor(0.05);
  int before = frames;
  owner->node()->SetActive(false);
  world.RunFor(0.1);
  EXPECT_EQ(frames, before);
  owner->node()->SetActive(true);
  world.RunFor(0.1);
  EXPECT_EQ(frames, before);  // deactivation stopped it for good

  int frames2 = 0;
  owner->StartCoroutine(CountFrames(frames2));
  // Destroying the node also ends the new routine: its count stays at the 1 it got on starting,
  // and the scheduler keeps nothing running.
  world.ActiveScene()->Destroy(owner->node());
  world.RunFor(0.1);
  EXPECT_EQ(frames2, 1);
  EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(SchedulerTest, AwaitingARoutineRunsItToTheEndFirst) {
  std::vector<int> log;
  owner->StartCoroutine(Parent(log));
  // The child runs inside the parent's start up to its own first wait, so 1 is logged before any
  // frame. The parent's 3 has to wait until the child has ended.
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  world.Frame(0.01);
  world.Frame(0.01);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SchedulerTest, StopCoroutineById) {
  int frames = 0;
  auto id = owner->StartCoroutine(CountFrames(frames));
  world.Frame(0.01);
  owner->StopCoroutine(id);
  world.RunFor(0.1);
  // One count came from the start and one from the single frame before the stop.
  EXPECT_EQ(frames, 2);
}
