/*
 * Delayed calls and coroutines follow one pattern here: cancelling or stopping only sets a flag,
 * and RunFrame sweeps the flagged entries out at its end, so callbacks can change both lists while
 * they are being walked. A routine enters through Start and runs in Resume up to its next
 * co_await, which leaves the request in its promise. Arm then turns that request into a deadline,
 * a frame number or a child entry, and RunFrame or RunFixedStep calls Resume again once it is met.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

Scheduler::~Scheduler() {
  for (auto& e : routines_) {
    // An Entry holds a plain coroutine handle, which frees nothing when it is dropped, so the
    // frames of unfinished routines have to be destroyed by hand.
    if (e->handle) e->handle.destroy();
  }
}

void Scheduler::Invoke(const void* owner, std::string name, double seconds, std::function<void()> fn,
                       double repeatSeconds) {
  // A negative delay counts as zero: at time 10, a delay of -1 gives a due time of 10, and the
  // call runs in the next RunFrame.
  calls_.push_back(
      Call{owner, std::move(name), clock_.Time() + std::max(0.0, seconds), repeatSeconds, std::move(fn), nextOrder_++});
}

void Scheduler::CancelInvoke(const void* owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

void Scheduler::CancelAllInvokes(const void* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

Scheduler::RoutineId Scheduler::Start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // 0 can stand for "no routine" because nextId_ starts at 1.
  if (!handle) return 0;
  // The entry is listed before its first step, so that the routine can already be found and
  // stopped while that step runs.
  routines_.push_back(std::make_unique<Entry>(Entry{nextId_++, owner, handle}));
  Entry& entry = *routines_.back();
  RoutineId id = entry.id;
  Resume(entry);
  return IsRunning(id) ? id : 0;
}

Scheduler::Entry* Scheduler::FindEntry(RoutineId id) {
  for (auto& e : routines_) {
    if (e->id == id && !e->stopped) return e.get();
  }
  return nullptr;
}

const Scheduler::Entry* Scheduler::FindEntry(RoutineId id) const {
  for (auto& e : routines_) {
    if (e->id == id && !e->stopped) return e.get();
  }
  return nullptr;
}

void Scheduler::Stop(RoutineId id) {
  if (Entry* e = FindEntry(id)) {
    // The coroutine may be the one running right now, so it is only flagged; Compact destroys it
    // later. A child it waits on is stopped with it, and so on down the chain.
    e->stopped = true;
    if (e->waitingOn) Stop(e->waitingOn);
  }
}

void Scheduler::StopAll(const void* owner) {
  for (auto& e : routines_) {
    // Children need no separate walk, since Arm gives them their parent's owner.
    if (e->owner == owner) e->stopped = true;
  }
}

bool Scheduler::IsRunning(RoutineId id) const { return FindEntry(id) != nullptr; }

size_t Scheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->stopped; }));
}

// Reads what the routine now waits for and turns it into a deadline on the right clock.
void Scheduler::Arm(Entry& entry) {
  auto& p = entry.handle.promise();
  entry.frame = clock_.FrameCount();
  switch (p.waitKind) {
    case Routine::WaitKind::GameTime:
      entry.deadline = clock_.Time() + p.waitSeconds;
      break;
    case Routine::WaitKind::RealTime:
      entry.deadline = clock_.RealTime() + p.waitSeconds;
      break;
    case Routine::WaitKind::Child: {
      Routine::Handle child = std::exchange(p.child, {});
      // This may reallocate routines_, but `entry` stays valid because the vector holds pointers
      // to the entries. The child runs its first step at once; even if it ends there, the parent
      // goes on only when a later RunFrame check finds it gone.
      routines_.push_back(std::make_unique<Entry>(Entry{nextId_++, entry.owner, child}));
      Entry& childEntry = *routines_.back();
      entry.waitingOn = childEntry.id;
      Resume(childEntry);
      break;
    }
    default:
      break;
  }
}

void Scheduler::Resume(Entry& entry) {
  ++running_;
  entry.handle.promise().waitKind = Routine::WaitKind::None;
  entry.waitingOn = 0;
  try {
    entry.handle.resume();
  } catch (...) {
    --running_;
    // The promise rethrows what the routine body threw, and such a coroutine cannot be resumed
    // again, so it is flagged for Compact before the exception travels on.
    entry.stopped = true;
    throw;
  }
  --running_;
  if (entry.handle.done()) {
    entry.stopped = true;
  } else if (!entry.stopped) {  // a routine may stop itself (or its owner) while it runs
    Arm(entry);
  }
}

void Scheduler::RunFrame() {
  // Delayed calls: only those present now; calls added by a call wait for a later frame.
  size_t count = calls_.size();
  double now = clock_.Time();
  std::vector<size_t> due;
  for (size_t i = 0; i < count; ++i) {
    // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // slightly less than 1, and a call due at 1 would otherwise slip by a frame.
    if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
  });
  std::vector<uint64_t> orders;
  for (size_t i : due) orders.push_back(calls_[i].order);
  // Each call is looked up again by its order number, because an earlier call may have cancelled
  // it or made calls_ grow.
  for (uint64_t order : orders) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled) continue;
    // The function is copied out since it may call Invoke, which can reallocate calls_ and
    // invalidate `it`.
    std::function<void()> fn = it->fn;
    if (it->repeat > 0) {
      // Advancing from the old due time keeps the rhythm free of drift. A late call runs once per
      // frame: due at 1.0 with a repeat of 0.5, it runs at 2.2 and is then due at 1.5, so it runs
      // again next frame.
      it->due += it->repeat;
    } else {
      // Marked before fn runs, so IsInvoking no longer counts this call and fn can schedule the
      // same name anew.
      it->cancelled = true;
    }
    fn();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());

  // Routines: resume each whose wait is over; those started during this pass wait for a later one.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = routines_[i].get();
    if (e->stopped) continue;
    bool ready = false;
    switch (e->handle.promise().waitKind) {
      case Routine::WaitKind::NextFrame:
        // A routine that suspended in frame 7 is passed over by the rest of frame 7 and resumes in
        // frame 8.
        ready = clock_.FrameCount() > e->frame;
        break;
      case Routine::WaitKind::GameTime:
        ready = clock_.Time() + 1e-9 >= e->deadline;
        break;
      case Routine::WaitKind::RealTime:
        ready = clock_.RealTime() + 1e-9 >= e->deadline;
        break;
      case Routine::WaitKind::Until:
        ready = e->handle.promise().condition();
        break;
      case Routine::WaitKind::Child:
        ready = !IsRunning(e->waitingOn);
        break;
      default:
        break;
    }
    if (ready) Resume(*routines_[i]);
  }
  Compact();
}

void Scheduler::RunFixedStep() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = routines_[i].get();
    if (!e->stopped && e->handle.promise().waitKind == Routine::WaitKind::FixedUpdate) Resume(*e);
  }
}

void Scheduler::Compact() {
  // Destroying a coroutine that is still executing is undefined behaviour, so nothing is swept
  // while a Resume is on the stack.
  if (running_ > 0) return;
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    e->handle.destroy();
    return true;
  });
  routines_.erase(it, routines_.end());
}

}  // namespace engine
