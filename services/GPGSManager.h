#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ServiceTypes.h"
#include "data/GameServiceReports.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Component.h"
#include "services/GameService.h"

class GameServiceLink;
class ServiceRequests;

// The game's front end to its game service: signs the player in, reports to the four leaderboards and
// the four achievements, signs out, and moves the cloud document to and from the slot "{id}_DATA".
// Every request runs off the main thread and its completion comes back through the main-thread
// queue, so a slow or dead service never holds up a frame. Without a link (a test's world) the
// reports are only kept and logged.
class GPGSManager : public engine::Component, public GameServiceReports {
 public:
  static GPGSManager* instance;

  // Where the service is (set before the object wakes); none: no service at all.
  std::shared_ptr<GameServiceLink> link;
  // The account to sign in with; an empty name signs in the device's own player of an in-process service.
  std::string accountName;
  std::string accountPassword;  // kept in memory only
  // The lobby's sign-in buttons and views follow a sign-in or sign-out (set by the scene content).
  std::function<void()> onSignInChanged;

  GpgsLoginType mType = GpgsLoginType::none;
  std::string saveData;
  bool onSaving = false;
  bool onLoading = false;

  GPGSManager();
  ~GPGSManager() override;

  // Becomes the instance (and where the stage progress reports) unless one is there already.
  void Awake() override;
  // Connects to the service (with a network) and signs in by the player's stored choice.
  void Start() override;
  // Counts the real time played.
  void Update() override;
  void OnDestroy() override;

  bool bLogin() const { return !token.empty(); }
  // Signs in (not in the development environment); the first sign-in of a new account name signs up.
  void LoginGPGS();
  void LogoutGoogle();
  // Reports `Score` to leaderboard `lId`; the result is ignored.
  void setScoreLeaderBoard(int lId, int Score) override;
  // Unlocks achievement `idx` unless its local flag says it was reported already; the flag is set
  // when the report completes, whatever its result.
  void setAchievements(int idx) override;
  void SaveToCloud() override;
  void LoadFromCloud();

  std::string UserId() const override { return playerId; }
  std::string UserName() const override { return playerName; }
  GpgsLoginType ReadPurpose() const override { return mType; }
  void SetReadPurpose(GpgsLoginType purpose) override { mType = purpose; }
  bool StartUpReadUnderWay() const override { return signingIn || (onLoading && mType == GpgsLoginType::first); }

  // What has been reported so far, in order: (leaderboard, score) and achievement indexes.
  const std::vector<std::pair<int, int>>& LeaderboardReports() const { return leaderboardReports; }
  const std::vector<int>& AchievementReports() const { return achievementReports; }
  // Requests sent and not yet answered.
  size_t RequestsWaiting() const;

 private:
  void Request(const std::string& method, const std::string& path, const std::string& body,
               std::function<void(const GameService::Reply&)> done);
  void SignedIn(const GameService::Reply& reply);
  void Loaded(const GameService::Reply& reply);
  void Saved(const GameService::Reply& reply);
  std::string SlotPath() const;

  std::unique_ptr<ServiceRequests> requests;
  engine::MainThreadQueue::Owner completions;
  std::string token;
  std::string playerId;
  std::string playerName;
  bool signingIn = false;
  // The slot version this device last wrote or restored; 0: none, so a save crossing another
  // device's keeps the one that played longer.
  int64_t slotVersion = 0;
  double playedCarry = 0;
  std::set<int> achievementsUnderWay;
  std::vector<std::pair<int, int>> leaderboardReports;
  std::vector<int> achievementReports;
};
