#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;

// Delayed calls by name and multi-frame routines, each belonging to an owner (a component), so that
// they can be cancelled by name and stopped with their owner.
class Scheduler {
 public:
  using RoutineId = uint64_t;

  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `fn` after `seconds` of game time, then every `repeatSeconds` if that is positive.
  void Invoke(const void* owner, std::string name, double seconds, std::function<void()> fn, double repeatSeconds = -1);
  void CancelInvoke(const void* owner, std::string_view name);
  void CancelAllInvokes(const void* owner);
  bool IsInvoking(const void* owner, std::string_view name) const;

  // Starts a routine: it runs at once up to its first wait. Returns 0 if it ended right away.
  RoutineId Start(const void* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  // Runs the delayed calls that are due and resumes the routines whose waits are over (once a frame,
  // after Update).
  void RunFrame();
  // Resumes the routines waiting for a physics step (after each step).
  void RunFixedStep();

 private:
  struct Call {
    const void* owner;
    std::string name;
    double due;
    double repeat;
    std::function<void()> fn;
    uint64_t order;
    bool cancelled = false;
  };
  struct Entry {
    RoutineId id;
    const void* owner;
    Routine::Handle handle;
    double deadline = 0;
    int64_t frame = 0;        // frame of the suspension (next-frame waits resume on a later one)
    RoutineId waitingOn = 0;  // a child routine that must end first
    bool stopped = false;
  };

  void Resume(Entry& entry);
  void Arm(Entry& entry);
  void Compact();
  Entry* FindEntry(RoutineId id);
  const Entry* FindEntry(RoutineId id) const;

  const Clock& clock_;
  std::vector<Call> calls_;
  std::vector<std::unique_ptr<Entry>> routines_;  // stable addresses while routines start others
  uint64_t nextOrder_ = 0;
  RoutineId nextId_ = 1;
  int running_ = 0;  // depth of resumes in progress: entries are only erased outside them
};

}  // namespace engine
