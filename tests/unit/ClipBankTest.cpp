#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipBank.h"

using engine::AudioBackend;
using engine::AudioClip;
using engine::ClipBank;
using Kind = AudioBackend::ClipKind;

namespace {

// A one-frame clip whose sample tells which clip it is.
AudioClip Marked(int mark) { return AudioClip{"", 1, {static_cast<float>(mark)}}; }

}  // namespace

// Music goes ahead of the effects, music asked for ahead of all, and nothing is made twice.
TEST(ClipBankTest, MakesMusicFirstAndTheAskedMusicBeforeThat) {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::mutex orderLock;
  std::vector<std::string> order;
  auto maker = [&](std::string name) {
    return [&, name] {
      std::lock_guard<std::mutex> hold(orderLock);
      order.push_back(name);
      return Marked(static_cast<int>(order.size()));
    };
  };
  ClipBank bank;
  // The worker holds on the first clip until every other one is queued.
  std::promise<void> holding;
  bank.Add(
      [&] {
        holding.set_value();
        opened.wait();
        return Marked(0);
      },
      Kind::Effect);
  holding.get_future().wait();
  bank.Add(maker("hit"), Kind::Effect);
  bank.Add(maker("tap"), Kind::Effect);
  bank.Add(maker("lobby"), Kind::Music);
  const int boss = bank.Add(maker("boss"), Kind::Music);
  EXPECT_FALSE(bank.Poll(boss).has_value());
  open.set_value();
  auto madeSoFar = [&] {
    std::lock_guard<std::mutex> hold(orderLock);
    return order.size();
  };
  while (madeSoFar() < 4) std::this_thread::yield();
  EXPECT_EQ(order, (std::vector<std::string>{"boss", "lobby", "hit", "tap"}));
}

// The main thread takes the clips from the back while the worker makes them from the front: each
// is made once and each taker gets its own clip.
TEST(ClipBankTest, MakesAClipOnceWhenBothThreadsAskForIt) {
  constexpr int kClips = 64;
  std::array<std::atomic<int>, kClips> made{};
  ClipBank bank;
  for (int i = 0; i < kClips; ++i) {
    bank.Add(
        [&made, i] {
          ++made[static_cast<size_t>(i)];
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          return Marked(i);
        },
        i % 2 == 0 ? Kind::Effect : Kind::Music);
  }
  for (int i = kClips - 1; i >= 0; --i) {
    AudioClip clip = bank.Take(i);
    ASSERT_EQ(clip.Frames(), 1u);
    EXPECT_EQ(clip.samples[0], static_cast<float>(i));
  }
  for (int i = 0; i < kClips; ++i) EXPECT_EQ(made[static_cast<size_t>(i)].load(), 1) << "clip " << i;
  EXPECT_EQ(bank.Take(0).Frames(), 0u) << "handed over once";
  EXPECT_EQ(bank.Poll(1)->Frames(), 0u);
}

// Closing the bank in the middle of a long run of clips lets the one being made finish and stops.
TEST(ClipBankTest, ClosingWhileMakingStopsBetweenClips) {
  constexpr int kClips = 200;
  std::atomic<int> made{0};
  {
    ClipBank bank;
    for (int i = 0; i < kClips; ++i) {
      bank.Add(
          [&made] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++made;
            return Marked(1);
          },
          Kind::Music);
    }
    while (made.load() == 0) std::this_thread::yield();
  }
  EXPECT_LT(made.load(), kClips / 2);
}
