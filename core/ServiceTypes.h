#pragma once

// What the platform services are asked for: analytics events, cloud reads, rewarded advertisements,
// and the language of the texts.

enum class AnalyticsType : int { new_user = 0, daily_bonus = 1, menu = 2, use_item = 3, use_ruby = 4, game_result = 5 };

enum class GpgsLoginType : int { none = -1, first = 0, login = 1, save = 2 };

// The purpose of a rewarded advertisement.
enum class adsType : int {
  none = -1,
  getCoin = 0,
  oneMore = 1,
  rewardCoin = 2,
  rewardItem = 3,
  plusBall = 4,
  continueAD = 5,
  dailyReward = 6,
  preMonster = 7,
  preBall = 9,
  preCharBall = 10
};

enum class Language : int { English = 0, Korean = 1, Japanese = 2 };
