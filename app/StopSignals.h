#pragma once

// SIGINT and SIGTERM sent to a run without a window (a window's run hears them from SDL as a quit):
// the run ends after the frame under way the way it ends by itself, its progress kept and a played
// back replay's scratch folder removed.
class StopSignals {
 public:
  // From now on the two signals are caught rather than ending the process at once.
  static void Catch();
  // The signal caught, or 0 while none came.
  static int Caught();
};
