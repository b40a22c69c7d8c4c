#include "services/ServiceRequests.h"

#include <thread>
#include <utility>

#include "services/GameServiceLink.h"

ServiceRequests::ServiceRequests(std::shared_ptr<GameServiceLink> link, engine::MainThreadQueue::Sender completions)
    : shared(std::make_shared<Shared>()) {
  shared->link = std::move(link);
  shared->completions = std::move(completions);
  // The worker shares what it needs and outlives this object when a request is under way at the end.
  std::thread(Serve, shared).detach();
}

ServiceRequests::~ServiceRequests() {
  std::lock_guard hold(shared->lock);
  shared->stopping = true;
  shared->queue.clear();
  shared->wake.notify_all();
}

void ServiceRequests::Run(Work work, Completion done) {
  std::lock_guard hold(shared->lock);
  shared->queue.emplace_back(std::move(work), std::move(done));
  shared->wake.notify_all();
}

size_t ServiceRequests::Waiting() const {
  std::lock_guard hold(shared->lock);
  return shared->queue.size() + shared->underWay;
}

void ServiceRequests::Serve(std::shared_ptr<Shared> shared) {
  std::unique_lock hold(shared->lock);
  while (true) {
    shared->wake.wait(hold, [&] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    auto [work, done] = std::move(shared->queue.front());
    shared->queue.pop_front();
    ++shared->underWay;
    hold.unlock();
    GameService::Reply reply = work(*shared->link);
    hold.lock();
    --shared->underWay;
    // Once the requests are given up the main-thread queue may be gone too: nothing is posted then.
    if (shared->stopping) return;
    if (done) shared->completions.Post([done = std::move(done), reply = std::move(reply)] { done(reply); });
  }
}
