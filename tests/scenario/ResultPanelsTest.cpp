/*
 * Plays whole games in a test harness and checks what the end of a game records, shows, logs and
 * leads to. The usual path is Play, which opens a mode and stage, then Finish, which sets a score
 * and raises a result, then TapOn, which presses a button on the panel; the tests then read the
 * scene, game data, analytics log and reports. State carries over from game to game within a test,
 * so coins, best scores and logged events pile up, and tests that loop compare with a count taken
 * beforehand. The wall clock is set by hand, apart from the time that RunFor plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/LoadingPupControl.h"
#include "services/GPGSManager.h"
#include "tests/helpers/GameHarness.h"

namespace {

using LoggedEvents = std::vector<AnalyticsLog::Event>;

// The in-game scene's result panels, reached as the field's grey-out reaches them and left through
// their buttons, tapped where they are drawn, and through the back key.
class ResultPanelsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    KeepLobbyEmpty();
    // Far from either reward of the bonus bar unless a test fills it.
    data().SetIngameRewardLevel(DataManager::maxIngameRewardLevel);
  }

  // A game of `mode` (a stage's file loaded as the lobby would), played until the pause is allowed.
  void Play(GameMode mode, int stage = 1) {
    // Mode and stage go in first: SetCurSelectMap takes no arguments, so it has to find them in
    // the data.
    data().SetCurGameMode(mode);
    data().SetCurGameStage(stage);
    if (mode == GameMode::STAGE || mode == GameMode::BALL100) {
      // A fatal assertion leaves this helper alone, not the test that called it: the caller goes
      // on, but with no new scene opened.
      ASSERT_TRUE(data().SetCurSelectMap());
    }
    data().SetStageStarScore();
    Open(mode, stage, data().curMapDataList.curRow);
    RunFor(1.5);
  }
  // The game ends with `score` on result `kind` and its panel pops in.
  void Finish(int kind, int score) {
    // The score goes in before Continue, and no time runs between them, so the result is worked
    // out from this score and not from an earlier one. The kind picks the panel: 0 leads to
    // ResultSuc, 1 to ResultFailed and 2 to BestScore.
    data().SetCurrentScore(score);
    ui().SetScore();  // as every brick's points do
    ui().Continue(kind);
    RunFor(0.5);
  }
  engine::Node* Find(const std::string& path) { return hud.root->Find(path); }
  // The tap is made at the place where the named button is drawn, so a popup lying over it takes
  // the tap instead. Success here means the button was found on the screen, not that it was the
  // one that answered.
  void TapOn(const std::string& path) {
    ASSERT_TRUE(PressButton(path)) << path << " is not on the screen";
    RunFor(0.2);  // a scene the button asked for is up
  }
  // The node and its Label must both exist, as the pointers are followed unchecked. The result is
  // a reference, so read it at once or copy it before a tap that may change the scene.
  const std::string& Text(const std::string& path) { return Find(path)->GetComponent<engine::Label>()->text(); }
  // Copies the matching events in the order the log gives them, so back() is the latest one and a
  // copy held by a test does not grow with the log.
  LoggedEvents Logged(const std::string& name) {
    LoggedEvents out;
    for (const auto& e : analytics.Events()) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
  // Each report is a pair of leaderboard number and score, such as {1, 500}.
  const std::vector<std::pair<int, int>>& Leaderboards() { return GPGSManager::instance->LeaderboardReports(); }
  // Sets an absolute time of day and adds nothing to the present one. For 10:29:59 that is 2 *
  // 3600 + 29 * 60 + 59 = 8999 seconds after the start, or 8,999,000 milliseconds. An hour before
  // 8 would give a negative clock.
  void MoveClockTo(int hour, int minute, int second) {
    // The fixture's clock starts at 08:00:00.
    clockMillis = ((hour - 8) * 3600 + minute * 60 + second) * int64_t{1000};
  }
};

TEST_F(ResultPanelsTest, AClearedStageRecordsAndShowsItsResultAndNextStagePlaysTheStageAfterIt) {
  Play(GameMode::STAGE, 12);
  // Read after Play, once the list holds this stage's limits. The last entry is the score for the
  // third star, so five points more must earn all three.
  const int third = data().curStageStarScoreList[2];
  Finish(0, third + 5);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_TRUE(Find("Overlay/ResultSuc")->activeSelf());
  // The per-stage lists count from zero: stage 12 is entry 11.
  EXPECT_EQ(data().GetStageClearList(11), true);
  EXPECT_EQ(data().GetStageStarList(11), 3);
  EXPECT_EQ(data().GetStageScoreList(11), third + 5);
  // The stage number has moved on while the panel still stands, before any button is tapped. Next
  // can therefore open the current stage as it is, while Retry has to come back to the one just
  // played.
  EXPECT_EQ(data().CurGameStage(), 13);
  EXPECT_TRUE(controller().isSave) << "saved once: the back key on the panel does not save it again";
  EXPECT_EQ(Text("Overlay/ResultSuc/Score"), engine::TextFormat::N0(third + 5));
  // The total equals this stage's three stars because the test has cleared no other stage.
  EXPECT_EQ(Text("Overlay/ResultSuc/TotalStars/Value"), "3");
  // Compares node pointers: the UI's array must hold the very nodes under the panel, in the order
  // of their names.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(ui().ScoreStarImgsSuc[i], Find("Overlay/ResultSuc/Star" + std::to_string(i) + "/On"));

  TapOn("Overlay/ResultSuc/Next");
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Ingame));
  EXPECT_EQ(data().CurGameStage(), 13);
  EXPECT_EQ(data().curMapDataList.StageIdx, 13);
  EXPECT_FALSE(ui().isResult) << "a fresh scene";
}

// A game's last points come after its last advance: every kind of end records a best score above
// the one kept, and one below it leaves it.
TEST_F(ResultPanelsTest, TheEndOfAGameRecordsItsBestScore) {
  struct Case {
    GameMode mode;
    int kind;
  };
  for (const Case& c : {Case{GameMode::STAGE, 0}, Case{GameMode::STAGE, 1}, Case{GameMode::CLASSIC, 2},
                        Case{GameMode::BALL100, 2}, Case{GameMode::SHOOTING, 2}}) {
    // Folds mode and kind into one number, so that a failure tells apart the two STAGE cases,
    // which differ in kind alone.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.kind);
    Play(c.mode, 12);
    const int mode = static_cast<int>(c.mode);
    data().SetCurrentScore(3420);
    data().SetBestScore();
    Finish(c.kind, 3520);
    EXPECT_EQ(data().GetBestScore(mode), 3520);
    // Nothing is reset between the two games, so the 100 has to be weighed against the 3520 left
    // by the first.
    Play(c.mode, 12);
    Finish(c.kind, 100);
    EXPECT_EQ(data().GetBestScore(mode), 3520) << "a lower score keeps the best";
  }
}

// The music steps back while a result panel stands and is full again in the next game.
TEST_F(ResultPanelsTest, TheMusicRestsLowerBehindAResultPanel) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Play(GameMode::STAGE, 12);
    RunFor(1);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), 1.0f);
    Finish(kind, 10);
    // Leaves time for the music to sink before its level is read. The check is an upper bound, so
    // a quieter level passes too.
    RunFor(3);
    EXPECT_LE(audio.Volume(SoundManager::kMusicVoice), SoundManager::kResultMusic);
    TapOn(kind == 0 ? "Overlay/ResultSuc/Retry" : "Overlay/ResultFailed/Retry");
    // The wait is built from the fade's own constant plus half a second, so it follows if the fade
    // is made longer.
    RunFor(SoundManager::kUnduckSeconds + 0.5);
    EXPECT_FLOAT_EQ(audio.Volume(SoundManager::kMusicVoice), 1.0f);
  }
}

TEST_F(ResultPanelsTest, RetryPlaysTheSameStageAgain) {
  struct Case {
    int stage;
    int kind;
    const char* panel;
  };
  // A clear moves the current stage on and a failure has no next stage to go to, yet both must
  // replay the number that was just played. The cases therefore cover both results, and the clear
  // at high stage numbers too.
  for (const Case& c :
       {Case{12, 0, "ResultSuc"}, Case{999, 0, "ResultSuc"}, Case{1000, 0, "ResultSuc"}, Case{12, 1, "ResultFailed"}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " result " << c.kind);
    Play(GameMode::STAGE, c.stage);
    Finish(c.kind, 10);
    // Counted just before the tap, so that events of earlier cases do not matter and exactly one
    // new event is expected.
    const size_t before = Logged("game_result").size();
    TapOn(std::string("Overlay/") + c.panel + "/Retry");
    EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Ingame));
    EXPECT_EQ(data().CurGameStage(), c.stage);
    EXPECT_EQ(data().curMapDataList.StageIdx, c.stage);
    EXPECT_EQ(controller().uiState, UIState::InGame);
    ASSERT_EQ(Logged("game_result").size(), before + 1);
    // Entry 15 is the text "result_replay", which another test expects by its literal from the
    // same Retry buttons.
    EXPECT_EQ(Logged("game_result").back().value, data().AnalyticsMsgList[15]);
  }
}

// A game whose stage file cannot be loaded does not start from a panel: the lobby takes over (and
// names the problem) instead of leaving the player behind a loading overlay.
TEST_F(ResultPanelsTest, AStageThatCannotBeLoadedLeadsBackToTheLobby) {
  Play(GameMode::STAGE, 12);
  Finish(1, 10);
  // Changed only after the first game has ended: Play needs a stage file that loads, and it is the
  // retry that must fail.
  data().Path = "NoSuchFolder/";  // the stage file is missing from the build
  TapOn("Overlay/ResultFailed/Retry");
  EXPECT_FALSE(data().MapLoadError().empty());
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Lobby));
}

TEST_F(ResultPanelsTest, ThePausePanelRetriesTheGameOrLeavesForTheLobby) {
  Play(GameMode::STAGE, 7);
  Tap(Find("TopBar/PauseButton")->position());
  RunFor(0.5);
  ASSERT_EQ(controller().uiState, UIState::Pause);
  TapOn("Overlay/PausePanel/Retry");
  EXPECT_EQ(data().CurGameStage(), 7);
  // Both scenes run on the world's one clock. A time scale left at 0 by the pause would hold the
  // next scene still as well.
  EXPECT_EQ(world.clock().timeScale, 1);
  EXPECT_EQ(controller().uiState, UIState::InGame);

  // The retry opened a fresh scene, so the wait until the pause is allowed has to be served again;
  // Play did it for the first game.
  RunFor(1.5);
  Tap(Find("TopBar/PauseButton")->position());
  RunFor(0.5);
  TapOn("Overlay/PausePanel/Lobby");
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Lobby));
  EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(ResultPanelsTest, TheLobbyButtonOfAResultLeavesTheGame) {
  Play(GameMode::CLASSIC);
  Finish(2, 300);
  TapOn("Overlay/BestScore/Lobby");
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Lobby));
  // Must be a fatal check, since back() on an empty vector is undefined.
  ASSERT_FALSE(Logged("game_result").empty());
  EXPECT_EQ(Logged("game_result").back().value, data().AnalyticsMsgList[16]);
}

// The analytics of a result panel say which way the player went on: played again, or left.
TEST_F(ResultPanelsTest, EachResultButtonLogsWhatThePlayerChose) {
  struct Case {
    GameMode mode;
    int kind;
    const char* button;
    const char* logged;  // nullptr: nothing
  };
  for (const Case& c : {Case{GameMode::STAGE, 0, "ResultSuc/Retry", "result_replay"},
                        Case{GameMode::STAGE, 0, "ResultSuc/Lobby", "result_lobby"},
                        Case{GameMode::STAGE, 0, "ResultSuc/Next", nullptr},
                        Case{GameMode::STAGE, 1, "ResultFailed/Retry", "result_replay"},
                        Case{GameMode::STAGE, 1, "ResultFailed/Lobby", "result_lobby"},
                        Case{GameMode::CLASSIC, 2, "BestScore/Retry", "result_replay"},
                        Case{GameMode::CLASSIC, 2, "BestScore/Lobby", "result_lobby"}}) {
    SCOPED_TRACE(c.button);
    Play(c.mode, 5);
    Finish(c.kind, 10);
    const size_t before = Logged("game_result").size();
    TapOn(std::string("Overlay/") + c.button);
    const LoggedEvents logged = Logged("game_result");
    // An exact count catches a missing event and a doubled one alike, and for Next, which expects
    // no text, an event that should not be there.
    ASSERT_EQ(logged.size(), before + (c.logged ? 1 : 0));
    if (c.logged) {
      EXPECT_EQ(logged.back().value, c.logged);
    }
  }
}

TEST_F(ResultPanelsTest, HundredBallAndShootingGamesAddTheirScoresToTheirLeaderboards) {
  Play(GameMode::BALL100);
  Finish(2, 500);
  EXPECT_TRUE(ui().modeImg[0]->activeSelf());
  EXPECT_FALSE(ui().modeImg[1]->activeSelf());
  EXPECT_EQ(Text("Overlay/BestScore/Score"), "500");
  TapOn("Overlay/BestScore/Retry");  // a new hundred-ball layout
  ASSERT_EQ(data().CurGameMode(), GameMode::BALL100);
  RunFor(1.5);
  Finish(2, 700);
  // The leaderboard gets the running total and not the single score: 500, then 500 + 700 = 1200.
  // The whole list is compared, so this has to come before the shooting games add their own
  // reports.
  EXPECT_EQ(Leaderboards(), (std::vector<std::pair<int, int>>{{1, 500}, {1, 1200}}));
  EXPECT_EQ(store.GetInt("Sam100BallScore"), 1200);

  // The second score is the lower one, which sets best and total apart: the best stays at 300
  // while the total grows to 300 + 200 = 500.
  for (int score : {300, 200}) {
    Play(GameMode::SHOOTING);
    Finish(2, score);
  }
  EXPECT_EQ(data().GetBestScore(static_cast<int>(GameMode::SHOOTING)), 300);
  EXPECT_EQ(store.GetInt("SumShootingScore"), 500);
  EXPECT_EQ(Leaderboards().back(), (std::pair<int, int>{3, 500}));
  EXPECT_EQ(Text("Overlay/BestScore/Best/Value"), "300");
  EXPECT_TRUE(ui().modeImg[2]->activeSelf());
}

TEST_F(ResultPanelsTest, EarlyStageClearsAreLoggedAndTheHundredthStageIsAnAchievement) {
  struct Case {
    int stage;
    int kind;
    const char* text;  // nullptr: no stage text
    bool achievement;
  };
  // The cases sit on both sides of each limit. Stage 30 is the last whose clear is logged and 31
  // is silent; 99 earns no achievement and 100 does. Failing stage 30 logs nothing, so the clear
  // counts and not the stage alone.
  for (const Case& c :
       {Case{29, 0, "스테이지 29 클리어", false}, Case{30, 0, "스테이지 30 클리어", false}, Case{31, 0, nullptr, false},
        Case{30, 1, nullptr, false}, Case{99, 0, nullptr, false}, Case{100, 0, nullptr, true}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " result " << c.kind);
    const size_t before = Logged("new_user").size();
    const size_t achievements = GPGSManager::instance->AchievementReports().size();
    Play(GameMode::STAGE, c.stage);
    Finish(c.kind, 10);
    LoggedEvents logged = Logged("new_user");
    ASSERT_EQ(logged.size(), before + (c.text ? 1 : 0));
    if (c.text) {
      EXPECT_EQ(logged.back(), (AnalyticsLog::Event{"new_user", "new_user", c.text}));
    }
    EXPECT_EQ(GPGSManager::instance->AchievementReports().size(), achievements + (c.achievement ? 1 : 0));
    if (c.achievement) {
      EXPECT_EQ(GPGSManager::instance->AchievementReports().back(), 2);
    }
  }
}

TEST_F(ResultPanelsTest, TheGiftComesBackThirtyMinutesAfterItWasTaken) {
  MoveClockTo(10, 0, 0);
  data().SetLobbyRewardTime(data().Now());
  // One second short of the thirty minutes. The check relies on the wall clock standing still
  // while the game runs: Play and Finish take two seconds, which would otherwise carry it past the
  // limit.
  MoveClockTo(10, 29, 59);
  Play(GameMode::STAGE, 3);
  Finish(1, 10);
  EXPECT_FALSE(Find("Overlay/ResultFailed/Gift")->activeSelf());

  // The limit itself counts: at exactly thirty minutes the gift is back.
  MoveClockTo(10, 30, 0);
  Play(GameMode::STAGE, 3);
  Finish(1, 10);
  ASSERT_TRUE(Find("Overlay/ResultFailed/Gift")->activeSelf());
  const int coins = data().GetCoin();
  TapOn("Overlay/ResultFailed/Gift");
  ASSERT_TRUE(ui().myCommonPup->IsOpen());
  EXPECT_EQ(ui().myCommonPup->curState, static_cast<int>(CommonState::GetGift));
  EXPECT_FALSE(Find("Popups/CommonPopup/Card/Yes")->activeSelf()) << "a gift asks nothing: OK alone";
  TapOn("Popups/CommonPopup/Card/OK");
  EXPECT_EQ(data().GetCoin(), coins + 30);
  // Taking the gift stamps the present time, which starts the next thirty minutes and hides the
  // button at once.
  EXPECT_EQ(data().LobbyRewardTime(), data().Now().ToRoundTripText());
  EXPECT_FALSE(Find("Overlay/ResultFailed/Gift")->activeSelf());
  EXPECT_FALSE(ui().myCommonPup->IsOpen());
  EXPECT_TRUE(ui().loading->IsOpen());
  ASSERT_FALSE(Logged("game_result").empty());
  EXPECT_EQ(Logged("game_result").back().value, data().AnalyticsMsgList[18]);
  EXPECT_EQ(Text("TopBar/Coins/Coin"), engine::TextFormat::N0(coins + 30));
  EXPECT_FALSE(data().GetLobbyRewardTime());
}

// The captions the reward popup shows now.
std::vector<std::string> RewardCaptions(const UIManager& ui) {
  std::vector<std::string> shown;
  for (const engine::Label* label : ui.rewardPup->node()->GetComponentsInChildren<engine::Label>()) {
    // Trailing spaces are cut so that padding in a caption does not matter to the comparison.
    // Hidden captions are skipped, because the popup holds the texts of more than one state.
    std::string text = label->text();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (label->node()->name == "Caption" && label->isActiveAndEnabled()) shown.push_back(text);
  }
  return shown;
}

TEST_F(ResultPanelsTest, AFullBarOffersItsRewardAndTheBackKeyTakesIt) {
  data().SetIngameRewardLevel(1);
  // Levels count from 1 and the list from 0, so level 1 is entry 0.
  const IngameRewardData& level = data().IngameRewardList.at(0);
  Play(GameMode::STAGE, 4);
  // Lands exactly on the first limit: reaching it is enough, it need not be passed.
  Finish(1, level.rewardItemScore_1);
  ASSERT_TRUE(ui().rewardPup->IsOpen());
  EXPECT_EQ(ui().rewardPup->curState, 0);
  // rewardObj3 is indexed by reward, first or second. rewardObj1 and rewardBar below are indexed
  // by result kind, hence 1 for this failed stage and 2 in the classic test.
  EXPECT_TRUE(ui().rewardObj3[0]->activeSelf());
  EXPECT_FALSE(ui().rewardObj3[1]->activeSelf());
  EXPECT_EQ(RewardCaptions(ui()), std::vector<std::string>{"Bonus bar halfway!"});
  EXPECT_TRUE(ui().rewardObj1[1]->activeSelf()) << "the first reward's mark is lit";
  EXPECT_NEAR(ui().rewardBar[1]->value(), 0.5f, 1e-6);

  // No video can be shown: the player is told so and the reward waits on its popup.
  TapOn("Popups/RewardPopup/Card/Video");
  EXPECT_TRUE(ui().myAdsMessPup->IsOpen());
  EXPECT_TRUE(controller().adsPupOn);
  // The back key goes to the topmost popup. This press closes the message alone, and it takes a
  // second one to reach the reward popup.
  PressBack();
  RunFor(0.3);
  EXPECT_FALSE(ui().myAdsMessPup->IsOpen());
  EXPECT_FALSE(controller().adsPupOn);
  ASSERT_TRUE(ui().rewardPup->IsOpen());

  const int coins = data().GetCoin();
  PressBack();  // answers the reward popup as its Yes
  EXPECT_EQ(data().GetCoin(), coins + 5);
  EXPECT_EQ(data().GetIngameRewardState(1), static_cast<int>(IngameRewardState::Rewarded));
  EXPECT_FALSE(ui().rewardPup->IsOpen());
  EXPECT_EQ(controller().uiState, UIState::ResultFailed) << "the panel stays";
  EXPECT_TRUE(ui().loading->IsOpen());

  // The next full bar pays the second reward: a bomb booster.
  Play(GameMode::STAGE, 4);
  // The first reward is already marked as taken, so the popup comes up in state 2, that of the
  // second reward, and not in state 0.
  Finish(1, level.rewardItemScore_2);
  ASSERT_EQ(ui().rewardPup->curState, 2);
  EXPECT_TRUE(ui().rewardObj3[1]->activeSelf());
  EXPECT_EQ(RewardCaptions(ui()), std::vector<std::string>{"Bonus bar full!"});
  const int bombs = data().GetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage));
  TapOn("Popups/RewardPopup/Card/Claim");
  EXPECT_EQ(data().GetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage)), bombs + 1);
  EXPECT_EQ(data().GetIngameRewardState(2), static_cast<int>(IngameRewardState::Rewarded));
}

TEST_F(ResultPanelsTest, BothRewardsTakenAtTheLastLevelStartTheBarAgainAtThatLevel) {
  // SetUp has already chosen the last level. With both rewards marked as taken before the game,
  // its end finds nothing left to offer, so it clears both marks and empties the bar; the level
  // cannot rise and stays.
  data().SetIngameRewardState(1, static_cast<int>(IngameRewardState::Rewarded));
  data().SetIngameRewardState(2, static_cast<int>(IngameRewardState::Rewarded));
  data().SetIngameRewardScore(99999, true);
  Play(GameMode::CLASSIC);
  data().SetIngameRewardScore(500, false);  // the score the game added when it started
  Finish(2, 800);
  EXPECT_EQ(data().IngameRewardLevel(), DataManager::maxIngameRewardLevel);
  EXPECT_EQ(data().GetIngameRewardState(1), static_cast<int>(IngameRewardState::None));
  EXPECT_EQ(data().GetIngameRewardState(2), static_cast<int>(IngameRewardState::None));
  EXPECT_EQ(data().GetIngameRewardScore(), 0);
  EXPECT_EQ(ui().rewardBar[2]->value(), 0);
  EXPECT_FALSE(ui().rewardObj1[2]->activeSelf());
  EXPECT_FALSE(ui().rewardObj2[2]->activeSelf());
  EXPECT_FALSE(ui().rewardPup->IsOpen());
}

// The one-more chance is paid with a video, and none can be shown yet: the player is told so and
// the game stays over.
TEST_F(ResultPanelsTest, TheOneMoreChanceSaysNoVideoCanBeShown) {
  Play(GameMode::CLASSIC);
  Finish(2, 300);
  engine::Node* oneMore = Find("Overlay/BestScore/OneMore");
  ASSERT_TRUE(oneMore->activeInHierarchy());
  // Tapped directly and not through TapOn, so the state is read before any more time runs.
  Tap(oneMore->position());
  EXPECT_EQ(controller().uiState, UIState::BestScore);
  EXPECT_TRUE(ui().myAdsMessPup->IsOpen());
  EXPECT_FALSE(data().GetOneMoreBool());
}

TEST_F(ResultPanelsTest, TheLoadingOverlayGoesAfterASecondOfRealTimeEvenWhileTheGameStandsStill) {
  Play(GameMode::STAGE, 2);
  Finish(1, 10);  // time stands still behind the failed panel
  ASSERT_EQ(world.clock().timeScale, 0);
  // The argument is a kind of overlay and not a number of seconds: 1 closes by itself after a
  // second, while 2 is still open after three. As the time scale is 0 here, an overlay counting
  // game time would not close at all.
  ui().CallLoadingPup(1);
  RunFor(0.9);
  EXPECT_TRUE(ui().loading->IsOpen());
  RunFor(0.2);
  EXPECT_FALSE(ui().loading->IsOpen());
  ui().CallLoadingPup(2);
  RunFor(3);
  EXPECT_TRUE(ui().loading->IsOpen()) << "until the next scene";
}

}  // namespace

namespace {

std::vector<engine::Widget*> Drawn(engine::Node& popup) { return popup.GetComponentsInChildren<engine::Widget>(); }

}  // namespace

TEST_F(ResultPanelsTest, APopupOverTheRewardPopupIsDrawnAndTouchedWhollyAboveIt) {
  data().SetIngameRewardLevel(1);
  Play(GameMode::STAGE, 4);
  Finish(1, data().IngameRewardList.at(0).rewardItemScore_1);
  ASSERT_TRUE(ui().rewardPup->IsOpen());
  TapOn("Popups/RewardPopup/Card/Video");  // no video right now
  ASSERT_TRUE(ui().myAdsMessPup->IsOpen());
  RunFor(0.5);

  // Starts from the default order and rises to the highest one found in the reward popup. Each
  // widget of the message must lie strictly above that, because a single one between the reward's
  // layers would be drawn and touched in the wrong place.
  engine::DrawOrder topOfReward;
  for (engine::Widget* w : Drawn(*ui().rewardPup->node())) topOfReward = std::max(topOfReward, w->Order());
  for (engine::Widget* w : Drawn(*ui().myAdsMessPup->node())) {
    EXPECT_GT(w->Order(), topOfReward) << w->node()->name << " is drawn under the reward popup";
  }
  // "Claim" lies under "OK": a tap there is the OK's, and the reward waits.
  const int coins = data().GetCoin();
  // The same spot is tapped twice. The first tap closes the message and leaves the coins alone;
  // with the message gone, the second reaches Claim and pays the 5 coins.
  TapOn("Popups/RewardPopup/Card/Claim");
  RunFor(0.5);
  EXPECT_FALSE(ui().myAdsMessPup->IsOpen());
  EXPECT_TRUE(ui().rewardPup->IsOpen());
  EXPECT_EQ(data().GetCoin(), coins);
  TapOn("Popups/RewardPopup/Card/Claim");
  EXPECT_EQ(data().GetCoin(), coins + 5);
  EXPECT_FALSE(ui().rewardPup->IsOpen());
}
