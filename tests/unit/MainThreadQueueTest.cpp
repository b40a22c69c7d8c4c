#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Workers post from threads of their own; the main thread runs every completion, each worker's in the
// order it posted them, and only at its drain.
TEST(MainThreadQueue, RunsWhatThreadsPostInTheirOrderAtTheDrain) {
  constexpr int kThreads = 6;
  constexpr int kPosts = 500;
  MainThreadQueue queue;
  MainThreadQueue::Owner owner;
  std::vector<std::vector<int>> seen(kThreads);
  const std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t, sender = queue.SenderFor(owner)] {
      for (int i = 0; i < kPosts; ++i) {
        sender.Post([&, t, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          seen[static_cast<size_t>(t)].push_back(i);
        });
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const std::vector<int>& one : seen) EXPECT_TRUE(one.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.Pending(), static_cast<size_t>(kThreads * kPosts));
  EXPECT_EQ(queue.Drain(), static_cast<size_t>(kThreads * kPosts));
  EXPECT_TRUE(allOnMain);
  for (const std::vector<int>& one : seen) {
    ASSERT_EQ(one.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(one[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(queue.Drain(), 0u) << "each completion runs once";
}

// A completion whose owner is gone is dropped unrun, also when its owner goes during the drain
// (destroyed by an earlier completion); other owners' completions run, in order.
TEST(MainThreadQueue, CancelsTheCompletionsOfAnOwnerThatIsGone) {
  MainThreadQueue queue;
  MainThreadQueue::Owner kept;
  auto gone = std::make_unique<MainThreadQueue::Owner>();
  auto goesDuringDrain = std::make_unique<MainThreadQueue::Owner>();
  std::string ran;
  queue.SenderFor(kept).Post([&] { ran += "a"; });
  queue.SenderFor(*gone).Post([&] { ran += "x"; });
  queue.SenderFor(kept).Post([&] { goesDuringDrain.reset(); });
  queue.SenderFor(*goesDuringDrain).Post([&] { ran += "y"; });
  queue.SenderFor(kept).Post([&] { ran += "b"; });
  MainThreadQueue::Sender late = queue.SenderFor(*gone);
  gone.reset();
  late.Post([&] { ran += "z"; });
  MainThreadQueue::Sender().Post([&] { ran += "n"; });
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, "ab");
  EXPECT_EQ(queue.Pending(), 0u);
}

// The world drains its queue once a frame, after Update and before LateUpdate; what a completion
// posts waits for the next frame.
class Recorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
};

TEST(MainThreadQueue, TheWorldDrainsItOnceAFrameInItsUpdate) {
  World world;
  world.RegisterScene(0, "Test", [](Scene&) {});
  world.LoadSceneNow(0);
  std::vector<std::string> log;
  world.ActiveScene()->CreateNode("recorder")->AddComponent<Recorder>()->log = &log;
  world.Frame(1.0 / 60);  // the recorder starts
  log.clear();
  MainThreadQueue::Owner owner;
  const MainThreadQueue::Sender sender = world.completions().SenderFor(owner);
  std::thread([&] {
    sender.Post([&] {
      log.push_back("first");
      sender.Post([&] { log.push_back("second"); });
    });
  }).join();
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "first", "late"}));
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "first", "late", "update", "second", "late"}));
}

}  // namespace
