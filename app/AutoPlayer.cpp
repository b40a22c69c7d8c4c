#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/SkilledAim.h"
#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameField.h"
#include "scenes/LobbyScene.h"

using engine::PointerEvent;
using engine::Vec2;

namespace {

// A person looks at the field a moment before aiming (real seconds).
constexpr double kThinkSeconds = 0.1;
// Where the finger goes down, in the middle of the field.
constexpr Vec2 kPressPoint{0, 100};
// The aim point is this far from the ball, or less so that it stays on the screen.
constexpr float kAimDistance = 300;
constexpr float kScreenHalfWidth = 350;

}  // namespace

bool AutoPlayer::Done() const {
  if (gamesWanted_ > 0) return static_cast<int>(games.size()) >= gamesWanted_ || stuck;
  return volleys_ended >= turnsWanted_ || stuck || game_over;
}

nlohmann::ordered_json AutoPlayer::Summary() const {
  return {{"turns", turns},
          {"balls", balls},
          {"volleys_ended", volleys_ended},
          {"escaped", escaped},
          {"recalls", recalls},
          {"lobby_visits", lobby_visits},
          {"game_seconds", game_seconds},
          {"longest_volley_seconds", longest_volley_seconds},
          {"stuck", stuck},
          {"game_over", game_over},
          {"games", games}};
}

void AutoPlayer::Start() { StartCoroutine(WatchField()); }

engine::Routine AutoPlayer::WatchField() {
  for (;;) {
    co_await engine::WaitForFixedUpdate{};  // right after the physics step
    const BallManager* manager = BallManager::instance;
    if (!manager) continue;
    for (const BallMove* ball : manager->ballList) {
      Vec2 p = ball->node()->position();
      bool outside = !std::isfinite(p.x) || !std::isfinite(p.y) || !IngameField::Contains(p);
      if (outside && std::find(escapedBalls_.begin(), escapedBalls_.end(), ball) == escapedBalls_.end()) {
        escapedBalls_.push_back(ball);
        ++escaped;
      }
    }
  }
}

void AutoPlayer::FixedUpdate() { game_seconds += world().clock().DeltaTime(); }

bool AutoPlayer::ReadyToAim() const {
  const BallManager* manager = BallManager::instance;
  if (!manager || manager->isPlayGame || !manager->box_->enabled() || manager->ballList.empty()) return false;
  if (LobbyController::instance->uiState != UIState::InGame) return false;
  // Every ball has finished its slide back.
  return std::none_of(manager->ballList.begin(), manager->ballList.end(),
                      [](const BallMove* b) { return b->t_pos->enabled(); });
}

float AutoPlayer::DrawAimAngle() {
  uint64_t z = (aimDraws_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return -85.0f + 170.0f * static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

Vec2 AutoPlayer::ChooseAim() {
  const BallManager& manager = *BallManager::instance;
  Vec2 from = manager.ballList.front()->node()->position();
  float angle =
      skilled && BrickManager::instance
          ? SkilledAim(*BrickManager::instance, static_cast<int>(manager.ballList.size()), manager.ballHit).Choose(from)
          : DrawAimAngle();
  Vec2 dir = Vec2{0, 1}.Rotated(-angle);
  float distance = kAimDistance;
  if (dir.x != 0) {
    float room = (dir.x > 0 ? kScreenHalfWidth - from.x : kScreenHalfWidth + from.x) / std::abs(dir.x);
    distance = std::clamp(room, 20.0f, kAimDistance);
  }
  return from + dir * distance;
}

void AutoPlayer::BeginGame() {
  step_ = Step::WaitReady;
  readySince_ = -1;
  gameStartTurns_ = turns;
  gameStartEscaped_ = escaped;
  gameStage_ = DataManager::instance->CurGameStage();
  escapedBalls_.clear();
}

void AutoPlayer::EndGame(UIState panel) {
  DataManager& data = *DataManager::instance;
  nlohmann::ordered_json game{{"turns", turns - gameStartTurns_}, {"score", data.CurrentScore()}};
  switch (panel) {
    case UIState::ResultSuc:
    case UIState::ResultFailed:
      game["stage"] = gameStage_;
      game["result"] = panel == UIState::ResultSuc ? "cleared" : "failed";
      game["stars"] = data.GetStageStarCount(true);
      game["panel"] = panel == UIState::ResultSuc ? "ResultSuc" : "ResultFailed";
      break;
    default:
      game["best"] = data.GetBestScore(-1);
      game["result"] = data.CurGameMode() == GameMode::BALL100 ? "ended" : "lost";
      game["panel"] = "BestScore";
      break;
  }
  game["escaped"] = escaped - gameStartEscaped_;
  games.push_back(std::move(game));
  LeavePanel();
  betweenGames_ = true;
  leavingGame_ = true;
}

// The back key on a result panel stores the game and goes back to the lobby, whose start button
// plays the next game: after a cleared stage the next stage, after a failed one the same stage again.
void AutoPlayer::LeavePanel() {
  world().input().PushBackKey();
  backPressedAt_ = world().clock().RealTime();
}

void AutoPlayer::Update() {
  if (Done()) return;
  if (betweenGames_) {
    AwaitNextGame();
    return;
  }
  const BallManager* manager = BallManager::instance;
  if (!manager || GameEnded(*manager)) return;
  if (LobbyController::instance->uiState == UIState::Tutorial2) {
    CloseTutorialPage();
    return;
  }
  switch (step_) {
    case Step::WaitReady:
      AwaitReady();
      break;
    case Step::Press:
      DragToAim();
      break;
    case Step::Drag:
      ReleaseAim();
      break;
    case Step::Release:
      CountVolley(*manager);
      break;
    case Step::Flying:
      FollowVolley(*manager);
      break;
    case Step::Recall:
      ReleaseRecall();
      break;
  }
}

// Before a game: the back key on the last game's end panel until its scene goes, through the splash,
// the lobby's start button, and the next game begins once its scene is up.
void AutoPlayer::AwaitNextGame() {
  const bool loading = world().IsLoadingScene();
  if (world().ActiveSceneIndex() == static_cast<int>(SceneType::Ingame)) {
    if (!leavingGame_) {
      if (!loading) {
        betweenGames_ = false;
        BeginGame();
      }
      return;
    }
    // A popup in front of the panel takes the first back key; the next one leaves.
    if (world().clock().RealTime() - backPressedAt_ >= kBackAgainSeconds && !loading) LeavePanel();
    return;
  }
  leavingGame_ = false;
  if (world().ActiveSceneIndex() == static_cast<int>(SceneType::Lobby) && !loading) {
    if (!inLobby_) ++lobby_visits;
    inLobby_ = true;
    PressLobbyStart();
  } else {
    inLobby_ = false;
    lobbySince_ = -1;
  }
}

const engine::Node* AutoPlayer::LobbyTarget() const {
  const engine::Scene* scene = world().ActiveScene();
  GameMode mode = DataManager::instance->CurGameMode();
  if (mode == GameMode::STAGE || mode == GameMode::STAGEBOSS || !LobbyManager::instance) {
    return scene->Find(LobbyScene::kStartButton);
  }
  const LobbyManager& lobby = *LobbyManager::instance;
  if (lobby.state != LobbyState::Mode) return scene->Find(LobbyScene::TabPath(LobbyState::Mode));
  const engine::Node* view = lobby.mainViews[static_cast<size_t>(LobbyState::Mode)];
  if (std::abs(view->position().x - lobby.mainScroll->node()->position().x) > 1) return nullptr;
  return scene->Find(LobbyScene::ModeButtonPath(mode));
}

// A person looks at the lobby a moment, then taps the button where it is drawn: down on one frame,
// up on the next; after a tab, a fresh look once the view has come; after a start, again a while
// later should the game not have come.
void AutoPlayer::PressLobbyStart() {
  const double now = world().clock().RealTime();
  if (startHeld_) {
    world().input().PushPointer(PointerEvent::Type::Up, finger_);
    startHeld_ = false;
    lobbySince_ = tabHeld_ ? -1 : now + kBackAgainSeconds;  // the next try, should this one start nothing
    return;
  }
  const engine::Node* target = LobbyTarget();
  if (!target || !target->activeInHierarchy()) {
    lobbySince_ = -1;
    return;
  }
  if (lobbySince_ < 0) lobbySince_ = now;
  if (now - lobbySince_ < kThinkSeconds) return;
  finger_ = target->position();
  world().input().PushPointer(PointerEvent::Type::Down, finger_);
  startHeld_ = true;
  tabHeld_ = target == world().ActiveScene()->Find(LobbyScene::TabPath(LobbyState::Mode));
}

// The grey-out before a result, or the result itself: this game is over.
bool AutoPlayer::GameEnded(const BallManager& manager) {
  const UIState state = LobbyController::instance->uiState;
  const bool resultShown = state == UIState::ResultSuc || state == UIState::ResultFailed || state == UIState::BestScore;
  if (!manager.isDelay && !resultShown) return false;
  game_over = true;
  if (gamesWanted_ > 0 && resultShown) EndGame(state);
  return true;
}

// A stage-start tutorial page: the bot reads it a moment and closes it with the back key.
void AutoPlayer::CloseTutorialPage() {
  const double now = world().clock().RealTime();
  if (readySince_ < 0) {
    readySince_ = now;
  } else if (now - readySince_ >= kThinkSeconds) {
    world().input().PushBackKey();
    readySince_ = -1;
  }
}

// Once the volley can be aimed, and after a moment's look at the field, the finger goes down.
void AutoPlayer::AwaitReady() {
  const double now = world().clock().RealTime();
  if (!ReadyToAim()) {
    readySince_ = -1;
  } else if (readySince_ < 0) {
    readySince_ = now;
  } else if (now - readySince_ >= kThinkSeconds) {
    world().input().PushPointer(PointerEvent::Type::Down, kPressPoint);
    step_ = Step::Press;
  }
}

void AutoPlayer::DragToAim() {
  finger_ = ChooseAim();
  world().input().PushPointer(PointerEvent::Type::Move, finger_);
  step_ = Step::Drag;
}

void AutoPlayer::ReleaseAim() {
  world().input().PushPointer(PointerEvent::Type::Up, finger_);
  step_ = Step::Release;
}

// The release is routed at the start of this frame: the volley is in flight, or it did not fire (it
// cannot, from these points) and the bot aims again.
void AutoPlayer::CountVolley(const BallManager& manager) {
  if (manager.isPlayGame) {
    ++turns;
    balls += static_cast<int>(manager.ballList.size());
    volleyStart_ = game_seconds;
    recallPressed_ = false;
    step_ = Step::Flying;
  } else {
    step_ = Step::WaitReady;
    readySince_ = -1;
  }
}

// Until every ball is back; a volley that goes on too long is called back with the recall button, and
// one that never ends leaves the bot stuck.
void AutoPlayer::FollowVolley(const BallManager& manager) {
  const double lasted = game_seconds - volleyStart_;
  longest_volley_seconds = std::max(longest_volley_seconds, lasted);
  if (!manager.isPlayGame) {
    ++volleys_ended;
    step_ = Step::WaitReady;
    readySince_ = -1;
  } else if (lasted > kStuckSeconds) {
    stuck = true;
  } else if (lasted > kRecallSeconds && !recallPressed_) {
    finger_ = UIManager::instance->showPlayObj[0]->position();
    world().input().PushPointer(PointerEvent::Type::Down, finger_);
    step_ = Step::Recall;
  }
}

void AutoPlayer::ReleaseRecall() {
  world().input().PushPointer(PointerEvent::Type::Up, finger_);
  recallPressed_ = true;
  ++recalls;
  step_ = Step::Flying;
}
