#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Sender::Post(std::function<void()> completion) const {
  if (!queue_) return;
  std::lock_guard<std::mutex> hold(queue_->lock_);
  queue_->posted_.push_back({owner_, std::move(completion)});
}

size_t MainThreadQueue::Drain() {
  std::vector<Completion> due;
  {
    std::lock_guard<std::mutex> hold(lock_);
    due.swap(posted_);
  }
  size_t ran = 0;
  // Owners are destroyed on this thread only, so one alive here stays alive while its completion runs.
  for (Completion& completion : due) {
    if (completion.owner.expired()) continue;
    completion.run();
    ++ran;
  }
  return ran;
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard<std::mutex> hold(lock_);
  return posted_.size();
}

}  // namespace engine
