#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/bot/SkilledAim.h"
#include "core/GameMode.h"
#include "core/InstanceItem.h"
#include "core/LobbyState.h"
#include "core/UIState.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "lobby/StageBtnControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StageSetControl.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/balls/ShootingItemBtn.h"
#include "play/balls/ShootingItemControl.h"
#include "play/field/BossControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/hud/BottomItemBtn.h"
#include "play/hud/LobbyController.h"
#include "play/hud/ResultButton.h"
#include "play/hud/UIManager.h"
#include "popups/CommonPupControl.h"
#include "scenes/IngameField.h"
#include "scenes/LobbyScene.h"
#include "scenes/ShootingHud.h"
#include "services/AdsManager.h"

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
// A stage button is tapped once it is this far inside the map's view; the rows are dragged at most
// this far at a time, and held still this many frames before the finger lifts.
constexpr float kMapMargin = 60;
constexpr float kMapDragStep = 300;
constexpr int kMapHoldFrames = 12;
// How often the bot presses a booster it has when it could aim, and takes a volley back with undo.
constexpr double kBoosterChance = 1.0 / 6;
constexpr double kUndoChance = 1.0 / 12;
// Game seconds into a volley before its undo, and into the continue offer before the bot pays.
constexpr double kUndoAfterSeconds = 1;
constexpr float kContinueThinkSeconds = 0.5f;

// The next draw of a seeded stream (splitmix64).
uint64_t NextDraw(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

bool Pressable(const engine::Node* button) {
  const auto* collider = button ? button->GetComponent<engine::UICollider>() : nullptr;
  return collider && collider->isActiveAndEnabled();
}

}  // namespace

bool AutoPlayer::Done() const {
  if (gamesWanted_ > 0) return static_cast<int>(games.size()) >= gamesWanted_ || stuck;
  // A shooting game has no volleys that end: its turns are the field's advances.
  if (DataManager::instance && DataManager::instance->CurGameMode() == GameMode::SHOOTING) {
    return turns >= turnsWanted_ || stuck || game_over;
  }
  return volleys_ended >= turnsWanted_ || stuck || game_over;
}

nlohmann::ordered_json AutoPlayer::Summary() const {
  return {{"turns", turns},
          {"balls", balls},
          {"volleys_ended", volleys_ended},
          {"escaped", escaped},
          {"recalls", recalls},
          {"lobby_visits", lobby_visits},
          {"continues", continues},
          {"boosters_used", boosters_used},
          {"dynamite_blasts", dynamite_blasts},
          {"waits_after_blast", waits_after_blast},
          {"lock_blocks_sunk", lock_blocks_sunk},
          {"played_seconds", played_seconds},
          {"longest_volley_seconds", longest_volley_seconds},
          {"stuck", stuck},
          {"game_over", game_over},
          {"games", games}};
}

nlohmann::ordered_json AutoPlayer::AdsSummary() {
  const AdsManager* ads = AdsManager::instance;
  nlohmann::ordered_json paid = nlohmann::ordered_json::object();
  if (ads) {
    for (const auto& [purpose, count] : ads->paidByPurpose) paid[AdsManager::PurposeName(purpose)] = count;
  }
  return {{"ads_watched", ads ? ads->adsWatched : 0}, {"ads_coins", ads ? ads->coinsPaid : 0}, {"ads_paid", paid}};
}

void AutoPlayer::Start() { StartCoroutine(WatchField()); }

engine::Routine AutoPlayer::WatchField() {
  for (;;) {
    co_await engine::WaitForFixedUpdate{};  // right after the physics step
    if (const BrickManager* field = BrickManager::instance; field && field->isAllBomb && !blastSeen_) {
      blastSeen_ = true;
      blastTurn_ = field->brickCount;
      ++dynamite_blasts;
    }
    const BallManager* manager = BallManager::instance;
    if (!manager || !manager->bundleTrans) continue;
    // Every ball, in the firing order or not (the shooting mode's balls in flight are in no list).
    for (const auto& child : manager->bundleTrans->children()) {
      const BallMove* ball = child->GetComponent<BallMove>();
      if (!ball) continue;
      Vec2 p = ball->node()->position();
      bool outside = !std::isfinite(p.x) || !std::isfinite(p.y) || !IngameField::Contains(p);
      if (outside && std::find(escapedBalls_.begin(), escapedBalls_.end(), ball) == escapedBalls_.end()) {
        escapedBalls_.push_back(ball);
        ++escaped;
      }
    }
  }
}

void AutoPlayer::FixedUpdate() { played_seconds += world().clock().DeltaTime(); }

bool AutoPlayer::ReadyToAim() const {
  const BallManager* manager = BallManager::instance;
  if (!manager || manager->isPlayGame || !manager->box_->enabled() || manager->ballList.empty()) return false;
  if (LobbyController::instance->uiState != UIState::InGame) return false;
  // Every ball has finished its slide back.
  return std::none_of(manager->ballList.begin(), manager->ballList.end(),
                      [](const BallMove* b) { return b->t_pos->enabled(); });
}

float AutoPlayer::DrawAimAngle() {
  const uint64_t z = NextDraw(aimDraws_);
  return -85.0f + 170.0f * static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

float AutoPlayer::DrawTremor() {
  const uint64_t z = NextDraw(aimDraws_);
  return kSkilledTremor * (2.0f * static_cast<float>(z >> 40) / static_cast<float>(1u << 24) - 1.0f);
}

double AutoPlayer::DrawBooster() { return static_cast<double>(NextDraw(boosterDraws_) >> 11) / 9007199254740992.0; }

Vec2 AutoPlayer::ChooseAim() {
  const BallManager& manager = *BallManager::instance;
  Vec2 from = manager.ballList.front()->node()->position();
  float angle = skilled && BrickManager::instance
                    ? SkilledAim(*BrickManager::instance, static_cast<int>(manager.ballList.size()), manager.ballHit)
                              .Choose(from) +
                          DrawTremor()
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
  gameStartContinues_ = continues;
  gameStartBoosters_ = boosters_used;
  gameStage_ = DataManager::instance->CurGameStage();
  escapedBalls_.clear();
  lockBlocksAt_.clear();
  shootHeld_ = false;
  shootTapping_ = false;
  shootAimUntil_ = -1;
  shootStartRows_ = 0;
  bestFireTime_ = 0;
}

void AutoPlayer::EndGame(UIState panel) {
  DataManager& data = *DataManager::instance;
  if (shootHeld_) {
    world().input().PushPointer(PointerEvent::Type::Up, finger_);
    shootHeld_ = false;
  }
  nlohmann::ordered_json game{{"turns", turns - gameStartTurns_}, {"score", data.CurrentScore()}};
  switch (panel) {
    case UIState::ResultSuc:
    case UIState::ResultFailed:
      game["stage"] = gameStage_;
      game["result"] = panel == UIState::ResultSuc ? "cleared" : "failed";
      // The stars the panel shows: a boss stage's come from its bosses' damage.
      game["stars"] = data.IsBossStage() ? data.bossStageStars : data.GetStageStarCount(true);
      game["panel"] = panel == UIState::ResultSuc ? "ResultSuc" : "ResultFailed";
      break;
    default:
      game["best"] = data.GetBestScore(-1);
      game["result"] = data.CurGameMode() == GameMode::BALL100 ? "ended" : "lost";
      game["panel"] = "BestScore";
      break;
  }
  if (data.IsBossStage() && BrickManager::instance) {
    int left = 0;
    for (const BossControl* boss : BrickManager::instance->m_Boss) left += std::max(boss->bossHP, 0);
    game["bosses"] = BrickManager::instance->m_Boss.size();
    game["boss_hp_left"] = left;
  }
  game["escaped"] = escaped - gameStartEscaped_;
  if (data.CurGameMode() == GameMode::SHOOTING) AddShootingSummary(game);
  game["continues"] = continues - gameStartContinues_;
  game["boosters_used"] = boosters_used - gameStartBoosters_;
  games.push_back(std::move(game));
  backPressedAt_ = world().clock().RealTime();  // the panel pops in first
  lobbyTapped_ = false;
  betweenGames_ = true;
  leavingGame_ = true;
}

// The result panel's Lobby button stores the game and goes back to the lobby, which plays the next
// game: after a cleared stage the next stage, after a failed one the same stage again. Should the tap
// not take (a popup in front of the panel), the back key closes what is in front, and leaves.
void AutoPlayer::LeavePanel() {
  backPressedAt_ = world().clock().RealTime();
  const engine::Node* lobby = ResultLobbyButton();
  if (lobby && !lobbyTapped_) {
    finger_ = lobby->position();
    world().input().PushPointer(PointerEvent::Type::Down, finger_);
    lobbyHeld_ = lobbyTapped_ = true;
    return;
  }
  world().input().PushBackKey();
}

const engine::Node* AutoPlayer::ResultLobbyButton() const {
  for (const ResultButton* button : world().ActiveScene()->Root()->GetComponentsInChildren<ResultButton>()) {
    // Action 1: back to the lobby from a result.
    if (button->idx == 1 && button->node()->activeInHierarchy()) return button->node();
  }
  return nullptr;
}

void AutoPlayer::Update() {
  if (Done() || AdsManager::SpotOnScreen()) return;
  if (betweenGames_) {
    AwaitNextGame();
    return;
  }
  const BallManager* manager = BallManager::instance;
  if (!manager || GameEnded(*manager)) return;
  if (DataManager::instance->CurGameMode() == GameMode::SHOOTING) {
    PlayShooting();
    return;
  }
  if (LobbyController::instance->uiState == UIState::Tutorial2) {
    CloseTutorialPage();
    return;
  }
  if (step_ != Step::TapUp && (DeclineOffer() || TakeContinue())) return;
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
    case Step::TapUp:
      ReleaseTap();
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
    if (lobbyHeld_) {
      world().input().PushPointer(PointerEvent::Type::Up, finger_);
      lobbyHeld_ = false;
    } else if (world().clock().RealTime() - backPressedAt_ >= kBackAgainSeconds && !loading) {
      LeavePanel();
    }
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
  if (!LobbyManager::instance) return scene->Find(LobbyScene::kStartButton);
  if (mode == GameMode::STAGE || mode == GameMode::STAGEBOSS) return StageTarget();
  const LobbyManager& lobby = *LobbyManager::instance;
  if (lobby.state != LobbyState::Mode) return scene->Find(LobbyScene::TabPath(LobbyState::Mode));
  const engine::Node* view = lobby.mainViews[static_cast<size_t>(LobbyState::Mode)];
  if (std::abs(view->position().x - lobby.mainScroll->node()->position().x) > 1) return nullptr;
  return scene->Find(LobbyScene::ModeButtonPath(mode));
}

// The stage mode: the map from the home view, the stage's page, the stage itself once its row has
// come into view. A stage the map does not offer (the command line asked for a locked one) is
// played with the home view's Play button, which plays the stored stage.
const engine::Node* AutoPlayer::StageTarget() const {
  const engine::Scene* scene = world().ActiveScene();
  const LobbyManager& lobby = *LobbyManager::instance;
  DataManager& data = *DataManager::instance;
  const int stage = data.CurGameStage();
  const bool offered = stage == 1 || data.GetStageClearList(stage - 1);
  const StagePupControl* map = lobby.stagePup;
  if (!map || !map->IsOpen()) {
    if (lobby.curPopup) return nullptr;
    if (lobby.state != LobbyState::Lobby) return scene->Find(LobbyScene::TabPath(LobbyState::Lobby));
    const engine::Node* home = lobby.mainViews[static_cast<size_t>(LobbyState::Lobby)];
    if (std::abs(home->position().x - lobby.mainScroll->node()->position().x) > 1) return nullptr;
    return scene->Find(offered ? LobbyScene::kMapButton : LobbyScene::kStartButton);
  }
  const int page = StagePupControl::PageOf(stage);
  if (page != map->table_idx) return map->btns[page > map->table_idx ? 1 : 0];
  const StageSetControl& row =
      *map->myStageSetList[static_cast<size_t>(StagePupControl::kRows - 1 - (stage - 1) / 20 % 10)];
  return row.StageBtnList[static_cast<size_t>((stage - 1) % 20)]->node();
}

// How far the map's rows must move for `button` to sit well inside their view; 0 when it does.
float AutoPlayer::MapRowsShortBy(const engine::Node* button) const {
  const engine::ScrollView& rows = *LobbyManager::instance->stagePup->myPanel;
  const float middle = rows.node()->position().y, half = rows.ViewRect().h / 2 - kMapMargin;
  const float y = button->position().y;
  if (y > middle + half) return (middle + half) - y;
  if (y < middle - half) return (middle - half) - y;
  return 0;
}

// Drags the map's rows by mapDragBy_ (at most kMapDragStep): down in the middle of the view, the
// move, a still hold so that the rows do not coast on, and up.
void AutoPlayer::DragMapRows() {
  const Vec2 middle = LobbyManager::instance->stagePup->myPanel->node()->position();
  const Vec2 to = middle + Vec2{0, std::clamp(mapDragBy_, -kMapDragStep, kMapDragStep)};
  if (mapDragFrames_ == 0) {
    world().input().PushPointer(PointerEvent::Type::Down, middle);
  } else if (mapDragFrames_ == 1) {
    world().input().PushPointer(PointerEvent::Type::Move, to);
  } else if (mapDragFrames_ >= kMapHoldFrames) {
    world().input().PushPointer(PointerEvent::Type::Up, to);
    mapDragFrames_ = -1;
    lobbySince_ = -1;
    return;
  }
  ++mapDragFrames_;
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
  if (mapDragFrames_ >= 0) {
    DragMapRows();
    return;
  }
  const engine::Node* target = LobbyTarget();
  if (!target || !target->activeInHierarchy()) {
    lobbySince_ = -1;
    return;
  }
  if (lobbySince_ < 0) lobbySince_ = now;
  if (now - lobbySince_ < kThinkSeconds) return;
  if (const auto* stage = target->GetComponent<StageBtnControl>()) {
    mapDragBy_ = MapRowsShortBy(stage->node());
    if (mapDragBy_ != 0) {
      mapDragFrames_ = 0;
      DragMapRows();
      return;
    }
  }
  finger_ = target->position();
  world().input().PushPointer(PointerEvent::Type::Down, finger_);
  startHeld_ = true;
  // After a tab or a page button, a fresh look once the view has come.
  const StagePupControl* map = LobbyManager::instance ? LobbyManager::instance->stagePup : nullptr;
  tabHeld_ = target == world().ActiveScene()->Find(LobbyScene::TabPath(LobbyState::Mode)) ||
             target == world().ActiveScene()->Find(LobbyScene::TabPath(LobbyState::Lobby)) ||
             target == world().ActiveScene()->Find(LobbyScene::kMapButton) ||
             (map && (target == map->btns[0] || target == map->btns[1]));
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
  } else if (now - readySince_ >= kThinkSeconds && !UseBooster()) {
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
    WatchRules();
    ++turns;
    balls += static_cast<int>(manager.ballList.size());
    volleyStart_ = played_seconds;
    recallPressed_ = false;
    undoThisVolley_ = useBoosters_ && DrawBooster() < kUndoChance;
    step_ = Step::Flying;
  } else {
    step_ = Step::WaitReady;
    readySince_ = -1;
  }
}

void AutoPlayer::WatchRules() {
  const bool afterBlast = blastSeen_;
  blastSeen_ = false;
  const BrickManager* field = BrickManager::instance;
  DataManager& data = *DataManager::instance;
  if (!field || !field->isStage) return;
  // Waiting: the field has not stepped down since the blast, and holds nothing to break.
  if (afterBlast && field->brickCount == blastTurn_ && !data.IsBossStage() &&
      std::none_of(field->isEndGame.begin(), field->isEndGame.end(), [](bool b) { return b; })) {
    ++waits_after_blast;
  }
  // A fixed block broken over a bumper is no fixed block found a row deeper: each kind is followed.
  std::vector<LockAt> now;
  for (const BrickCount* row : field->bundleList) {
    for (int s = 0; s < row->Slots(); ++s) {
      if (row->HoldsLockBlock(s)) now.push_back({s, row->countNum, row->SlotBrick(s)->types_});
    }
  }
  auto at = [](const std::vector<LockAt>& v, const LockAt& l) { return std::find(v.begin(), v.end(), l) != v.end(); };
  for (const LockAt& l : lockBlocksAt_) {
    if (!at(now, l) && at(now, {l.slot, l.depth + 1, l.kind})) ++lock_blocks_sunk;
  }
  lockBlocksAt_ = std::move(now);
}

// Until every ball is back; a volley that goes on too long is called back with the recall button, and
// one that never ends leaves the bot stuck.
void AutoPlayer::FollowVolley(const BallManager& manager) {
  const double lasted = played_seconds - volleyStart_;
  longest_volley_seconds = std::max(longest_volley_seconds, lasted);
  if (!manager.isPlayGame) {
    ++volleys_ended;
    step_ = Step::WaitReady;
    readySince_ = -1;
  } else if (lasted > kStuckSeconds) {
    stuck = true;
  } else if (UndoVolley(manager)) {
    return;
  } else if (lasted > kRecallSeconds && !recallPressed_) {
    finger_ = UIManager::instance->showPlayObj[0]->Find("Recall")->position();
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

// A tap takes two frames (down, then up); the finger leaves the field for it and comes back after.
void AutoPlayer::PlayShooting() {
  engine::Input& input = world().input();
  const BallManager& volley = *BallManager::instance;
  bestFireTime_ = std::max(bestFireTime_, volley.fireTime);
  if (BrickManager::instance) {
    if (shootStartRows_ == 0) shootStartRows_ = BrickManager::instance->brickCount;
    turns = std::max(turns, gameStartTurns_ + BrickManager::instance->brickCount - shootStartRows_);
  }
  if (shootTapping_) {
    input.PushPointer(PointerEvent::Type::Up, finger_);
    shootTapping_ = false;
    return;
  }
  const UIState state = LobbyController::instance->uiState;
  if (state == UIState::ShootingTuto) {
    // A tap anywhere turns the page; the bot reads each a moment.
    const double now = world().clock().RealTime();
    if (readySince_ < 0) readySince_ = now;
    if (now - readySince_ < kThinkSeconds) return;
    readySince_ = -1;
    finger_ = {0, 0};
    input.PushPointer(PointerEvent::Type::Down, finger_);
    shootTapping_ = true;
    return;
  }
  if (state != UIState::InGame) return;
  if (const ShootingItemBtn* btn = ShootingPick()) {
    if (shootHeld_) {
      input.PushPointer(PointerEvent::Type::Up, finger_);
      shootHeld_ = false;
      return;
    }
    finger_ = btn->node()->position();
    input.PushPointer(PointerEvent::Type::Down, finger_);
    shootTapping_ = true;
    return;
  }
  ShootingHold();
}

// The finger goes down in the field and glides towards an aim point drawn afresh every second or so.
void AutoPlayer::ShootingHold() {
  engine::Input& input = world().input();
  const double now = world().clock().RealTime();
  if (now >= shootAimUntil_) {
    const float angle = std::clamp(DrawAimAngle(), -75.0f, 75.0f);
    shootAim_ = Vec2{0, IngameField::kBallY} + Vec2{0, 1}.Rotated(-angle) * kAimDistance;
    shootAim_.x = std::clamp(shootAim_.x, -kScreenHalfWidth + 20, kScreenHalfWidth - 20);
    shootAimUntil_ = now + 1.2;
  }
  if (!shootHeld_) {
    finger_ = kPressPoint;
    input.PushPointer(PointerEvent::Type::Down, finger_);
    shootHeld_ = true;
    return;
  }
  finger_ = finger_ + (shootAim_ - finger_) * 0.15f;
  input.PushPointer(PointerEvent::Type::Move, finger_);
}

namespace {

const ShootingItemControl* Shop() {
  const engine::Node* shop = UIManager::instance ? UIManager::instance->showPlayObj[5] : nullptr;
  return shop && shop->activeInHierarchy() ? shop->GetComponent<ShootingItemControl>() : nullptr;
}

}  // namespace

const ShootingItemBtn* AutoPlayer::ShootingPick() const {
  const ShootingItemControl* shop = Shop();
  if (!shop) return nullptr;
  const ShootingItemBtn* pick = nullptr;
  for (const ShootingItemBtn* btn : shop->btns) {
    if (!btn || !btn->Affordable()) continue;
    if (btn->item == InstanceItem::FireUp && BallManager::instance->fireTime >= BallManager::kMaxFireTime) continue;
    if (!pick || btn->money < pick->money) pick = btn;
  }
  return pick;
}

// What the game paid for: every level above the first of each button, at the prices it had.
void AutoPlayer::AddShootingSummary(nlohmann::ordered_json& game) const {
  const BallManager& volley = *BallManager::instance;
  int upgrades = 0;
  int64_t spent = 0;
  if (const ShootingItemControl* shop = Shop()) {
    for (size_t i = 0; i < shop->btns.size(); ++i) {
      const int level = shop->btns[i]->level;
      upgrades += level - 1;
      for (int l = 1; l < level; ++l) {
        spent += l == 1 ? ShootingHud::kFirstPrices[i] : ShootingItemControl::PriceAt(static_cast<int>(i), l);
      }
    }
  }
  game["money"] = spent + volley.money;
  game["money_left"] = volley.money;
  game["upgrades"] = upgrades;
  game["max_fire_rate"] = bestFireTime_;
}

// The bot never asks for the plus-ball offer; should one stand in front all the same (a tap that met
// the booster bar as it changed), it declines it after a moment's look.
bool AutoPlayer::DeclineOffer() {
  const LobbyController& controller = *LobbyController::instance;
  const CommonPupControl* popup = controller.noticePup[static_cast<size_t>(controller.noticeNum)];
  if (!popup || !popup->IsOpen() || popup->curState != CommonPupControl::kPlusBallOffer) {
    offerSince_ = -1;
    return false;
  }
  const double now = world().clock().RealTime();
  if (offerSince_ < 0) {
    offerSince_ = now;
  } else if (now - offerSince_ >= kThinkSeconds) {
    world().input().PushBackKey();
    offerSince_ = -1;
  }
  return true;
}

// The continue offer: paid for once the bot has looked at it a moment, when its coins reach.
bool AutoPlayer::TakeContinue() {
  const UIManager& hud = *UIManager::instance;
  if (!useBoosters_ || !hud.isContinueGame || hud.time_ > hud.continueTime - kContinueThinkSeconds) return false;
  if (watchAds && Pressable(hud.continueObj1[1])) {
    TapButton(hud.continueObj1[1], Step::WaitReady);
    ++continues;
    return true;
  }
  if (DataManager::instance->GetCoin() < UIManager::kContinueCoins || !Pressable(hud.continueObj1[0])) return false;
  TapButton(hud.continueObj1[0], Step::WaitReady);
  ++continues;
  return true;
}

// Now and then, instead of aiming, a booster still in stock: the bomb or double balls, one a turn.
bool AutoPlayer::UseBooster() {
  if (!useBoosters_ || boosterTurn_ == turns || DrawBooster() >= kBoosterChance) return false;
  boosterTurn_ = turns;
  const DataManager& data = *DataManager::instance;
  const InstanceItem item = DrawBooster() < 0.5 ? InstanceItem::AllBlockDamage : InstanceItem::DoubleBall;
  if (data.GetInstanceItemList(static_cast<int>(item)) <= 0) return false;
  const engine::Node* button = UIManager::instance->showPlayItem[static_cast<size_t>(item)]->node();
  if (!Pressable(button)) return false;
  TapButton(button, Step::WaitReady);
  ++boosters_used;
  return true;
}

// Some volleys are taken back a second in, while the undo is in stock.
bool AutoPlayer::UndoVolley(const BallManager& manager) {
  if (!undoThisVolley_ || played_seconds - volleyStart_ < kUndoAfterSeconds) return false;
  undoThisVolley_ = false;
  const engine::Node* button = UIManager::instance->showPlayItem[static_cast<size_t>(InstanceItem::Undo)]->node();
  if (DataManager::instance->GetInstanceItemList(static_cast<int>(InstanceItem::Undo)) <= 0 || !Pressable(button) ||
      !manager.isPlayGame) {
    return false;
  }
  TapButton(button, Step::Flying);
  ++boosters_used;
  return true;
}

void AutoPlayer::TapButton(const engine::Node* button, Step after) {
  finger_ = button->position();
  world().input().PushPointer(PointerEvent::Type::Down, finger_);
  afterTap_ = after;
  step_ = Step::TapUp;
  readySince_ = -1;
}

void AutoPlayer::ReleaseTap() {
  world().input().PushPointer(PointerEvent::Type::Up, finger_);
  step_ = afterTap_;
}
