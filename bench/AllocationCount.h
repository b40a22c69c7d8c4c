#pragma once

// Counts the allocations the program makes between Start and Stop (the benchmark program replaces
// the global operator new to do so; it counts on any thread).
class AllocationCount {
 public:
  static void Start();
  // The allocations since Start.
  static long Stop();
};
