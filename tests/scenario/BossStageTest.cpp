#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "play/field/BoosterEffects.h"
#include "play/field/BossControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/NewCurrentShipShow.h"
#include "scenes/art/BossArt.h"
#include "services/GameSounds.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

// Boss stages played on small layouts: the boss figures with their hit points and faces, the stage
// won by its bosses, the step down and the warning, bombs and lasers on bosses, and the cheer.
class BossStageTest : public ::testing::Test, public GameHarness {
 protected:
  void Play(const std::vector<std::string>& start, const std::vector<std::string>& extra = {}) {
    OpenStageFile(StageLayout(start, extra), 10);
    ASSERT_TRUE(data().IsBossStage());
  }
  BossControl& Boss(size_t i = 0) { return *board().m_Boss.at(i); }
  // Starts of effect `index`, whichever clip of its family each was.
  int EffectsPlayed(int index) {
    return static_cast<int>(std::count_if(audio.Plays().begin(), audio.Plays().end(), [&](const auto& p) {
      for (int clip = 0; clip < GameSounds::FamilyOf(index).Clips(); ++clip) {
        if (p.clip == GameSounds::EffectName(index, clip)) return true;
      }
      return false;
    }));
  }
  void HitBoss(BossControl& boss, int times) {
    for (int i = 0; i < times; ++i) boss.HitBossCount(1);
  }
  // One turn's advance of the field, and its rows' moves.
  void Advance() {
    board().SetUpCount(false);
    RunFor(0.4);
  }
};

}  // namespace

// A boss stage opens with its figure on the field in its cell's place, its hit points on its label,
// counted in, and the boss music.
TEST_F(BossStageTest, TheFigureStandsInItsCellWithItsHitPoints) {
  Play({". . . . . . . . .", ". . . K21 . . . . .", ". . . . . . . . .", ". . . . . . . . .", "1 . . . . . . . 1"});
  ASSERT_EQ(board().m_Boss.size(), 1u);
  BossControl& boss = Boss();
  EXPECT_EQ(board().bossCnt, 1);
  EXPECT_EQ(boss.bossHP, 21);
  EXPECT_EQ(boss.bossLabel->text(), "21");
  EXPECT_EQ(boss.bossFace->spriteName, BossArt::FaceName(0, false));
  EXPECT_EQ(ui().totalBossHp, 21);
  EXPECT_EQ(boss.node()->parent(), board().bossTrans) << "it left its row";
  // Its middle is the middle of its 3x3 cells: slots 3..5, rows 1..3.
  const Brick& cell = *board().bundleList[2]->SlotBrick(4);
  EXPECT_NEAR(boss.Centre().x, cell.node()->position().x, 0.5f);
  EXPECT_NEAR(boss.Centre().y, board().bundleList[2]->node()->position().y, 0.5f);
  EXPECT_EQ(board().bundleList[1]->brickInt[3], 0) << "a boss's cell is no brick";
  bool bossMusic = std::any_of(audio.Plays().begin(), audio.Plays().end(),
                               [](const auto& p) { return p.clip == GameSounds::MusicName(2); });
  EXPECT_TRUE(bossMusic);
}

// Stage 10 as shipped: a volley fired up the open column at the boss's middle hits it; every point it
// takes off scores 10 and fills the star bar, and the bricks the balls break score nothing.
TEST_F(BossStageTest, AVolleyFiredAtTheBossTakesItsHitPoints) {
  data().SetCurGameStage(10);
  ASSERT_TRUE(data().GameStartCall(GameMode::STAGE));
  RunFor(1.5);
  ASSERT_EQ(board().m_Boss.size(), 1u);
  BossControl& boss = Boss();
  const int hp = boss.bossHP;
  EXPECT_EQ(hp, data().curMapDataList.BossHPCount);
  Fire(boss.Centre());
  ASSERT_TRUE(volley().isPlayGame);
  ASSERT_TRUE(VolleyEnded());
  const int taken = hp - boss.bossHP;
  EXPECT_GT(taken, 0);
  EXPECT_EQ(ui().losBossHp, taken);
  EXPECT_EQ(data().CurrentScore(), 10 * taken);
  EXPECT_FLOAT_EQ(ui().bossScore, static_cast<float>(taken) / static_cast<float>(hp));
  EXPECT_EQ(ui().ScoreProgressBar->value(), ui().bossScore);
}

// 21 hit points: the first hit shows the hurt face and a hit effect, the 19th the normal face again,
// the 21st blows the boss up and, with no other boss, wins the stage with the stars of the damage.
TEST_F(BossStageTest, FacesAndEffectsFollowTheHitPointsDownToTheExplosion) {
  Play({". . . . . . . . .", ". . . K21 . . . . .", ". . . . . . . . .", ". . . . . . . . .", "1 . . . . . . . 1"});
  BossControl& boss = Boss();
  const int hitSounds = EffectsPlayed(GameSounds::kBossHit);
  HitBoss(boss, 1);
  EXPECT_EQ(boss.bossHP, 20);
  EXPECT_EQ(boss.bossLabel->text(), "20");
  EXPECT_EQ(boss.bossFace->spriteName, BossArt::FaceName(0, true));
  EXPECT_TRUE(boss.ps_[0]->IsPlaying() || boss.ps_[1]->IsPlaying()) << "no hit effect at 20";
  EXPECT_EQ(EffectsPlayed(GameSounds::kBossHit), hitSounds + 1);
  EXPECT_EQ(ui().losBossHp, 1);
  EXPECT_EQ(data().CurrentScore(), 10);
  HitBoss(boss, 17);
  EXPECT_EQ(boss.bossHP, 3);
  EXPECT_EQ(boss.bossFace->spriteName, BossArt::FaceName(0, true));
  HitBoss(boss, 1);
  EXPECT_EQ(boss.bossFace->spriteName, BossArt::FaceName(0, false));
  HitBoss(boss, 1);
  EXPECT_FALSE(boss.isDead);
  EXPECT_EQ(controller().uiState, UIState::InGame);
  HitBoss(boss, 1);
  EXPECT_TRUE(boss.isDead);
  EXPECT_FALSE(boss.node()->activeSelf());
  EXPECT_EQ(board().bossCnt, 0);
  EXPECT_TRUE(board().bossTrans->Find("BossBoom")) << "no explosion";
  EXPECT_EQ(EffectsPlayed(20), 1);
  // Hits on a boss that has gone change nothing.
  HitBoss(boss, 1);
  EXPECT_EQ(boss.bossHP, 0);
  EXPECT_EQ(ui().losBossHp, 21);
  RunFor(2.5);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_EQ(ui().ret, 3);
  EXPECT_EQ(data().GetStageStarList(9), 3);
}

// Two bosses: every brick broken, and one boss down, win nothing; the second boss wins the stage.
// Bricks a ball breaks in a boss stage score nothing; the stars recorded are the ones the bar shows.
TEST_F(BossStageTest, TheStageIsWonWhenEveryBossIsDown) {
  Play({"2 . . . . . . . 2", "K10 . . . . . J10 . .", ". . . . . . . . .", ". . . . . . . . .", "1 1 . . 1 . . 1 1"});
  ASSERT_EQ(board().m_Boss.size(), 2u);
  EXPECT_EQ(board().bossCnt, 2);
  Brick& brick = *board().bundleList[4]->SlotBrick(4);
  brick.hitCnt = 1;
  brick.SetCollider(volley().ballList.front()->node());
  EXPECT_EQ(data().CurrentScore(), 0);
  board().BrickClear();
  RunFor(0.5);
  EXPECT_FALSE(board().isClear);
  Boss(0).HitBossCount(10);  // the bomb booster's ten points in one hit: one share of the bar
  EXPECT_TRUE(Boss(0).isDead);
  RunFor(1);
  EXPECT_FALSE(board().isClear);
  EXPECT_EQ(controller().uiState, UIState::InGame);
  HitBoss(Boss(1), 10);
  EXPECT_TRUE(board().isClear);
  RunFor(2.5);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_EQ(ui().losBossHp, 11);
  EXPECT_EQ(ui().ret, 1);  // 11 of 20
  EXPECT_TRUE(ui().ScoreStarImgsSuc[0]->activeSelf());
  EXPECT_FALSE(ui().ScoreStarImgsSuc[1]->activeSelf());
  EXPECT_EQ(data().GetStageStarList(9), 1);
  EXPECT_EQ(data().CurGameStage(), 11);
}

// A boss in row 2, three rows tall: the row below it is at depth 5; it steps one row down at every
// second advance and warns once that row is at the floor depth (9): after four steps, eight turns.
// One step more and it stands on the floor line: the stage is lost, with no continue.
TEST_F(BossStageTest, TheBossStepsDownEverySecondTurnAndWarnsAtTheFloorDepth) {
  Play({". . . . . . . . .", ". . . . . . . . .", ". . . K500 . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
       {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . ."});
  BossControl& boss = Boss();
  EXPECT_EQ(boss.posCount, 5);
  const float y0 = boss.Centre().y;
  for (int turn = 1; turn <= 8; ++turn) {
    Advance();
    EXPECT_EQ(boss.posCount, 5 + turn / 2) << "turn " << turn;
    EXPECT_NEAR(boss.Centre().y, y0 - 74.0f * static_cast<float>(turn / 2), 0.5f) << "turn " << turn;
    EXPECT_EQ(boss.mWarning, turn == 8) << "turn " << turn;
    EXPECT_EQ(board().warningSprite->activeSelf(), turn == 8) << "turn " << turn;
  }
  EXPECT_EQ(controller().uiState, UIState::InGame);
  Advance();
  Advance();
  EXPECT_EQ(boss.posCount, 10);
  EXPECT_TRUE(RunUntil([this] { return controller().uiState == UIState::ResultFailed; }, 3))
      << "the boss on the floor line did not end the stage";
}

// Bombs' blasts and laser lines pass over the bosses, whatever cells of theirs they cross; the bomb
// booster takes ten points from every boss at once.
TEST_F(BossStageTest, BombsAndLasersPassOverTheBossesAndTheBombBoosterHitsEveryOne) {
  Play({". . . . . . . . .", "K100 . . . . . J100 . .", ". . . . . . . . .", ". . . . . . . . .", "1 . . . . . . . 1"});
  BossControl& left = Boss(0);
  BossControl& right = Boss(1);
  board().SpecialBlock(BlockTypes::BombNormal_Hor, 2, 4, std::nullopt);  // row 2 crosses both
  RunFor(0.1);
  board().Laser(ItemInfo::Height, 0, 1);  // slot 1: the left boss's middle column
  RunFor(0.1);
  board().Laser(ItemInfo::Cross, 3, 7);  // row 3 crosses both, slot 7 the right one again
  RunFor(0.1);
  board().SpecialBlock(BlockTypes::BombNormal_Box, 2, 1, std::nullopt);  // the left boss's middle
  RunFor(0.1);
  EXPECT_EQ(left.bossHP, 100);
  EXPECT_EQ(right.bossHP, 100);
  EXPECT_EQ(ui().losBossHp, 0);
  BoosterEffects::instance->BottomBombBtn(false);
  EXPECT_EQ(left.bossHP, 90);
  EXPECT_EQ(right.bossHP, 90);
  EXPECT_EQ(ui().losBossHp, 2);  // one share of the bar per hit, whatever the damage
  EXPECT_EQ(board().bundleList[4]->brickInt[0], 0) << "the booster's blast breaks the bricks as well";
}

// The cheer at the end of a turn: rows cleared in it pick the level and its jingle, the ball skin the
// character; a turn without a cleared row, and the hundred-ball mode, cheer not.
TEST_F(BossStageTest, TheCheerFollowsTheRowsClearedInTheTurn) {
  struct Case {
    int skin, rows;
    const char* state;
    int sound;
  };
  for (const Case& c :
       {Case{0, 1, "Marlo_00", 16}, Case{0, 2, "Marlo_01", 17}, Case{0, 3, "Marlo_01", 17}, Case{0, 4, "Marlo_02", 18},
        Case{1, 6, "Tibby_02", 18}, Case{3, 1, "Tibby_00", 16}, Case{0, 0, "Idle", -1}}) {
    SCOPED_TRACE(std::string(c.state) + " rows " + std::to_string(c.rows));
    data().SetBallSprite(c.skin);
    Start(GameMode::STAGE);
    NewCurrentShipShow& cheer = *ui().shipShow;
    EXPECT_EQ(cheer.monsterCount, c.skin);
    EXPECT_EQ(cheer.chearCostume[static_cast<size_t>(c.skin % 2)]->spriteName, data().GetBall(c.skin));
    audio.ClearPlays();
    board().saveComboNum = c.rows;
    ui().BottmSetting();
    RunFor(0.1);
    EXPECT_EQ(cheer.charAnim->CurrentState(), c.state);
    EXPECT_EQ(board().saveComboNum, 0);
    for (int sound : {16, 17, 18}) EXPECT_EQ(EffectsPlayed(sound), sound == c.sound ? 1 : 0) << sound;
  }
  Start(GameMode::BALL100);
  audio.ClearPlays();
  board().saveComboNum = 4;
  ui().BottmSetting();
  RunFor(0.1);
  EXPECT_EQ(ui().shipShow->charAnim->CurrentState(), "Idle");
  EXPECT_EQ(EffectsPlayed(18), 0);
}

namespace {

// The sanitizer build runs about ten times slower; it plays every other one.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStageStep = 20;
#else
constexpr int kStageStep = 10;
#endif

}  // namespace

// The bot plays the first twenty boss stages (10, 20, ..., 200) from their stage files, each to its end,
// cleared or failed, while the field is checked after every physics step; a cleared one moves on.
TEST(BossStageSoak, EveryBossStageEndsAndTheFieldHoldsItsRules) {
  GameHarness game;
  game.KeepLobbyEmpty();
  for (int stage = 10; stage <= 200; stage += kStageStep) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    game.data().SetCurGameStage(stage);
    ASSERT_TRUE(game.data().GameStartCall(GameMode::STAGE));
    game.RunFor(0.2);
    ASSERT_TRUE(game.data().IsBossStage());
    engine::Node* node = game.world.ActiveScene()->CreateNode("Soak");
    auto* bot = node->AddComponent<AutoPlayer>(1, 1);
    auto* watch = node->AddComponent<FieldWatch>();
    while (!bot->Done()) game.world.Frame(1.0 / 30);
    EXPECT_FALSE(bot->stuck);
    ASSERT_EQ(bot->games.size(), 1u);
    const auto& played = bot->games.front();
    EXPECT_EQ(played["bosses"].get<int>(), static_cast<int>(BrickManager::instance->m_Boss.size()));
    EXPECT_GE(played["bosses"].get<int>(), 1);
    if (played["result"] == "cleared") {
      EXPECT_EQ(played["boss_hp_left"], 0);
      EXPECT_EQ(game.data().CurGameStage(), stage + 1);
    } else {
      EXPECT_EQ(played["result"], "failed");
      EXPECT_GT(played["boss_hp_left"].get<int>(), 0);
    }
    EXPECT_EQ(bot->escaped, 0);
    EXPECT_GT(watch->steps, 0);
    EXPECT_EQ(watch->brickMismatches, 0) << watch->firstBreak;
    EXPECT_EQ(watch->bossMismatches, 0) << watch->firstBreak;
    EXPECT_EQ(watch->ballsOutside, 0) << watch->firstBreak;
    // The panel (and a reward popup in front of it) is left for the lobby, where the next boss stage starts.
    auto inLobby = [&] {
      return game.world.ActiveSceneIndex() == static_cast<int>(SceneType::Lobby) && !game.world.IsLoadingScene();
    };
    for (int back = 0; back < 10 && !game.RunUntil(inLobby, 0.6); ++back) game.PressBack();
    ASSERT_TRUE(inLobby());
  }
}
