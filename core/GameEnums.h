#pragma once

#include "core/BlockTypes.h"

// The game's shared enumerations, one header for all of them: they are plain value lists used across
// the field, the HUD, the lobby and the stored data, and their numbers are part of the saved state.

enum class GameMode : int { STAGE = 0, STAGEBOSS = 1, BALL100 = 2, CLASSIC = 3, SHOOTING = 4 };

enum class SceneType : int { Preload = 0, Lobby = 1, Ingame = 2 };

enum class StageBossType : int { normal = 0, twin = 1, speed = 2 };

// The three boosters kept in stock (indexes of the stored booster list), then the in-game extras.
enum class InstanceItem : int {
  DoubleBall = 0,
  AllBlockDamage = 1,
  Undo = 2,
  AdBall = 3,
  PlusBall = 4,
  AttackUp = 5,
  FireUp = 6,
  ProjUp = 7
};

// State of one character ball in the collection.
enum class ShopState : int { Buy = 0, UnUse = 1, Use = 2, PreUse = 3 };

enum class StageStarState : int { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class HousingState : int { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class IngameRewardState : int { None = 0, Achieve = 1, Rewarded = 2 };

enum class AnalyticsType : int { new_user = 0, daily_bonus = 1, menu = 2, use_item = 3, use_ruby = 4, game_result = 5 };

enum class GpgsLoginType : int { none = -1, first = 0, login = 1, save = 2 };

enum class Language : int { English = 0, Korean = 1, Japanese = 2 };

enum class LobbyState : int { Shop = 0, Character = 1, Lobby = 2, Housing = 3, Mode = 4 };

// The in-game UI state: panel states are pushed on the in-game controller's stack; the others tag
// buttons, labels and sprites.
enum class UIState : int {
  None = 0,
  Back = 1,
  Coin = 2,
  Exit = 3,
  ResultSuc = 4,
  Pause = 5,
  InGame = 6,
  BestScore = 7,
  Plane = 8,
  Tutorial = 9,
  DownBall = 10,
  ResultFailed = 11,
  ReStartGame = 12,
  SoundMute = 13,
  Tutorial2 = 14,
  EffectSoundMute = 15,
  ShootingTuto = 16,
  ShootingEdit = 17
};

// The kind of the item in a field slot.
enum class ItemInfo : int {
  None = -1,
  Ball = 0,
  Width = 1,
  Height = 2,
  Cross = 3,
  Xcross = 4,
  PingPong = 5,
  Coin = 6,
  Balls = 7,
  Hole_In = 8,
  Hole_Out = 9,
  Money = 10
};

enum class BlockColorType : int { none = -1, purple = 0, blue = 1, green = 2, yellow = 3, orange = 4, pink = 5 };
enum class BlockColorSize : int { small = 0, medium = 1, large = 2 };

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
  ShootingEdit = 20
};
