#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/MainThreadQueue.h"
#include "services/GameService.h"

class GameServiceLink;

// The game's requests to its game service, run one after another on a worker thread; each one's
// completion comes back on the main thread through the main-thread queue. A slow or dead service
// therefore holds up the requests behind it, never a frame.
class ServiceRequests {
 public:
  using Work = std::function<GameService::Reply(GameServiceLink&)>;
  using Completion = std::function<void(const GameService::Reply&)>;

  ServiceRequests(std::shared_ptr<GameServiceLink> link, engine::MainThreadQueue::Sender completions);
  // Takes no more work; a request under way ends on its own and its completion is dropped with its owner.
  ~ServiceRequests();
  ServiceRequests(const ServiceRequests&) = delete;
  ServiceRequests& operator=(const ServiceRequests&) = delete;

  // Queues `work` for the worker; `done` runs on the main thread with its reply.
  void Run(Work work, Completion done);
  // Requests queued or under way.
  size_t Waiting() const;

 private:
  struct Shared {
    std::shared_ptr<GameServiceLink> link;
    engine::MainThreadQueue::Sender completions;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::pair<Work, Completion>> queue;
    size_t underWay = 0;
    bool stopping = false;
  };
  static void Serve(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared;
};
