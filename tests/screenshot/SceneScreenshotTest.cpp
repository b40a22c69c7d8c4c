// Pictures of the game's scenes as a player sees them, drawn by the game's own renderer on an X
// display and written to screenshots/NAME.png in the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/video/Image.h"
#include "lobby/BallSelectBtn.h"
#include "lobby/BallSkillInfoPupControl.h"
#include "lobby/BallViewControl.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzlePupControl.h"
#include "lobby/PuzzleSetItemControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "lobby/StageSetControl.h"
#include "play/balls/BallManager.h"
#include "play/balls/DottedLineNgui.h"
#include "play/balls/_2D_Reflection.h"
#include "play/field/BossControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/GameContents.h"
#include "play/field/Items.h"
#include "play/field/NewCurrentShipShow.h"
#include "play/hud/UIManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "scenes/LobbyScene.h"
#include "scenes/ShootingHud.h"
#include "services/AdsManager.h"
#include "services/HouseAdPlayer.h"
#include "tests/helpers/FieldAtTurn.h"
#include "tests/helpers/GameCamera.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"
#include "tests/helpers/XvfbDisplay.h"

// SDL's x11 driver opens D-Bus, whose library keeps its buffers for the life of the process (only
// dbus_shutdown frees them, which SDL leaves to the application); the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// One fresh game per picture, so that no picture depends on what an earlier one left behind.
class Game final : public GameHarness {
 public:
  // Rows that have stepped down this often still stand above the floor line.
  static constexpr int kRowsAboveFloor = 8;
  Game() { KeepLobbyEmpty(); }

  // A stage game started as the stage map starts it, from its stage file.
  void StartStage(int stage) {
    data().SetCurGameStage(stage);
    ASSERT_TRUE(data().GameStartCall(GameMode::STAGE)) << data().MapLoadError();
    RunFor(1.5);
  }
  // A stage holding the speaker, the five bombs, the dynamite, a 2x2 block and a sliding block among
  // plain bricks.
  void BombsAndBlocks() {
    OpenStageFile(StageLayout({"3 3 3 3 3 3 Y4 Y 3", "s4 2 h3 . v3 . c3 2 2", "4 . . D9 d . . x3 4",
                               "T4 q3 . d d . . S12 S", "T 5 5 5 5 5 5 S S"}));
  }
  // The same stage a moment after its dynamite went off: the field bombed, and the shock wave rippling
  // out over the block.
  void DynamiteShockWave() {
    BombsAndBlocks();
    BrickManager::instance->bundleList[2]->SlotBrick(3)->OnLaser(9);
    RunFor(1.1);
    EXPECT_FALSE(ui().thisCamera->ShockWaves().empty());
  }
  // A stage laid out with lasers among the bricks; a ball passes the horizontal laser of the second
  // line, the vertical one of the third and the diagonal one of the fourth, and the picture is taken
  // while their lines flash.
  void LasersFiring() {
    OpenStageFile(StageLayout(
        {"3 3 3 3 3 3 3 3 3", "H 2 . 2 . 2 . 2 1", "4 . 4 . 4 . 4 V 4", ". 2 . . X . . 2 .", "5 5 . 5 . 5 . 5 5"}));
    BallMove& ball = *volley().ballList.front();
    for (engine::Vec2 cell : {engine::Vec2{0, 1}, engine::Vec2{7, 2}, engine::Vec2{4, 3}}) {
      Items& laser = *board().bundleList[static_cast<size_t>(cell.y)]->SlotItem(static_cast<int>(cell.x));
      laser.OnTriggerEnter2D(ball.cc2D);
    }
    EXPECT_NE(GameContents::instance->item[0]->localPosition(), GameContents::kAway);
    EXPECT_NE(GameContents::instance->item[3]->localPosition(), GameContents::kAway);
    EXPECT_NE(GameContents::instance->item[9]->localPosition(), GameContents::kAway);
  }
  // Boss stage 50 with its two bosses, one of them hit 30 times: hurt, and the star bar a third full.
  void TwoBossesHit() {
    StartStage(50);
    ASSERT_EQ(BrickManager::instance->m_Boss.size(), 2u);
    for (int i = 0; i < 30; ++i) BrickManager::instance->m_Boss[0]->HitBossCount(1);
    RunFor(0.3);
    EXPECT_GT(ui().bossScore, 0.1f);
  }
  // The splash, in the development environment or not.
  void Splash(bool development = false) {
    data().isDevelopment = development;
    world.LoadSceneNow(static_cast<int>(SceneType::Preload));
    RunFor(1.0);
    EXPECT_EQ(world.ActiveScene()->Find("Preload/TestTools")->activeSelf(), development);
  }
  // The lobby as the splash leads into it, on its `view`.
  void Lobby(LobbyState view = LobbyState::Lobby) {
    world.RegisterScene(static_cast<int>(SceneType::Lobby), "Lobby", [](engine::Scene& s) { LobbyScene::Build(s); });
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.5);
    if (view != LobbyState::Lobby) Tap(world.ActiveScene()->Find(LobbyScene::TabPath(view))->position());
    RunFor(1.0);
  }
  // The Housing view on set `set` with `pieces` of its pieces earned (11: its reward taken), the
  // player at the set's first stage.
  void Housing(int set, int pieces) {
    for (int s = 1; s <= 200 * set; ++s) data().SetStageClearList(s - 1, 2);
    data().SetStageClearList(200 * set, 1);
    for (int g = 0; g <= set; ++g) {
      const int earned = g < set ? 11 : pieces;
      for (int c = 0; c < std::min(earned, 10); ++c) {
        data().SetChapterStateList(10 * g + c, static_cast<int>(StageStarState::complete));
      }
      data().SetHousingStateList(g, earned);
    }
    Lobby(LobbyState::Housing);
    EXPECT_EQ(LobbyManager::instance->housingList->idx, set);
  }
  // The lobby with its stage map open, the stages before `current` cleared with stars (those without
  // any yet get one to three).
  // With `completed`, only that many chapters have their reward taken.
  void StageMap(int current = 1, int completed = -1) {
    if (completed < 0) completed = (current - 1) / 20;
    for (int s = 1; s < current; ++s) {
      data().SetStageClearList(s - 1, 2);
      if (data().GetStageStarList(s - 1) == 0) data().SetStageStarList(s - 1, 1 + s % 3);
    }
    data().SetStageClearList(current - 1, 1);
    for (int c = 0; c < completed; ++c) data().SetChapterStateList(c, static_cast<int>(StageStarState::complete));
    data().SetChapterStateList((current - 1) / 20, static_cast<int>(StageStarState::collect));
    Lobby();
    Tap(world.ActiveScene()->Find(LobbyScene::kMapButton)->position());
    RunFor(0.6);
    EXPECT_EQ(LobbyManager::instance->curPopup, LobbyManager::instance->stagePup);
  }
  // Chapter 1's 60 stars collected and its reward taken from the map, mid-animation.
  void ChapterReward() {
    for (int s = 1; s <= 20; ++s) data().SetStageStarList(s - 1, 3);
    StageMap(21, 0);
    StagePupControl& map = *LobbyManager::instance->stagePup;
    const engine::Node* reward = map.myStageSetList[StagePupControl::kRows - 1]->RewardBtnObjs[1];
    ASSERT_TRUE(reward->activeInHierarchy());
    Tap(reward->position());
    RunFor(0.9);
    EXPECT_TRUE(map.myHousingRewardPup->isAniPlay);
  }
  // A CLASSIC field as it stands at `turn`, settled in place.
  void ClassicAtTurn(int turn) {
    Open(GameMode::CLASSIC);
    RunFor(0.3);
    AdvanceFieldTo(world, turn, kRowsAboveFloor);
    RunFor(0.5);
  }
  // A shooting game some seconds in: two upgrades bought, the finger held up and to the left.
  void ShootingMidGame() {
    Start(GameMode::SHOOTING, 10);
    RunFor(0.2);
    volley().GetMoney(150);
    RunFor(0.1);
    PressButton(ShootingHud::ButtonPath(0));
    PressButton(ShootingHud::ButtonPath(2));
    Aim({-200, 60});
    RunFor(7);
  }
  // Keys typed one a frame (with Shift held or not), straight into the game's input.
  void Keys(std::initializer_list<SDL_Keycode> keys, bool shift = false) {
    for (SDL_Keycode key : keys) {
      world.input().PushKey(key, true, false, shift);
      world.input().PushKey(key, false, false, shift);
      RunFor(kFrame);
    }
    RunFor(0.3);
  }
  // The game ends with `score` on result `kind` (as the field's grey-out ends), and the panel pops in.
  void Finish(int kind, int score) {
    data().SetCurrentScore(score);
    ui().SetScore();
    if (data().CurGameMode() == GameMode::STAGE) ui().CheckScoreStar();
    ui().Continue(kind);
    RunFor(0.6);
  }
};

struct Shot {
  std::string name;
  // Plays a fresh game up to the moment of the picture, checking that the game is where it should be.
  std::function<void(Game&)> play;
};

// The scenes, one line each.
const std::vector<Shot>& Shots() {
  using G = Game&;
  // clang-format off
  static const std::vector<Shot> shots = {
      {"preload_splash", [](G g) { g.Splash(); }},
      {"preload_exit_popup", [](G g) { g.Splash(); g.PressBack(); g.RunFor(0.6); EXPECT_TRUE(g.world.ActiveScene()->Find("Preload/Popups/ExitPopup")->GetComponent<ExitPupControl>()->IsOpen()); }},
      {"preload_dev_switches", [](G g) { g.Splash(true); }},
      {"lobby_home", [](G g) { g.Lobby(); }},
      {"lobby_modes", [](G g) { g.Lobby(LobbyState::Mode); }},
      {"lobby_shop", [](G g) { g.Lobby(LobbyState::Shop); }},
      {"lobby_balls", [](G g) { g.Lobby(LobbyState::Character); }},
      {"lobby_housing", [](G g) { g.Lobby(LobbyState::Housing); }},
      {"lobby_ball_detail", [](G g) { g.Lobby(LobbyState::Character); g.Tap(LobbyManager::instance->myBallView->ballBtnArr[7]->node()->position()); g.RunFor(0.9); EXPECT_TRUE(LobbyManager::instance->myBallView->ballSkill->IsOpen()); }},
      {"lobby_housing_set1_half", [](G g) { g.Housing(0, 5); }},
      {"lobby_housing_set1_complete", [](G g) { g.Housing(0, 11); }},
      {"lobby_housing_set2_empty", [](G g) { g.Housing(1, 0); }},
      {"lobby_housing_set2_half", [](G g) { g.Housing(1, 5); }},
      {"lobby_housing_set2_complete", [](G g) { g.Housing(1, 11); }},
      {"lobby_housing_set3_empty", [](G g) { g.Housing(2, 0); }},
      {"lobby_housing_set3_half", [](G g) { g.Housing(2, 5); }},
      {"lobby_housing_set3_complete", [](G g) { g.Housing(2, 11); }},
      {"lobby_housing_set4_empty", [](G g) { g.Housing(3, 0); }},
      {"lobby_housing_set4_half", [](G g) { g.Housing(3, 5); }},
      {"lobby_housing_set4_complete", [](G g) { g.Housing(3, 11); }},
      {"lobby_housing_set5_empty", [](G g) { g.Housing(4, 0); }},
      {"lobby_housing_set5_half", [](G g) { g.Housing(4, 5); }},
      {"lobby_housing_set5_complete", [](G g) { g.Housing(4, 11); }},
      {"lobby_housing_completion", [](G g) { g.Housing(0, 10); g.RunFor(2); EXPECT_TRUE(LobbyManager::instance->housingPup->IsOpen()); }},
      {"lobby_stage_map", [](G g) { g.StageMap(); }},
      {"lobby_stage_map_page3", [](G g) { g.StageMap(437); EXPECT_EQ(LobbyManager::instance->stagePup->table_idx, 2); }},
      {"lobby_chapter_reward", [](G g) { g.ChapterReward(); }},
      {"lobby_house_video", [](G g) { g.Lobby(); AdsManager::instance->player->Play(1); g.RunFor(2.5); EXPECT_TRUE(AdsManager::instance->player->CloseShown()); }},
      {"ingame_classic_start", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(1.0); }},
      {"ingame_volley_in_flight", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(1.0); g.Fire({-160, 300}); g.RunFor(0.35); EXPECT_TRUE(BallManager::instance->isPlayGame); }},
      {"ingame_pause_panel", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(LobbyController::kPauseLockSeconds + 0.1); g.PressBack(); g.RunFor(0.6); EXPECT_EQ(g.controller().uiState, UIState::Pause); }},
      {"ingame_aim_guide", [](G g) { g.StartStage(25); g.Aim({-300, -100}); const auto& p = g.guide.caster->points; ASSERT_GE(p.size(), 3u); EXPECT_NEAR(p[1].x, -IngameField::kHalfWidth + IngameField::kBallRadius, 1); EXPECT_GT(p[2].y, p[1].y); EXPECT_GT(p[2].x, -IngameField::kHalfWidth + 2 * IngameField::kBallRadius); EXPECT_FALSE(g.guide.dots->dots.empty()); }},
      {"ingame_pause_focus_ring", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(LobbyController::kPauseLockSeconds + 0.1); g.PressBack(); g.RunFor(0.6); g.Keys({SDLK_TAB, SDLK_TAB, SDLK_RIGHT}); EXPECT_EQ(g.controller().uiState, UIState::Pause); }},
      {"ingame_controls_page", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(LobbyController::kPauseLockSeconds + 0.1); g.PressBack(); g.RunFor(0.6); g.Keys({SDLK_TAB}, true); g.Keys({SDLK_RETURN, SDLK_TAB}); EXPECT_TRUE(g.hud.root->Find("Overlay/PausePanel/ControlsPage")->activeSelf()); }},
      {"ingame_classic_turn40", [](G g) { g.ClassicAtTurn(40); EXPECT_EQ(BrickManager::instance->brickCount, 40); EXPECT_EQ(g.controller().uiState, UIState::InGame); }},
      {"ingame_stage_15_slots", [](G g) { g.StartStage(25); EXPECT_EQ(BrickManager::instance->bCount, 15); }},
      {"ingame_stage_21_slots", [](G g) { g.StartStage(47); EXPECT_EQ(BrickManager::instance->bCount, 21); }},
      {"ingame_lasers_firing", [](G g) { g.LasersFiring(); }},
      {"ingame_bombs_and_blocks", [](G g) { g.BombsAndBlocks(); }},
      {"ingame_boss_stage_two_bosses", [](G g) { g.TwoBossesHit(); }},
      {"ingame_cheer_four_rows", [](G g) { g.StartStage(5); g.board().saveComboNum = 4; g.ui().BottmSetting(); g.RunFor(0.45); EXPECT_EQ(g.ui().shipShow->charAnim->CurrentState(), "Marlo_02"); }},
      {"ingame_dynamite_shock_wave", [](G g) { g.DynamiteShockWave(); }},
      {"ingame_stage_tutorial", [](G g) { g.store.DeleteKey("StartTutorial"); g.StartStage(1); EXPECT_EQ(g.controller().uiState, UIState::Tutorial2); }},
      {"ingame_stage_score_stars", [](G g) { g.StartStage(5); g.data().SetCurrentScore(g.data().curMapDataList.StartArr[2] * 7 / 10); g.ui().SetScore(); g.ui().CheckScoreStar(); g.RunFor(0.1); EXPECT_TRUE(g.ui().ScoreStarImgs[1]->activeSelf()); }},
      {"ingame_stage_cleared", [](G g) { g.StartStage(12); g.Finish(0, 1240); EXPECT_EQ(g.controller().uiState, UIState::ResultSuc); }},
      {"ingame_stage_failed", [](G g) { g.StartStage(12); g.Finish(1, 860); EXPECT_EQ(g.controller().uiState, UIState::ResultFailed); }},
      {"ingame_classic_end", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(1.5); g.Finish(2, 1480); EXPECT_EQ(g.controller().uiState, UIState::BestScore); }},
      {"ingame_reward_popup", [](G g) { g.StartStage(12); g.Finish(1, 2000); EXPECT_TRUE(g.ui().rewardPup->IsOpen()); }},
      {"ingame_shooting_tutorial", [](G g) { g.data().SetShootingTuto(false); g.Start(GameMode::SHOOTING, 10); g.RunFor(0.6); EXPECT_EQ(g.controller().uiState, UIState::ShootingTuto); }},
      {"ingame_shooting_mid_game", [](G g) { g.ShootingMidGame(); EXPECT_TRUE(g.volley().isFire); EXPECT_GT(g.volley().shotCount, 5); }},
      {"ingame_booster_bar_counts", [](G g) { g.SetStock(InstanceItem::AllBlockDamage, 0); g.SetStock(InstanceItem::DoubleBall, 2); g.SetCoins(150); g.StartStage(12); EXPECT_TRUE(g.hud.root->Find("BottomBar/Boosters/AllBlockDamage/Lock")->activeSelf()); }},
      {"ingame_continue_countdown", [](G g) { g.SetCoins(500); g.Open(GameMode::CLASSIC); g.RunFor(1.0); for (int i = 0; i < 30 && !g.ui().isResult; ++i) { g.board().SetUpCount(false); g.RunFor(1); } g.RunFor(2); EXPECT_TRUE(g.ui().isContinueGame); }},
      {"ingame_continue_taken", [](G g) { g.SetCoins(500); g.Open(GameMode::CLASSIC); g.RunFor(1.0); for (int i = 0; i < 30 && !g.ui().isResult; ++i) { g.board().SetUpCount(false); g.RunFor(1); } g.RunFor(0.6); EXPECT_TRUE(g.PressButton("Overlay/Continue/Coins")); g.RunFor(0.3); EXPECT_EQ(g.controller().uiState, UIState::InGame); }},
      {"lobby_upgrades", [](G g) { g.data().SetStartBall(12); g.data().SetFirePower(100); g.Lobby(); g.Tap(g.world.ActiveScene()->Find("Lobby/Views/Content/Home/Upgrades")->position()); g.RunFor(0.6); EXPECT_EQ(g.world.ActiveScene()->Find("Lobby/Popups/Upgrades")->GetComponent<PopupBase>(), LobbyManager::instance->curPopup); }},
      {"ingame_no_video_over_reward_popup", [](G g) { g.StartStage(12); g.Finish(1, 2000); g.ui().ClickRewardAdBtn1(); g.RunFor(0.6); EXPECT_TRUE(g.ui().myAdsMessPup->IsOpen()); }},
  };
  // clang-format on
  return shots;
}

std::filesystem::path ScreenshotDir() {
  // The test binary lives in <build>/bin.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
}

// How many different colours the picture has, and the share of its pixels the commonest one covers.
struct Colours {
  size_t distinct = 0;
  double commonest = 1;
};
Colours CountColours(const engine::Image& image) {
  std::unordered_map<uint32_t, size_t> counts;
  size_t top = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) top = std::max(top, ++counts[image.Pixel(x, y)]);
  }
  double pixels = static_cast<double>(image.Width()) * image.Height();
  return {counts.size(), pixels > 0 ? top / pixels : 1};
}

// The share of pixels where two pictures of the same size differ by more than a rounding step,
// counted only until it passes `enough` (two scenes mostly part within their first rows).
double DifferentPixels(const engine::Image& a, const engine::Image& b, double enough) {
  const size_t pixels = static_cast<size_t>(a.Width()) * a.Height();
  const auto stop = static_cast<size_t>(enough * static_cast<double>(pixels));
  size_t different = 0;
  const uint8_t *p = a.Data(), *q = b.Data();
  for (size_t i = 0; i < pixels && different <= stop; ++i, p += 4, q += 4) {
    if (std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 || std::abs(p[2] - q[2]) > 8) ++different;
  }
  return static_cast<double>(different) / static_cast<double>(pixels);
}

}  // namespace

TEST(SceneScreenshot, EverySceneDrawsItsOwnPicture) {
  if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
    GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh test installs xvfb)";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not answer";
  std::unique_ptr<GameCamera> camera;
  try {
    camera = std::make_unique<GameCamera>();
  } catch (const std::runtime_error& e) {
    FAIL() << e.what();
  }
  ASSERT_EQ(camera->Driver(), "x11");
  ASSERT_TRUE(camera->FullSize()) << camera->Size().x << "x" << camera->Size().y;

  std::filesystem::path dir = ScreenshotDir();
  std::filesystem::create_directories(dir);
  std::vector<engine::Image> pictures;
  for (const Shot& shot : Shots()) {
    SCOPED_TRACE(shot.name);
    Game game;
    shot.play(game);
    pictures.push_back(camera->Shoot(game.world));
    const engine::Image& picture = pictures.back();
    ASSERT_EQ(picture.Width(), engine::LogicalScreen::kWidth);
    ASSERT_EQ(picture.Height(), engine::LogicalScreen::kHeight);
    EXPECT_TRUE(picture.WritePng((dir / (shot.name + ".png")).string()));
    // A finished game screen: many shades, no colour covering nearly all of it.
    Colours colours = CountColours(picture);
    EXPECT_GE(colours.distinct, 200u);
    EXPECT_LE(colours.commonest, 0.9);
  }
  // The empty field at the start is the navy backdrop from wall to wall (a stretched sprite: once
  // drawn with other parts of the atlas in it on the software renderer).
  const engine::Image& start = pictures.front();
  for (int x = 60; x <= 660; x += 60) {
    const uint8_t* p = start.At(x, 600);
    EXPECT_LT(p[0] + p[1] + p[2], 3 * 110) << "field at x " << x;
    EXPECT_GT(p[2], p[0]) << "field at x " << x << " is not navy";
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(DifferentPixels(pictures[i], pictures[j], 0.002), 0.002)
          << Shots()[i].name << " vs " << Shots()[j].name;
    }
  }
}

// The renderer keeps its picture and draws again only where a frame's draw list changed: frame after
// frame of screens where something moves, that picture must be the very one a renderer drawing every
// frame whole gives.
TEST(SceneScreenshot, DrawingOnlyWhatChangedGivesTheSamePictures) {
  if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
    GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh installs xvfb)";
  }
  XvfbDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not answer";
  std::unique_ptr<GameCamera> kept, whole;
  try {
    kept = std::make_unique<GameCamera>(true);
    whole = std::make_unique<GameCamera>(false);
  } catch (const std::runtime_error& e) {
    FAIL() << e.what();
  }
  using G = Game&;
  struct Moving {
    std::string name;
    std::function<void(Game&)> start;
    std::function<void(Game&, int frame)> each;  // what a frame does before it is drawn
    bool small = true;                           // only a small part moves
  };
  const auto nothing = [](G, int) {};
  // clang-format off
  const std::vector<Moving> screens = {
      {"stage map, its glow pulsing", [](G g) { g.StageMap(); }, nothing},
      {"stage map, its rows dragged", [](G g) { g.StageMap(); g.Pointer(engine::PointerEvent::Type::Down, {0, 0}); },
       [](G g, int f) { g.world.input().PushPointer(engine::PointerEvent::Type::Move, {0, static_cast<float>(f % 10) * 6}); }},
      {"reward popup, its rays turning", [](G g) { g.StartStage(12); g.Finish(1, 2000); }, nothing},
      {"lobby, the view sliding to the shop", [](G g) { g.Lobby(); g.Tap(g.world.ActiveScene()->Find(LobbyScene::TabPath(LobbyState::Shop))->position()); }, nothing, false},
      {"aim moving", [](G g) { g.StartStage(25); g.Aim({-300, -100}); },
       [](G g, int f) { g.world.input().PushPointer(engine::PointerEvent::Type::Move, {-300.0f + 25.0f * static_cast<float>(f), -100}); }},
      {"volley in flight", [](G g) { g.Open(GameMode::CLASSIC); g.RunFor(1.0); g.Fire({-160, 300}); }, nothing},
      {"dynamite's shock wave, then the field", [](G g) { g.DynamiteShockWave(); }, nothing, false},
  };
  // clang-format on
  for (const Moving& screen : screens) {
    SCOPED_TRACE(screen.name);
    Game game;
    screen.start(game);
    float least = 1;  // the smallest share of the screen a frame drew again
    for (int frame = 0; frame < 24; ++frame) {
      screen.each(game, frame);
      game.world.Frame(Game::kFrame);
      const engine::Image a = kept->Shoot(game.world), b = whole->Shoot(game.world);
      ASSERT_EQ(a.Width(), b.Width());
      ASSERT_EQ(a.Height(), b.Height());
      int different = 0, first = -1;
      for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
          if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
          if (different++ == 0) first = y * a.Width() + x;
        }
      }
      ASSERT_EQ(different, 0) << "frame " << frame << ", first at x " << first % a.Width() << " y "
                              << first / a.Width();
      least = std::min(least, kept->DrawnShare());
    }
    if (screen.small) {
      EXPECT_LT(least, 0.5f) << "the kept picture was drawn whole every frame";
    }
  }
}
