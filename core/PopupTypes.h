#pragma once

// The popup framework's kinds of popup and the purposes of the common popup.

// The purpose of the common yes/no popup.
enum class CommonState : int {
  none = -1,
  coinLack = 1,
  buyBall = 2,
  GetCoinAds = 3,
  GetGift = 4,
  GetDailyReward = 6,
  PreBall = 7,
  InternetConnect = 10,
  GameCenterLogin = 11,
  buyMonster = 13
};

// A popup's kind; some kinds share the scene's dimmed background (PopupBase::isBackBgEmpty).
enum class PopupType : int {
  none = 0,
  option = 1,
  exit = 2,
  common = 3,
  loading = 4,
  tuto = 5,
  dailyReward = 6,
  dailyNotice = 7,
  lobbyTip = 8,
  ballSkillInfo = 9,
  emptyRewardAd = 10,
  stageScroll = 11,
  lobbyMenu = 12,
  moreGame = 13,
  getDailyReward = 14,
  housing = 15,
  housingReward = 16,
  stageReward = 17,
  stageSetting = 18,
  housingInfo = 19,
  ShootingEdit = 20,
  gacha = 21
};
