#pragma once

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
