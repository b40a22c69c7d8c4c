#pragma once
#include <utility>
#include <vector>

#include "data/GameServiceReports.h"
#include "engine/scene/Component.h"

// The game's front end to the game-services account: leaderboard scores and achievements by index.
// This build keeps the reports in memory and logs them; the account client plugs in behind these
// calls.
class GPGSManager : public engine::Component, public GameServiceReports {
 public:
  static GPGSManager* instance;

  // Becomes the instance (and where the stage progress reports) unless one is there already.
  void Awake() override;
  void OnDestroy() override;

  // Reports `Score` to leaderboard `lId`.
  void setScoreLeaderBoard(int lId, int Score) override;
  // Unlocks achievement `idx` unless its local flag says it was reported already; the flag is set
  // when the report completes.
  void setAchievements(int idx) override;

  // What has been reported so far, in order: (leaderboard, score) and achievement indexes.
  const std::vector<std::pair<int, int>>& LeaderboardReports() const { return leaderboardReports; }
  const std::vector<int>& AchievementReports() const { return achievementReports; }

 private:
  std::vector<std::pair<int, int>> leaderboardReports;
  std::vector<int> achievementReports;
};
