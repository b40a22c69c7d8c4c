#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for between its steps. The scheduler turns each request into a deadline on the
// clock it names when the routine suspends.
struct WaitForSeconds {
  double seconds;  // game time: stretched by fast-forward, frozen by the pause
};
struct WaitForSecondsRealtime {
  double seconds;  // real time: runs on during a pause or a fast-forward
};
struct WaitForNextFrame {};
struct WaitForFixedUpdate {};  // after the next physics step
struct WaitUntil {
  std::function<bool()> condition;  // checked once a frame
};

// A multi-frame routine: a C++20 coroutine started on a component with StartCoroutine, that
// `co_await`s the waits above, or another Routine (which then runs to its end first).
class Routine {
 public:
  enum class WaitKind { None, NextFrame, GameTime, RealTime, FixedUpdate, Until, Child };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitSeconds = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(WaitForSeconds w) { return Wait(WaitKind::GameTime, w.seconds); }
    std::suspend_always await_transform(WaitForSecondsRealtime w) { return Wait(WaitKind::RealTime, w.seconds); }
    std::suspend_always await_transform(WaitForNextFrame) { return Wait(WaitKind::NextFrame, 0); }
    std::suspend_always await_transform(WaitForFixedUpdate) { return Wait(WaitKind::FixedUpdate, 0); }
    std::suspend_always await_transform(WaitUntil w) {
      condition = std::move(w.condition);
      return Wait(WaitKind::Until, 0);
    }
    std::suspend_always await_transform(Routine routine) {
      child = routine.Release();
      return Wait(WaitKind::Child, 0);
    }

   private:
    std::suspend_always Wait(WaitKind kind, double seconds) {
      waitKind = kind;
      waitSeconds = seconds;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler, which destroys it when it ends or is stopped.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
