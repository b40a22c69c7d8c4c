#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/IngameField.h"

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

Vec2 AutoPlayer::ChooseAim() const {
  Vec2 from = BallManager::instance->ballList.front()->node()->position();
  float angle = engine::Random::Range(-85.0f, 85.0f);
  Vec2 dir = Vec2{0, 1}.Rotated(-angle);
  float distance = kAimDistance;
  if (dir.x != 0) {
    float room = (dir.x > 0 ? kScreenHalfWidth - from.x : kScreenHalfWidth + from.x) / std::abs(dir.x);
    distance = std::clamp(room, 20.0f, kAimDistance);
  }
  return from + dir * distance;
}

void AutoPlayer::EndGame() {
  const DataManager& data = *DataManager::instance;
  games.push_back({{"turns", turns - gameStartTurns_},
                   {"score", data.CurrentScore()},
                   {"best", data.GetBestScore(-1)},
                   {"result", "lost"},
                   {"escaped", escaped - gameStartEscaped_}});
  world().input().PushBackKey();
  betweenGames_ = true;
}

void AutoPlayer::Update() {
  if (Done()) return;
  if (betweenGames_) {
    // The back key leaves through the lobby; the next game starts when the in-game scene is up again.
    if (world().ActiveSceneIndex() == static_cast<int>(SceneType::Ingame)) return;
    betweenGames_ = false;
    step_ = Step::WaitReady;
    readySince_ = -1;
    gameStartTurns_ = turns;
    gameStartEscaped_ = escaped;
    escapedBalls_.clear();
    return;
  }
  BallManager* manager = BallManager::instance;
  if (!manager) return;
  if (manager->isDelay) {
    game_over = true;
    if (gamesWanted_ > 0 && LobbyController::instance->uiState == UIState::BestScore) EndGame();
    return;
  }
  engine::World& w = world();
  engine::Input& input = w.input();
  switch (step_) {
    case Step::WaitReady:
      if (!ReadyToAim()) {
        readySince_ = -1;
      } else if (readySince_ < 0) {
        readySince_ = w.clock().RealTime();
      } else if (w.clock().RealTime() - readySince_ >= kThinkSeconds) {
        input.PushPointer(PointerEvent::Type::Down, kPressPoint);
        step_ = Step::Press;
      }
      break;
    case Step::Press:
      finger_ = ChooseAim();
      input.PushPointer(PointerEvent::Type::Move, finger_);
      step_ = Step::Drag;
      break;
    case Step::Drag:
      input.PushPointer(PointerEvent::Type::Up, finger_);
      step_ = Step::Release;
      break;
    case Step::Release:
      // The release is routed at the start of this frame.
      if (manager->isPlayGame) {
        ++turns;
        balls += static_cast<int>(manager->ballList.size());
        volleyStart_ = game_seconds;
        recallPressed_ = false;
        step_ = Step::Flying;
      } else {
        step_ = Step::WaitReady;  // the release did not fire (it cannot, from these points)
        readySince_ = -1;
      }
      break;
    case Step::Flying: {
      double lasted = game_seconds - volleyStart_;
      longest_volley_seconds = std::max(longest_volley_seconds, lasted);
      if (!manager->isPlayGame) {
        ++volleys_ended;
        step_ = Step::WaitReady;
        readySince_ = -1;
      } else if (lasted > kStuckSeconds) {
        stuck = true;
      } else if (lasted > kRecallSeconds && !recallPressed_) {
        finger_ = UIManager::instance->showPlayObj[0]->position();
        input.PushPointer(PointerEvent::Type::Down, finger_);
        step_ = Step::Recall;
      }
      break;
    }
    case Step::Recall:
      input.PushPointer(PointerEvent::Type::Up, finger_);
      recallPressed_ = true;
      ++recalls;
      step_ = Step::Flying;
      break;
  }
}
