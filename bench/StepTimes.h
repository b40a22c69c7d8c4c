#pragma once
#include <chrono>
#include <cstdint>

// Two simulations stepped in turn, each step timed, so that their ratio comes from the same stretch
// of machine time. `between` runs untimed after each pair of steps.
struct StepTimes {
  double a = 0, b = 0;  // seconds
  int64_t steps = 0;

  template <class A, class B, class Between>
  void Run(A& first, B& second, int count, Between&& between) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < count; ++i) {
      auto t0 = Clock::now();
      first.Step();
      auto t1 = Clock::now();
      second.Step();
      auto t2 = Clock::now();
      between();
      a += std::chrono::duration<double>(t1 - t0).count();
      b += std::chrono::duration<double>(t2 - t1).count();
    }
    steps += count;
  }
  double MicrosA() const { return a / static_cast<double>(steps) * 1e6; }
  double MicrosB() const { return b / static_cast<double>(steps) * 1e6; }
  double Ratio() const { return a / b; }
};
