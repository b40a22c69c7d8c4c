/*
 * Holds the daily reward table and looks up one step, clamping slots outside 0 to 5, so slot 7
 * gives 150 coins.
 */
#include "data/DailyRewardCycle.h"

#include <algorithm>

const std::array<DailyRewardCycle::Step, DailyRewardCycle::kSlots> DailyRewardCycle::kSteps{{
    {0, InstanceItem::AllBlockDamage},
    {50, std::nullopt},
    {0, InstanceItem::Undo},
    {100, std::nullopt},
    {0, InstanceItem::DoubleBall},
    {150, std::nullopt},
}};

const DailyRewardCycle::Step& DailyRewardCycle::At(int slot) {
  return kSteps[static_cast<size_t>(std::clamp(slot, 0, kSlots - 1))];
}
