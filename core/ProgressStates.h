#pragma once

// The states of what the player collects and earns: character balls, chapters, housing sets and
// in-game reward levels. Their numbers are stored.

// State of one character ball in the collection.
enum class ShopState : int { Buy = 0, UnUse = 1, Use = 2, PreUse = 3 };

enum class StageStarState : int { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class HousingState : int { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class IngameRewardState : int { None = 0, Achieve = 1, Rewarded = 2 };
