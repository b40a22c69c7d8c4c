#pragma once
#include <array>
#include <optional>

#include "core/InstanceItem.h"

// The daily reward's six-step cycle of coins and boosters, one step a claim: a booster, 50 coins, a
// booster, 100 coins, a booster, 150 coins, then round again.
class DailyRewardCycle {
 public:
  static constexpr int kSlots = 6;

  struct Step {
    int coins = 0;                        // paid coins, 0 for a booster step
    std::optional<InstanceItem> booster;  // one of these, when it is a booster step
  };

  // The step of `slot` (0–5).
  static const Step& At(int slot);
  // The slot after `slot`: the next one, and 0 after the last.
  static int Next(int slot) { return slot < kSlots - 1 ? slot + 1 : 0; }

 private:
  static const std::array<Step, kSlots> kSteps;
};
