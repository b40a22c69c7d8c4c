#pragma once
#include <limits>
#include <string>
#include <vector>

#include "data/StoredKey.h"
#include "engine/core/Vec2.h"

// Every key the game state keeps in the store, declared once: its type, the value of an absent key
// (the store's own 0, false or "" unless given), and the range a read accepts. The accessors of
// DataManager and its helpers read and write through these.
struct StoreKeys {
  static constexpr int anyInt = std::numeric_limits<int>::max();
  // The game's bounds that stored values must keep to.
  static constexpr int stages = 1000;
  static constexpr int upgradeLevels = 100;
  static constexpr int characterSlots = 24;
  static constexpr int rewardLevels = 20;
  static constexpr int dailyRewardSlots = 6;
  static constexpr int fieldRows = 24;  // rows of the tallest board
  static constexpr int blockKinds = 45;
  static constexpr int itemKinds = 11;
  // The lobby gift's threshold (100 + 50 per level) stays an int.
  static constexpr int lobbyRewardLevels = (anyInt - 100) / 50;

  // Start-up.
  static inline const StoredKey<bool> firstLogin{"firstLogin"};
  static inline const StoredKey<std::string> FirstLoginTime{"FirstLoginTime"};

  // Coins and upgrades. The levels read 1 before the first start-up grants them, as after it.
  static inline const StoredKey<int> Money{"Money"};
  static inline const StoredKey<int> StartBalls{"StartBalls", 1, 1, upgradeLevels};
  static inline const StoredKey<int> FirePowers{"FirePowers", 1, 1, upgradeLevels};
  static inline const StoredKey<int> PlaneSprite{"PlaneSprite", 0, 0, upgradeLevels};

  // The game being played.
  static inline const StoredKey<int> GameMode{"GameMode", 0, 0, 4};
  // 0 stands for "the first stage" to the readers (and for "the last" to the test mode).
  static inline const StoredKey<int> CurGameStage{"CurGameStage", 1, 0, stages, true};
  static inline const StoredKey<int> CScore{"CScore", 0, 0};

  // Best scores and the score sums of the leaderboards.
  static inline const StoredKey<int> Score{"Score", 0, 0};
  static inline const StoredKey<int> Ball100Score{"Ball100Score", 0, 0};
  static inline const StoredKey<int> ClassicScore{"ClassicScore", 0, 0};
  static inline const StoredKey<int> ShootingScore{"ShootingScore", 0, 0};
  static inline const StoredKey<int> Sam100BallScore{"Sam100BallScore", 0, 0};
  static inline const StoredKey<int> SumShootingScore{"SumShootingScore", 0, 0};
  static inline const StoredKey<int> TotalStarCount{"TotalStarCount", 0, 0};

  // Stage progress lists: stars 0..3, 0 locked / 1 open / 2 cleared, chapter and housing states.
  static inline const StoredKey<std::vector<int>> StageStar{"StageStar", {}, 0, 3};
  static inline const StoredKey<std::vector<int>> StageScore{"StageScore", {}, 0};
  static inline const StoredKey<std::vector<int>> StageClear{"StageClear", {}, 0, 2};
  static inline const StoredKey<std::vector<int>> stageChapterState{"stageChapterState", {}, -1, 2};
  static inline const StoredKey<std::vector<int>> HousingStateList{"HousingStateList", {}, -1, 11};

  // The character-ball collection.
  static inline const StoredKey<std::vector<int>> charBallList{"charBallList", {}, 0, 3};
  static inline const StoredKey<std::vector<int>> charBallPreViewList{"charBallPreViewList", {}, 0, 1};
  static inline const StoredKey<int> BallSprite{"BallSprite", 0, 0, characterSlots - 1};
  static inline const StoredKey<int> PreBallSprite{"PreBallSprite", 0, 0, characterSlots - 1};
  static inline const StoredKey<int> SelectMoster{"SelectMoster", 0, 0, characterSlots - 1};
  static inline const StoredKey<int> PreSelectMoster{"PreSelectMoster", 0, 0, characterSlots - 1};
  static inline const StoredKey<std::vector<int>> InstanceItemList{"InstanceItemList"};

  // Rewards and their timers.
  static inline const StoredKey<int> IngameRewardLevel{"IngameRewardLevel", 1, 1, rewardLevels, true};
  static inline const StoredKey<int> IngameRewardScore{"IngameRewardScore", 0, 0};
  static inline const StoredKey<int> IngameRewardState{"IngameRewardState", 0, 0, 2};  // + reward id
  static inline const StoredKey<int> LobbyRewardLevel{"LobbyRewardLevel", 1, 1, lobbyRewardLevels, true};
  static inline const StoredKey<std::string> LobbyRewardTime{"LobbyRewardTime"};
  static inline const StoredKey<std::string> LobbyGetCoinAds{"LobbyGetCoinAds"};
  static inline const StoredKey<std::string> DailyRewardTime{"DailyRewardTime"};
  static inline const StoredKey<int> DailyRewardCount{"DailyRewardCount", 0, 0, dailyRewardSlots - 1};
  static inline const StoredKey<bool> DailyRewardAD{"DailyRewardAD"};
  static inline const StoredKey<std::string> continueDateAD{"continueDateAD"};
  // The purpose of the video being shown (-1: none), and whether it was watched to the end and its
  // reward is still to be paid; together they make a reward pay once across a crash.
  static inline const StoredKey<int> myAdsType_{"myAdsType_", -1, -1, 10};
  static inline const StoredKey<bool> myAdsEarned_{"myAdsEarned_"};

  // Switches, tutorials and achievements.
  static inline const StoredKey<bool> AutoSave{"AutoSave"};
  static inline const StoredKey<bool> LobbyTutorial{"LobbyTutorial"};
  static inline const StoredKey<int> LobbyTutoStep{"LobbyTutoStep", 0, 0, 99};
  static inline const StoredKey<bool> LobbyTipView{"LobbyTipView"};
  static inline const StoredKey<bool> ShootingTuto{"ShootingTuto"};
  // The language the player chose (a Language), or -1 to follow the system's.
  static inline const StoredKey<int> ChosenLanguage{"ChosenLanguage", -1, -1, 2};
  static inline const StoredKey<int> StartTutorial{"StartTutorial", 0, 0, stages};
  static inline const StoredKey<bool> Achievement{"Achievement_"};  // + achievement index

  // The saved rows of an interrupted endless game (row keys: the name + the row index).
  static inline const StoredKey<bool> SaveFile{"SaveFile"};
  static inline const StoredKey<std::vector<int>> blocks{"blocks", {}, 0};
  static inline const StoredKey<std::vector<int>> Specials{"Specials", {}, 0, blockKinds - 1};
  static inline const StoredKey<std::vector<int>> Items{"Items", {}, -1, itemKinds - 1};
  static inline const StoredKey<engine::Vec2> BlockPos{"BlockPos"};
  static inline const StoredKey<int> PosCnt{"PosCnt", 0, 0, fieldRows - 1};
  static inline const StoredKey<bool> PosBool{"PosBool"};
  static inline const StoredKey<bool> SetOneMore{"SetOneMore"};
  static inline const StoredKey<int> OneMoreCnt{"OneMoreCnt", 0, 0};
  static inline const StoredKey<int> SaveBrickCnt{"SaveBrickCnt", 0, 0};

  // Keys of earlier versions that are only ever deleted.
  static constexpr const char* shopMonsterPreViewList = "shopMonsterPreViewList";
  static constexpr const char* ballPreViewList = "ballPreViewList";
  static constexpr const char* ShopBallPreViewList = "ShopBallPreViewList";
};
