#pragma once
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "core/BlockTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Animator;
class Node;
class ParticleEmitter;
}  // namespace engine
class BossControl;
class Brick;
class BrickCount;
class Items;
class SideWall;

// The brick field of one board: a ring of rows that steps one row down at the end of every turn,
// the turn counter, scoring and the row-clear combo, the danger warning, the cleared field and the
// grey-out that comes before every result.
class BrickManager : public engine::Component {
 public:
  static BrickManager* instance;

  // Every row is this tall; a row enters at kEntryY and settles at kTopY (above the correction).
  static constexpr float kRowHeight = 74;
  static constexpr float kEntryY = 347;
  static constexpr float kTopY = 273;
  // Seconds of real time between a cleared field and the recall.
  static constexpr double kRecallSeconds = 0.5;
  // Game seconds between two rows of the grey-out.
  static constexpr double kGrayStepSeconds = 0.05;
  // Game seconds before each living boss greys.
  static constexpr double kBossGraySeconds = 0.01;

  // Board values.
  int bIndex = 0;
  int bCount = 9;
  std::vector<BrickCount*> bundleList;
  std::vector<bool> isEndGame;
  std::vector<Items*> holeList;
  std::array<engine::Animator*, 2> lineAnim_{};
  engine::Node* warningSprite = nullptr;
  SideWall* wallCheck = nullptr;
  engine::ParticleEmitter* continueFx = nullptr;
  std::vector<engine::Template> bossStage;  // the boss figures by monster number (block kind minus 32)
  engine::Node* bossTrans = nullptr;        // the layer the figures stand on once they leave their row
  int scores_ = 10;
  int increseCnt = 2;
  float roTime = 2;

  // Run-time state.
  int brickCount = 0;  // turn counter
  int counts_ = 0;     // row cursor
  bool isOver = false;
  int TopbundleNum = 0;
  int addLineNumber = 0;
  bool isStage = false;
  bool isClear = false;
  int bossCnt = 0;                   // bosses living on the field (a boss stage's figures count themselves in)
  std::vector<BossControl*> m_Boss;  // the figures standing on the field
  bool isAutoResetBall = false;
  int scoreMutiple = 0;
  int brickCombo = 0;
  int saveComboNum = 0;
  int undoScore = 0;
  bool isBrickWarn = false;
  int lastBrickIdx = 0;
  int moreCnt_ = 0;
  bool isOneMore = false;
  engine::Node* lastMoreCheck = nullptr;  // the row whose brick touched the floor line
  bool continueThisStage = false;
  bool isAllBomb = false;
  std::vector<Brick*> allBombBrickList;  // every dynamite block set up in the game
  // Dynamite blocks whose blast and end are still to come (a second of real time after they broke).
  // The turn they broke in lasts until then: their recall ends it.
  int blastsToCome = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // false: one turn's advance; true: restores the saved endless game.
  void SetUpCount(bool isBool);
  // Row `cnt` holds bricks (isTrue) or not; a field without any recalls the balls.
  void EndGameCheck(int cnt, bool isTrue);
  // Scores one destroyed brick, or (undo) goes back to the snapshot's score.
  void UpScore(bool undo);
  void ResetScore();
  // The row-clear animation of the num-th row cleared in this turn.
  void ComboAnim(int num);
  // The danger warning from row i.
  void TurnWarningSprite(int i);
  void TurnWarningSpriteBoss();
  // Boss stages: figure `index` with `hp` hit points on the cell of `transform` (a brick) in row
  // rowIndex; a moment later it leaves the row and stands on the field by itself.
  void CreateBossPrefab(int index, engine::Node* transform, int hp, int rowIndex);
  void DelayResetBossTransform(double time, engine::Node* boss);
  // A figure joins the field; the last one to go wins the stage.
  void SetBoss();
  void EndGameBoss();
  bool isAddLineMore() const;
  // Every ball in flight comes back 0.5 s of real time later.
  void RecallBall();
  // The field emptied between volleys: its next line comes on, or with none left the stage is won.
  void SettleEmptiedField();
  // The grey-out before result `num` (0 cleared, 1 failed, 2 end of an endless game), shown
  // `time` seconds after it.
  void SetBrickGray(int num, float time);
  // The one-more chance after a lost endless game.
  void OnemoreSet();
  void Init();
  void DeleteHoleItem();
  void SetShootingBrickDown(float time);
  // Stops the shooting mode's rows where they are, or lets them slide on.
  void SetShootingRowsMoving(bool moving);
  void EndBrickCountMove();
  // Destroys every brick of the field.
  void BrickClear();
  // The row (a direct child of this board) that holds `brick`, or nullptr.
  engine::Node* RowOf(engine::Node* brick) const;
  int Rows() const { return static_cast<int>(bundleList.size()); }
  // Sets a stage field up from the stage file's start lines (at the start of a STAGE or BALL100 game).
  void SetStageMode();

  // Fixed and spinning blocks keep their height: at each advance they move from row BrickCountNum
  // into the row above, in slot BrickNum (isLock: the bricks above in the column move up with them),
  // and bricks they push away go into the row below. Items move the same way (type_ Blank, item_).
  // A laser item of kind type_ (Width, Height, Cross or Xcross) at slot BrickNum fires: every brick
  // on its lines loses the cannon's attack in the shooting mode, else one hit. Width and Cross take
  // row BrickCountNum, Height and Cross slot BrickNum of every row; Xcross takes both diagonals by
  // depth, BrickCountNum then being the item row's depth counter.
  void Laser(ItemInfo type_, int BrickCountNum, int BrickNum);
  // A laser sweep is over: the blocks of several cells it hit take the next sweep's hit again.
  void EndLaserSweep();
  // The special block of kind type_ at row BrickCountNum, slot BrickNum goes off: a speaker shakes
  // its eight neighbours (one hit each), a bomb breaks its row, column, cross, both diagonals by depth
  // or the 3x3 square around it (every broken brick scores), the dynamite blows up the whole field a
  // second later. The blast shows at pos when given. Bombs broken by a bomb go off after it, one after
  // another, each once; nothing outside the board is reached.
  void SpecialBlock(BlockTypes type_, int BrickCountNum, int BrickNum, std::optional<engine::Vec2> pos);
  // The dynamite's blast: `time` seconds of real time later every cell of the field is bombed, with
  // the field-wide flash when pos is given and the blast's sound.
  void DelayBomb(double time, std::optional<engine::Vec2> pos);
  // Every row stores its bricks (after the character skill has damaged one).
  void SetSaveSkillBrick();
  void LockBlock(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, bool isLock, int item_);
  void JumpBlcok(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, int item_);
  // Whether a row holds nothing in slot s, looking up from row r for `depth` rows.
  bool isJumpBricksOnLockBrick(int s, int r, int depth) const;
  // What the row above row r holds in slot s (LockBrickMax).
  int NextBrickCheck(int s, int r) const;

  // The rows one row higher and one row lower on the field than row r, in the ring.
  BrickCount& RowAbove(int r) const;
  BrickCount& RowBelow(int r) const;

 private:
  // The shooting mode's rows: their move and the advance at its end.
  void SetShootingPace();
  void DelayStart();
  engine::Routine DelayResetBall(double seconds);
  engine::Routine DelayBrickGray(int num, float time);
  engine::Routine ResetBossTransform(double time, engine::Node* boss);
  bool CheckBossWarning() const;
  float Correction() const;
  // The rows next to row r on the field (r itself, the one above and the one below when they stand one
  // row away from it), each once.
  std::vector<int> RowsAround(int r) const;
  struct Blast {
    BlockTypes type;
    int row;
    int slot;
    std::optional<engine::Vec2> pos;
  };
  void Explode(const Blast& b);
  engine::Routine BombEverything(double time, std::optional<engine::Vec2> pos);
  void Shake(int r, int s);
  // Bombs waiting to go off while a chain is being resolved.
  std::deque<Blast> pendingBlasts_;
  bool blasting_ = false;
  // Speakers whose shake is running: a speaker shaken back by a neighbour does not shake again.
  std::vector<std::pair<int, int>> shakingSpeakers_;
  engine::Scheduler::RoutineId resetBallRoutine_ = 0;
  bool resetBallPending_ = false;
};
