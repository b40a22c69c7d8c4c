#pragma once

// Where the stage progress reports to the game-services account: a leaderboard's new score and an
// achievement reached. The game-services front end stands here while it lives; without one, the
// reports go nowhere.
class GameServiceReports {
 public:
  static GameServiceReports* instance;

  virtual ~GameServiceReports() = default;
  // Reports `Score` to leaderboard `lId`.
  virtual void setScoreLeaderBoard(int lId, int Score) = 0;
  // Unlocks achievement `idx`.
  virtual void setAchievements(int idx) = 0;
};
