#include "play/field/BrickManager.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenPosition.h"
#include "play/balls/BallManager.h"
#include "play/field/BossControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/GameContents.h"
#include "play/field/Items.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

BrickManager* BrickManager::instance = nullptr;

namespace {

// Lays out the stage, or starts or restores the endless game, a moment after the field is enabled.
constexpr engine::CallName<BrickManager> kDelayStart{"DelayStart"};

DataManager& Data() { return *DataManager::instance; }
GameMode Mode() { return Data().CurGameMode(); }
bool EndlessMode() { return Mode() == GameMode::CLASSIC || Mode() == GameMode::SHOOTING; }

}  // namespace

void BrickManager::Awake() {
  BindInstance(instance);
  m_Boss.clear();
  allBombBrickList.clear();
  isEndGame.assign(bundleList.size(), false);
}

void BrickManager::OnEnable() {
  if (Mode() == GameMode::STAGE) Data().SetStageStarScore();
  isAutoResetBall = false;
  Invoke(kDelayStart, 0.1, [this] { DelayStart(); });
}

void BrickManager::Start() {
  if (Mode() == GameMode::SHOOTING) SetShootingPace();
  UIManager& hud = *UIManager::instance;
  hud.brickPanel = node()->GetComponent<engine::Panel>();
  hud.BrickPanelSetting();
}

void BrickManager::DelayStart() {
  switch (Mode()) {
    case GameMode::STAGE:
    case GameMode::BALL100:
      SetStageMode();
      break;
    case GameMode::CLASSIC:
    case GameMode::SHOOTING:
      bCount = bIndex * 6 + 9;
      SetUpCount(Data().GetSaveFile());
      if (Mode() == GameMode::SHOOTING && !Data().ShootingTuto()) {
        SetShootingRowsMoving(false);
        BallManager::instance->isFire = false;
      }
      break;
    default:
      break;
  }
}

void BrickManager::SetStageMode() {
  isStage = true;
  const int shown = Rows() - (bIndex == 2 ? 3 : 2);
  for (int r = 0; r < shown; ++r) {
    bundleList[r]->countNum = r;
    bundleList[r]->ShowStageBrick();
  }
  counts_ = 0;
  // The first hole sends to the second, every other hole to the first.
  for (size_t i = 0; i < holeList.size(); ++i)
    holeList[i]->OnHoleTarget(holeList[i == 0 && holeList.size() > 1 ? 1 : 0]);
  bCount = bIndex * 6 + 9;
}

void BrickManager::Laser(ItemInfo type_, int BrickCountNum, int BrickNum) {
  const int d = Mode() == GameMode::SHOOTING ? BallManager::instance->attack : 1;
  auto hit = [this, d](int r, int s) {
    if (s >= 0 && s < bCount) bundleList[static_cast<size_t>(r)]->OnLaserLineBrick(s, d);
  };
  auto wholeRow = [&](int r) {
    for (int s = 0; s < bCount; ++s) hit(r, s);
  };
  switch (type_) {
    case ItemInfo::Width:
      wholeRow(BrickCountNum);
      break;
    case ItemInfo::Height:
      for (int r = 0; r < Rows(); ++r) hit(r, BrickNum);
      break;
    case ItemInfo::Cross:
      for (int r = 0; r < Rows(); ++r) {
        if (r == BrickCountNum) {
          wholeRow(r);
        } else {
          hit(r, BrickNum);
        }
      }
      break;
    case ItemInfo::Xcross:
      for (int r = 0; r < Rows(); ++r) {
        const int dd = std::abs(BrickCountNum - bundleList[static_cast<size_t>(r)]->countNum);
        hit(r, BrickNum - dd);
        hit(r, BrickNum + dd);
      }
      break;
    default:
      return;
  }
  EndLaserSweep();
}

void BrickManager::EndLaserSweep() {
  // A block of several cells takes one hit per cell the sweep crossed; the next sweep counts afresh.
  for (BrickCount* row : bundleList) {
    for (Brick* b : row->bricks_) {
      if (IsMultiCell(b->types_)) b->takeDamage = false;
    }
  }
}

std::vector<int> BrickManager::RowsAround(int r) const {
  std::vector<int> rows{r};
  const int depth = bundleList[static_cast<size_t>(r)]->countNum;
  // Rows wrap around the ring: the row above the top row by index is the next to enter, and is only
  // next to it once it has entered.
  for (int j : {(r - 1 + Rows()) % Rows(), (r + 1) % Rows()}) {
    if (j != r && std::abs(bundleList[static_cast<size_t>(j)]->countNum - depth) == 1 &&
        std::find(rows.begin(), rows.end(), j) == rows.end()) {
      rows.push_back(j);
    }
  }
  return rows;
}

void BrickManager::SpecialBlock(BlockTypes type_, int BrickCountNum, int BrickNum, std::optional<engine::Vec2> pos) {
  switch (type_) {
    case BlockTypes::Speaker:
      Shake(BrickCountNum, BrickNum);
      return;
    case BlockTypes::BombAll:
      DelayBomb(1, pos);
      return;
    case BlockTypes::BombNormal_Hor:
    case BlockTypes::BombNormal_Ver:
    case BlockTypes::BombNormal_XCro:
    case BlockTypes::BombNormal_Cro:
    case BlockTypes::BombNormal_Box:
      break;
    default:
      return;
  }
  pendingBlasts_.push_back({type_, BrickCountNum, BrickNum, pos});
  // A bomb broken by a blast goes off once that blast is over: a chain runs one bomb after another
  // instead of one inside the other.
  if (blasting_) return;
  blasting_ = true;
  while (!pendingBlasts_.empty()) {
    const Blast b = pendingBlasts_.front();
    pendingBlasts_.pop_front();
    Explode(b);
  }
  blasting_ = false;
}

void BrickManager::DelayBomb(double time, std::optional<engine::Vec2> pos) {
  StartCoroutine(BombEverything(time, pos));
}

engine::Routine BrickManager::BombEverything(double time, std::optional<engine::Vec2> pos) {
  co_await engine::WaitForSecondsRealtime{time};  // real time: also under the fast-forward
  if (pos) GameContents::instance->gameItemAllBomb(GameContents::kAllBomb);
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(20, 1);
  for (BrickCount* row : bundleList) {
    for (int s = 0; s < bCount; ++s) {
      if (Brick* hit = row->OnBombLineBrick(s)) hit->OnBomb();
    }
  }
}

void BrickManager::Shake(int r, int s) {
  const std::pair<int, int> self{r, s};
  if (std::find(shakingSpeakers_.begin(), shakingSpeakers_.end(), self) != shakingSpeakers_.end()) return;
  shakingSpeakers_.push_back(self);
  for (int j : RowsAround(r)) {
    for (int t = std::max(s - 1, 0); t <= std::min(s + 1, bCount - 1); ++t) {
      if (j != r || t != s) bundleList[static_cast<size_t>(j)]->OnLaserLineBrick(t, 1);
    }
  }
  shakingSpeakers_.erase(std::find(shakingSpeakers_.begin(), shakingSpeakers_.end(), self));
}

void BrickManager::Explode(const Blast& b) {
  int effect = GameContents::kBombHor;
  std::vector<std::pair<int, int>> cells;
  auto add = [&](int r, int s) {
    if (s >= 0 && s < bCount) cells.emplace_back(r, s);
  };
  auto wholeRow = [&](int r) {
    for (int s = 0; s < bCount; ++s) add(r, s);
  };
  switch (b.type) {
    case BlockTypes::BombNormal_Hor:
      wholeRow(b.row);
      break;
    case BlockTypes::BombNormal_Ver:
      effect = GameContents::kBombVer;
      for (int r = 0; r < Rows(); ++r) add(r, b.slot);
      break;
    case BlockTypes::BombNormal_XCro: {
      effect = GameContents::kBombXCross;
      const int depth = bundleList[static_cast<size_t>(b.row)]->countNum;
      for (int r = 0; r < Rows(); ++r) {
        const int d = std::abs(depth - bundleList[static_cast<size_t>(r)]->countNum);
        add(r, b.slot - d);
        if (d > 0) add(r, b.slot + d);
      }
      break;
    }
    case BlockTypes::BombNormal_Cro:
      effect = GameContents::kBombCross;
      for (int r = 0; r < Rows(); ++r) {
        if (r == b.row) {
          wholeRow(r);
        } else {
          add(r, b.slot);
        }
      }
      break;
    default:  // the 3x3 square
      effect = GameContents::kBombBox;
      for (int r : RowsAround(b.row)) {
        for (int s = b.slot - 1; s <= b.slot + 1; ++s) add(r, s);
      }
      break;
  }
  if (b.pos) GameContents::instance->gameitem(*b.pos, effect);
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(GameSounds::kBombBlock, 0.7f);
  for (auto [r, s] : cells) {
    if (Brick* hit = bundleList[static_cast<size_t>(r)]->OnBombLineBrick(s)) hit->OnBomb();
  }
}

void BrickManager::SetSaveSkillBrick() {
  for (BrickCount* row : bundleList) row->SetSaveBlock();
}

BrickCount& BrickManager::RowAbove(int r) const { return *bundleList[static_cast<size_t>((r - 1 + Rows()) % Rows())]; }

BrickCount& BrickManager::RowBelow(int r) const { return *bundleList[static_cast<size_t>((r + 1) % Rows())]; }

void BrickManager::LockBlock(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, bool isLock,
                             int item_) {
  BrickCount& t = RowAbove(BrickCountNum);
  // The row above has just entered the field and moves after this one: it must not move the block again.
  if (bundleList[static_cast<size_t>(BrickCountNum)]->countNum == 1) t.firstMov = true;
  t.lockBrick(type_, blockColor, BrickNum, hit, isLock, item_);
  if (hit > 0 && item_ == -1) isEndGame[static_cast<size_t>(t.brick_idx_)] = true;
}

void BrickManager::JumpBlcok(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, int item_) {
  BrickCount& t = RowBelow(BrickCountNum);
  t.lockBrick(type_, blockColor, BrickNum, hit, false, item_);
  if (hit > 0 && item_ == -1) isEndGame[static_cast<size_t>(t.brick_idx_)] = true;
}

bool BrickManager::isJumpBricksOnLockBrick(int s, int r, int depth) const {
  int row = r;
  for (int i = 0; i < depth; ++i) {
    row = (row - 1 + Rows()) % Rows();
    if (bundleList[static_cast<size_t>(row)]->LockBrickMax(s) == 0) return true;
  }
  return false;
}

int BrickManager::NextBrickCheck(int s, int r) const { return RowAbove(r).LockBrickMax(s); }

float BrickManager::Correction() const { return static_cast<float>(Data().stagePosCorrection); }

void BrickManager::SetUpCount(bool isBool) {
  DataManager& data = Data();
  const int n = Rows();
  if (isBool) {
    brickCount = data.GetSaveBrickCount();
    // The cursor names a row of this board: a stored one past its last row (a taller board's, or an
    // edited store) must not send the next advance outside the ring.
    counts_ = std::clamp(data.GetSaveBrickPosCnt(), 0, n - 1);
    isOver = data.GetSaveBrickBool();
    isOneMore = data.GetOneMoreBool();
    moreCnt_ = data.GetSaveOnemoreCnt();
    // Once the cursor has wrapped, every row has been stored: all of them come back.
    const int restored = isOver ? n : counts_;
    for (int r = 0; r < restored; ++r) bundleList[r]->ShowSaveBrick();
    return;
  }
  if (!(Mode() == GameMode::SHOOTING && LobbyController::instance->editMode)) brickCount += 1;
  for (BrickCount* row : bundleList) row->countNum += 1;
  const float c = Correction();
  if (isStage) {
    BrickCount& row = *bundleList[(n - 1) - counts_];
    row.MovingPos(c + kEntryY, c + kTopY, bIndex);
    row.countNum = 0;
    if (isAddLineMore()) {
      row.AddLineBrick(addLineNumber);
      addLineNumber += 1;
    }
  } else {
    BrickCount& row = *bundleList[counts_];
    row.SetBrick();
    row.MovingPos(c + kEntryY, c + kTopY, bIndex);
    row.countNum = 0;
  }
  for (int i = 0; i < n; ++i) {
    int k = TopbundleNum + i;
    if (k > n - 1) k -= n;
    BrickCount& row = *bundleList[k];
    // A row still on its way steps on from where it is headed (an advance may come before the last
    // move has ended); the entering row stands at the start of its move.
    float y = row.tPos->enabled() && row.tPos->factor() > 0 ? row.tPos->to.y : row.Height();
    row.MovingPos(y, y - kRowHeight, bIndex);
  }
  TopbundleNum = TopbundleNum == 0 ? n - 1 : TopbundleNum - 1;
  for (BrickCount* row : bundleList) row->SaveUndo();
  if (data.IsBossStage() && !m_Boss.empty() && brickCount % 2 == 0) {
    for (BossControl* boss : m_Boss) boss->MoveBoss(bIndex + bCount);
    TurnWarningSpriteBoss();
  }
  counts_ += 1;
  if (counts_ > n - 1) {
    counts_ = 0;
    isOver = true;
  }
  if (!isStage) {
    if (brickCount % 50 == 0) increseCnt += 1;
    data.SetSaveBrickCount(brickCount);
    data.SetSaveBrickPosCnt(counts_);
    data.SetSaveBrickBool(isOver);
  }
  if (data.CurrentScore() > data.GetBestScore(-1)) data.SetBestScore();
  undoScore = data.CurrentScore();
}

bool BrickManager::isAddLineMore() const { return addLineNumber < Data().GetCurStageAddLineCount(); }

void BrickManager::EndGameCheck(int cnt, bool isTrue) {
  isEndGame[static_cast<size_t>(cnt)] = isTrue;
  bool any = std::find(isEndGame.begin(), isEndGame.end(), true) != isEndGame.end();
  // A boss stage is won by its bosses (EndGameBoss), never by an empty field.
  if (Data().IsBossStage()) return;
  if (!any) {
    isClear = true;
    isAutoResetBall = true;
    RecallBall();
  } else {
    isClear = false;
  }
}

void BrickManager::SettleEmptiedField() {
  isAllBomb = false;
  if (isAddLineMore()) {
    SetUpCount(false);
  } else {
    SetBrickGray(0, 1);
  }
}

void BrickManager::RecallBall() {
  if (resetBallPending_) StopCoroutine(resetBallRoutine_);
  resetBallPending_ = true;
  resetBallRoutine_ = StartCoroutine(DelayResetBall(kRecallSeconds));
}

engine::Routine BrickManager::DelayResetBall(double seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};  // real time: also under fast-forward
  // Not behind the pause panel: the recall comes when the game goes on, and its turn starts at x1.
  co_await engine::WaitUntil{[] { return LobbyController::instance->uiState != UIState::Pause; }};
  resetBallPending_ = false;
  // Only a volley still in flight is recalled: one whose balls are all back has ended its turn.
  BallManager& volley = *BallManager::instance;
  if (volley.isPlayGame) volley.ResetBall(false);
}

void BrickManager::UpScore(bool undo) {
  DataManager& data = Data();
  UIManager& hud = *UIManager::instance;
  scoreMutiple += 1;
  if (undo) {
    data.SetCurrentScore(undoScore);
  } else if (Mode() == GameMode::SHOOTING) {
    data.SetCurrentScore(data.CurrentScore() + scores_);
  } else {
    int gain = scores_ * scoreMutiple;
    data.SetCurrentScore(data.CurrentScore() + gain);
    hud.SetVolumeScore(gain);
  }
  hud.SetScore();
  // A boss stage's star bar follows its bosses.
  if (Mode() == GameMode::STAGE && !data.IsBossStage()) hud.CheckScoreStar();
}

void BrickManager::ResetScore() {
  scoreMutiple = 0;
  brickCombo = 0;
}

void BrickManager::ComboAnim(int num) {
  engine::Animator* anim = lineAnim_[static_cast<size_t>(num % 2)];
  if (anim) {
    anim->SetFloat("Blend", static_cast<float>(engine::Random::Range(0, 2)));
    anim->SetTrigger("Combo_0" + std::to_string(num % 2 + 1));
  }
  saveComboNum = num;
}

bool BrickManager::CheckBossWarning() const {
  return std::any_of(m_Boss.begin(), m_Boss.end(), [](const BossControl* b) { return b->mWarning; });
}

void BrickManager::CreateBossPrefab(int index, engine::Node* transform, int hp, int rowIndex) {
  // The cell's brick stays hidden (and so inactive): the figure rides on the row in the cell's place.
  engine::Node* row = transform->parent();
  engine::Node* figure = node()->scene().Instantiate(bossStage.at(static_cast<size_t>(index)), row);
  figure->SetLocalScale({1, 1});
  figure->SetLocalPosition(transform->localPosition());
  BossControl& boss = *figure->GetComponent<BossControl>();
  boss.bossHP = hp;
  boss.posCount = rowIndex;
  DelayResetBossTransform(0.1, figure);
}

void BrickManager::DelayResetBossTransform(double time, engine::Node* boss) {
  StartCoroutine(ResetBossTransform(time, boss));
}

engine::Routine BrickManager::ResetBossTransform(double time, engine::Node* boss) {
  co_await engine::WaitForSeconds{time};  // game time
  // Its place on the field: where its row is on its way to.
  const BrickCount& row = *boss->parent()->GetComponent<BrickCount>();
  const engine::Vec2 place{boss->localPosition().x, row.tPos->to.y};
  boss->SetParent(bossTrans, true);
  // The row is still dropping into place: the figure glides the rest of the way by itself.
  BossControl& figure = *boss->GetComponent<BossControl>();
  figure.b_Pos->from = boss->localPosition();
  figure.b_Pos->to = place;
  figure.b_Pos->ResetToBeginning();
  figure.b_Pos->PlayForward();
}

void BrickManager::SetBoss() { bossCnt += 1; }

void BrickManager::EndGameBoss() {
  bossCnt -= 1;
  if (bossCnt > 0) return;
  isClear = true;
  isAutoResetBall = true;
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(20, 0.5f);
  RecallBall();
  // A volley in flight is called back and its end greys the field; between turns (the bomb booster)
  // the grey-out starts here.
  if (!BallManager::instance->isPlayGame) SetBrickGray(0, 1);
}

void BrickManager::TurnWarningSprite(int i) {
  isBrickWarn = isEndGame[static_cast<size_t>(i)];
  TurnWarningSpriteBoss();
}

void BrickManager::TurnWarningSpriteBoss() { warningSprite->SetActive(CheckBossWarning() || isBrickWarn); }

void BrickManager::SetBrickGray(int num, float time) {
  BallManager::instance->SetSpeedUpOff();
  if (num != 0) SoundManager::instance->ChangeEffects(14, 0.5f);
  StartCoroutine(DelayBrickGray(num, time));
}

engine::Routine BrickManager::DelayBrickGray(int num, float time) {
  // The waits are in game time.
  const int n = Rows();
  auto grey = [](BrickCount& row) {
    row.ResetSprite();
    row.SetGray();
  };
  if (EndlessMode()) {
    for (int r = 0; r < n; ++r) {
      if (bundleList[r]->countNum == bundleList[r]->Slots() + 1) lastBrickIdx = r;
    }
    for (int i = 0; i < n; ++i) {
      co_await engine::WaitForSeconds{kGrayStepSeconds};
      grey(*bundleList[(lastBrickIdx + i) % n]);
    }
  } else {
    for (int r = n - 1; r >= 0; --r) {
      if (num == 0) {
        bundleList[r]->FalseBrick(true);
      } else if (isEndGame[r]) {
        co_await engine::WaitForSeconds{kGrayStepSeconds};
        grey(*bundleList[r]);
      }
    }
  }
  for (BossControl* boss : std::vector<BossControl*>(m_Boss)) {
    if (boss->bossHP <= 0) continue;
    co_await engine::WaitForSeconds{kBossGraySeconds};
    boss->SetGray();
  }
  UIManager::instance->SetDelayResult(num, time);
}

void BrickManager::OnemoreSet() {
  if (lastMoreCheck) lastMoreCheck->GetComponent<BrickCount>()->OnMoreCheck();
  lastMoreCheck = nullptr;
  DataManager& data = Data();
  data.SetSaveFile(true);
  isOneMore = true;
  data.SetOnemore(true);
  UIManager::instance->ResultOneMoreBtnDelete();
  data.isGameClear = true;
  LobbyController::instance->SetTween(UIState::ResultSuc, false);
}

void BrickManager::Update() {
  if (Mode() != GameMode::SHOOTING) return;
  LobbyController& controller = *LobbyController::instance;
  if (controller.timer >= 60) {
    controller.tweenTime *= 0.9f;
    for (BrickCount* row : bundleList) row->SetTweenDuration(controller.tweenTime);
    controller.timer = 0;
  }
}

void BrickManager::SetShootingPace() {
  // The rows slide without a pause: each move runs at an even speed in game time (the pause stops
  // it) for tweenTime, and the end of one row's move is the next advance. Every row moves with it.
  for (BrickCount* row : bundleList) {
    row->SetTweenDuration(LobbyController::instance->tweenTime);
    row->tPos->ignoreTimeScale = false;
    row->tPos->curve = engine::Tweener::Curve::Linear;
  }
  if (!bundleList.empty()) bundleList.front()->tPos->onFinished.push_back([this] { EndBrickCountMove(); });
}

void BrickManager::SetShootingRowsMoving(bool moving) {
  for (BrickCount* row : bundleList) row->tPos->SetEnabled(moving);
}

void BrickManager::SetShootingBrickDown(float time) {
  LobbyController& controller = *LobbyController::instance;
  controller.tweenTime = time;
  for (BrickCount* row : bundleList) row->SetTweenDuration(time);
  controller.timer = 0;
}

void BrickManager::EndBrickCountMove() {
  if (Mode() == GameMode::SHOOTING) SetUpCount(false);
}

void BrickManager::Init() {
  brickCount = 0;
  counts_ = 0;
}

void BrickManager::DeleteHoleItem() {
  // Only what is a hole still: a slot's object may hold another item by now.
  for (Items* hole : holeList) {
    if (hole->IsHole()) hole->BottomTrue();
  }
}

void BrickManager::BrickClear() {
  // Only bricks that stand are destroyed: an empty slot has nothing to break (and no row to clear).
  for (BrickCount* row : bundleList) {
    for (Brick* b : row->bricks_) {
      if (b->hitCnt > 0) b->FalseMySelf();
    }
  }
}

engine::Node* BrickManager::RowOf(engine::Node* brick) const {
  for (engine::Node* n = brick; n; n = n->parent()) {
    if (n->parent() == node()) return n;
  }
  return nullptr;
}
