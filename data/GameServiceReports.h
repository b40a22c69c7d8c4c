#pragma once
#include <string>

#include "core/ServiceTypes.h"

// The game-services front end as the game data sees it: where the stage progress reports a
// leaderboard's new score and an achievement reached, who is signed in, the purpose of the cloud
// read under way, and the cloud save. The front end stands here while it lives; without one, the
// reports go nowhere and nothing is saved.
class GameServiceReports {
 public:
  static GameServiceReports* instance;

  virtual ~GameServiceReports() = default;
  // Reports `Score` to leaderboard `lId`.
  virtual void setScoreLeaderBoard(int lId, int Score) = 0;
  // Unlocks achievement `idx`.
  virtual void setAchievements(int idx) = 0;
  // The signed-in player's id and name ("" when nobody is signed in).
  virtual std::string UserId() const = 0;
  virtual std::string UserName() const = 0;
  // What the cloud read under way is for; a full merge sets it back to none.
  virtual GpgsLoginType ReadPurpose() const = 0;
  virtual void SetReadPurpose(GpgsLoginType purpose) = 0;
  // Writes the cloud document (built by the game data) to the player's slot.
  virtual void SaveToCloud() = 0;
  // A sign-in, or the first cloud read after it, is under way: start-up waits for it a while.
  virtual bool StartUpReadUnderWay() const = 0;
};
