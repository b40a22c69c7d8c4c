#pragma once

// The share of first tries the skilled bot should clear at each stage. It falls gently from about
// 0.9 in the first chapter to about 0.45 in the last, and inside every chapter of 20 it saws: each
// chapter starts easier than the last one ended, grows harder stage by stage, and the two stages that
// lead up to each boss and the boss itself (stages ending in 8, 9 and 0) are the peaks.
//
//   target(n) = 0.9 - 0.45 t + 0.06 - 0.12 p - 0.06 [n ends in 9 or 0] - 0.03 [n ends in 8]
//
// with t = (n - 1) / 999 across the stages and p = ((n - 1) mod 20) / 19 inside the chapter, kept
// within 0.25 .. 0.97.
class DifficultyCurve {
 public:
  static double Target(int stage);
};
