#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cloud document: the player's progress as one JSON object in the saved-game slot, its keys in
// this order. It comes back from the service as outside input, so the reader checks it whole: a
// document with a key missing, a value of the wrong type or a list of the wrong length is refused
// (and then changes nothing); numbers outside what the game keeps are clamped into its bounds.
class GameData {
 public:
  static constexpr size_t kStages = 1000;
  static constexpr size_t kChapters = 50;
  static constexpr size_t kCharBalls = 24;
  static constexpr size_t kHousingSets = 5;
  static constexpr size_t kBoosters = 3;
  static constexpr size_t kAchievements = 5;

  std::string UId;
  std::string UName;
  int coin = 0;
  int ball100Score = 0;
  int ClassicScore = 0;
  int shootingScore = 0;
  int IngameRewardLevel = 1;
  int IngameRewardScore = 0;
  int TotalStarCount = 0;
  int SelectBall = 0;
  int SelectMonster = 0;
  int SelectCharBall = 0;
  int CurGameStage = 1;
  std::string GiftGetTime;
  std::string GetCoinADsState;
  bool isGiftTime = false;
  bool isGetCoinTime = false;
  std::string DailyTime;
  int DailyCount = 0;
  bool isDailyAds = false;
  bool isDailyRewardGet = false;
  bool isDailyAdd = true;
  std::vector<int> ingameItems;
  std::vector<int> stageStars;
  std::vector<int> stageScores;
  std::vector<int> stageLocks;
  std::vector<int> stageChapterList;
  // Any length from 0: the merge handles a short collection itself.
  std::vector<int> charBallList;
  std::vector<int> housingStateList;
  std::vector<bool> Achievements;

  // The JSON text: every key in the order above, integers as numbers, lists as arrays.
  std::string ToJson() const;
  // The document in `text`, or nothing with `problem` saying what is wrong with it.
  static std::optional<GameData> Parse(std::string_view text, std::string& problem);
};
