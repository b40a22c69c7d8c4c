#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Where work finished off the main thread (a clip made, a file written, a request answered) hands its
// result back: a worker posts a completion, and the main thread runs it at its next drain, once a
// frame in the world's update, in the order posted. A completion belongs to an owner; once the owner
// is destroyed its completions are cancelled (dropped unrun at the drain), so a completion never
// reaches an object that is gone.
class MainThreadQueue {
 public:
  // Held by the object whose work runs off the main thread; made and destroyed on the main thread.
  class Owner {
   public:
    Owner() : alive_(std::make_shared<char>()) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

   private:
    friend class MainThreadQueue;
    std::shared_ptr<char> alive_;
  };

  // What a worker keeps to post its owner's completions; copyable, and safe to use from any thread
  // for as long as the queue lives.
  class Sender {
   public:
    Sender() = default;
    // Queues `completion` for the main thread's next drain. A sender made by default posts nothing.
    void Post(std::function<void()> completion) const;

   private:
    friend class MainThreadQueue;
    Sender(MainThreadQueue* queue, std::weak_ptr<char> owner) : queue_(queue), owner_(std::move(owner)) {}
    MainThreadQueue* queue_ = nullptr;
    std::weak_ptr<char> owner_;
  };

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // A sender for `owner`'s completions (on the main thread, before the work starts).
  Sender SenderFor(const Owner& owner) { return Sender(this, owner.alive_); }
  // Runs, in the order posted, the completions posted before the call whose owners still live; those
  // posted meanwhile (by a completion or a worker) wait for the next drain. Main thread only. Returns
  // how many ran.
  size_t Drain();
  // Completions posted and not yet drained, cancelled ones included.
  size_t Pending() const;

 private:
  struct Completion {
    std::weak_ptr<char> owner;
    std::function<void()> run;
  };

  mutable std::mutex lock_;
  std::vector<Completion> posted_;
};

}  // namespace engine
