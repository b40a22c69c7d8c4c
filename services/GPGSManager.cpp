#include "services/GPGSManager.h"

#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"

GPGSManager* GPGSManager::instance = nullptr;

void GPGSManager::Awake() {
  BindInstance(instance, /*onlyIfEmpty=*/true);
  if (instance == this) GameServiceReports::instance = this;
}

void GPGSManager::OnDestroy() {
  if (GameServiceReports::instance == this) GameServiceReports::instance = nullptr;
}

void GPGSManager::setScoreLeaderBoard(int lId, int Score) {
  leaderboardReports.emplace_back(lId, Score);
  engine::Log::Debug("GPGS leaderboard " + std::to_string(lId) + " score " + std::to_string(Score));
}

void GPGSManager::setAchievements(int idx) {
  if (DataManager::instance && DataManager::instance->GetAchievement(idx)) return;
  achievementReports.push_back(idx);
  engine::Log::Debug("GPGS achievement " + std::to_string(idx));
  // The in-memory report completes at once.
  if (DataManager::instance) DataManager::instance->SetAchievement(idx);
}
