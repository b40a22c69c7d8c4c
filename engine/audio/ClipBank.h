#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Clips synthesised ahead of use on a worker thread, so a first play does not stall a frame. The
// worker starts with the first clip added and makes every clip once, music first; music asked for
// moves to the front. Each clip is made exactly once, by the worker or by the caller of Take, and
// handed over once: a later Poll or Take of it gives an empty clip. Destruction lets the clip being
// made finish and makes no further one.
class ClipBank {
 public:
  ClipBank() = default;
  ~ClipBank();
  ClipBank(const ClipBank&) = delete;
  ClipBank& operator=(const ClipBank&) = delete;

  // Queues the clip and returns its index in the bank (counting up from 0). Music goes ahead of
  // every effect still waiting. `made`, when given, is called once the clip is made, on the thread
  // that made it.
  int Add(AudioBackend::ClipMaker make, AudioBackend::ClipKind kind, std::function<void()> made = {});
  // The clip when it is made, else nothing; a clip still waiting goes to the front of its queue.
  std::optional<AudioClip> Poll(int index);
  // The clip, made here at once if the worker has not begun it, or waited for if it has. For short
  // clips, whose wait is short.
  AudioClip Take(int index);

 private:
  enum class State { Waiting, Making, Made };
  struct Entry {
    AudioBackend::ClipMaker make;
    AudioBackend::ClipKind kind;
    std::function<void()> made;
    State state = State::Waiting;
    AudioClip clip;
  };

  // The worker: makes the queue's clips in order until it is empty or the bank closes.
  void Work();
  // Makes the entry outside the lock (which is held on entry and on return) and marks it made.
  void Make(Entry& entry, std::unique_lock<std::mutex>& hold);
  // The queue a waiting clip is in.
  std::deque<int>& QueueOf(const Entry& entry);

  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::unique_ptr<Entry>> entries;  // by index; an entry never moves
  std::deque<int> music;                        // waiting music, the next first; made before effects
  std::deque<int> effects;                      // waiting effects, the next first
  bool closing = false;
  std::thread worker;
};

}  // namespace engine
