// The real game in a real X window, driven through the X server as a player's mouse and keyboard
// would drive it. Where it clicks comes from the window's size and the game's 720x1280 layout, the
// way a player's eye finds a button; what the game made of it is read back from the state file the
// game keeps while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "core/InstanceItem.h"
#include "core/PopupTypes.h"
#include "core/UIState.h"
#include "scenes/IngameField.h"
#include "tests/helpers/BackgroundProcess.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/GameWindow.h"
#include "tests/helpers/TempDir.h"
#include "tests/helpers/XvfbDisplay.h"

using engine::Vec2;

namespace {

// Where things are drawn on the game's screen (world units, the screen's centre at 0, 0).
constexpr Vec2 kGotIt{0, -280};          // the first tutorial page's "Got it!" button
constexpr Vec2 kPlay{0, -40};            // the lobby's start button
constexpr Vec2 kCoinVideo{-50, 520};     // the lobby's free-coins button in its top bar
constexpr Vec2 kPauseButton{-300, 478};  // the top bar's pause button
constexpr Vec2 kMapButton{0, -150};      // the lobby's "Stage map" button
constexpr Vec2 kMapStage1{-232, -150};   // stage 1 on the map's first page
constexpr Vec2 kPauseLobby{125, -136};   // the pause panel's Lobby button
constexpr Vec2 kBomb{0, -568};           // the bomb booster under the field
constexpr Vec2 kUndo{-275, -568};        // the undo, at the left end of the volley's bar
constexpr Vec2 kRecall{275, -594};       // the recall, at its right end
constexpr float kLaunchY = IngameField::kBallY;
constexpr Vec2 kSlider{0, -510};        // the aim slider's thumb at rest
constexpr Vec2 kBallsTab{-144, -585};   // the lobby's tab of the collection
constexpr Vec2 kHomeTab{0, -585};       // and of the home view
constexpr Vec2 kBall1{-80, 320};        // ball 1 in the collection
constexpr Vec2 kDetailBuy{-130, -320};  // the ball's detail popup: its buy button
constexpr Vec2 kDetailClose{240, 370};  // and its close button
constexpr Vec2 kCommonYes{-115, -150};  // the common popup's Yes
constexpr float kSliderLength = 560;

nlohmann::json ReadState(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return nlohmann::json::parse(text, nullptr, false);
}

// The first state (within 10 s) that passes `test`; the last one read otherwise.
nlohmann::json AwaitState(const std::filesystem::path& file, const std::function<bool(const nlohmann::json&)>& test,
                          int seconds = 10) {
  nlohmann::json state;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    nlohmann::json read = ReadState(file);
    if (!read.is_discarded()) state = read;
    if (state.is_object() && test(state)) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return state;
}

bool InState(const nlohmann::json& s, UIState ui) { return s.value("ui_state", -1) == static_cast<int>(ui); }
bool Focused(const nlohmann::json& s, const std::string& button) {
  return s.contains("focus") && s["focus"].is_string() && s["focus"] == button;
}
bool PopupOpen(const nlohmann::json& s, const std::string& popup) {
  return s.contains("popups") && std::find(s["popups"].begin(), s["popups"].end(), popup) != s["popups"].end();
}

// The state file gives places on the logical screen, in pixels from its top-left corner with y down:
// the world point there, and the world x of a screen x.
Vec2 WorldOf(const nlohmann::json& point) {
  return {point[0].get<float>() - engine::LogicalScreen::kCentre.x,
          engine::LogicalScreen::kCentre.y - point[1].get<float>()};
}
float WorldX(float screenX) { return screenX - engine::LogicalScreen::kCentre.x; }

// An X display with a window manager, as a desktop has (F11 and resizes go through it).
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
      GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh test installs xvfb)";
    }
    ASSERT_TRUE(GameWindow::ToolsInstalled()) << "xdotool and ImageMagick are needed (scripts/install-deps.sh test)";
    display_ = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display_->Ready()) << "Xvfb did not answer";
    if (ownDisplay_) {
      ASSERT_FALSE(ProgramOnPath("openbox").empty()) << "openbox is needed (scripts/install-deps.sh test)";
      windowManager_ = std::make_unique<BackgroundProcess>("openbox", std::vector<std::string>{});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }

  // The data folder the next start plays with.
  std::filesystem::path NextDataDir() const { return dir_.File("data" + std::to_string(starts_ + 1)); }
  // Starts the game on its first stage, as a new player does: finds its window and, after the splash,
  // taps the lobby's start button, once the window has its size (a fullscreen window may come to it
  // late on a busy machine) and again should the tap have missed.
  void Start(const std::vector<std::string>& extra = {}, int stage = 1) {
    Open(extra, stage);
    nlohmann::json s = Await(
        [](const nlohmann::json& j) {
          return j.value("scene", "") == "Lobby" && j["window"]["art_scale"] == j["window"]["paint_scale"];
        },
        30);
    ASSERT_EQ(s.value("scene", ""), "Lobby") << "the splash did not lead into the lobby: " << s.dump();
    for (int tap = 0; tap < 5 && s.value("scene", "") == "Lobby"; ++tap) {
      Settle();
      window_.Click(kPlay);
      s = Await([](const nlohmann::json& j) { return j.value("scene", "") != "Lobby"; }, 3);
    }
    ASSERT_NE(s.value("scene", ""), "Lobby") << "Play started no game: " << s.dump();
  }
  // Starts the game (in `mode_`, a stage game on stage `stage`) and finds its window.
  void Open(const std::vector<std::string>& extra = {}, int stage = 1) {
    std::vector<std::string> args{"--data-dir", dir_.File("data" + std::to_string(++starts_)), "--mode", mode_};
    if (mode_ == "stage") args.insert(args.end(), {"--stage", std::to_string(stage)});
    if (!online_) args.push_back("--offline");
    args.insert(args.end(), {"--state-file", state_.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    game_.reset();  // the last game may write its state file once more on its way out
    std::filesystem::remove(state_);
    game_ = std::make_unique<BackgroundProcess>(
        BuiltProgram("brickvolley").string(), args,
        BackgroundProcess::Environment{{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(window_.Find("Brick Volley")) << "the game opened no window";
  }
  nlohmann::json Await(const std::function<bool(const nlohmann::json&)>& test, int seconds = 10) {
    return AwaitState(state_, test, seconds);
  }

  static void Settle() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

  // Opens the game in a window of an odd size and waits for its lobby drawn at that size; `s` is the
  // state then.
  void OpenOddSizedLobby(nlohmann::json& s) {
    Open();
    window_.Resize(533, 811);
    s = Await(
        [](const nlohmann::json& j) {
          return j.value("scene", "") == "Lobby" && j["window"]["art_scale"] == j["window"]["paint_scale"];
        },
        30);
    ASSERT_EQ(s.value("scene", ""), "Lobby") << s.dump();
  }

  // Closes the first stage's tutorial page with its button once it stands, as a player does, and
  // waits for the game to go on; `s` is the state then.
  void PassFirstPage(nlohmann::json& s) {
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
    ASSERT_TRUE(InState(s, UIState::Tutorial2)) << s.dump();
    Settle();
    window_.Click(kGotIt);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
    ASSERT_TRUE(InState(s, UIState::InGame)) << s.dump();
    Settle();
  }

  // Starts boss stage 10 in an odd-sized window and passes its tutorial page; `s` then shows the boss.
  void OpenBossStage(nlohmann::json& s) {
    Start({}, 10);
    window_.Resize(533, 811);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
    ASSERT_TRUE(InState(s, UIState::Tutorial2)) << "no boss tutorial page: " << s.dump();
    Settle();
    window_.Click(kGotIt);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame) && j.contains("bosses"); });
    ASSERT_TRUE(s.contains("bosses")) << "no boss on stage 10: " << s.dump();
  }

  // Plays through the first page, the pause panel, a first volley aimed on the field and a second
  // one aimed with the slider.
  void PlayFirstSteps(Vec2 aimAt) {
    nlohmann::json s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
    ASSERT_TRUE(InState(s, UIState::Tutorial2)) << "no first tutorial page: " << s.dump();
    Settle();  // the page grows in; a player waits for it to stand

    window_.Click(kGotIt);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
    EXPECT_TRUE(InState(s, UIState::InGame)) << "\"Got it!\" left the page open: " << s.dump();
    // The game saw the click where the button is drawn (within the window's pixel size).
    Vec2 seen = WorldOf(s["pointer"]);
    EXPECT_NEAR(seen.x, kGotIt.x, 4) << s.dump();
    EXPECT_NEAR(seen.y, kGotIt.y, 4) << s.dump();
    Settle();

    window_.Click(kPauseButton);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::Pause); });
    EXPECT_TRUE(InState(s, UIState::Pause)) << "the pause button opened no pause panel: " << s.dump();
    EXPECT_FALSE(s.value("volley", true)) << "the pause button fired a volley";
    window_.Key("Escape");
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
    ASSERT_TRUE(InState(s, UIState::InGame)) << "Escape left the pause panel open: " << s.dump();
    Settle();

    const float launchX = WorldX(s.value("launch_x", 0.0f));
    window_.Drag({launchX, -200}, aimAt);
    s = Await([](const nlohmann::json& j) { return j.value("volley", false) && !j["flight_angle"].is_null(); });
    ASSERT_TRUE(s.value("volley", false)) << "the drag fired no volley: " << s.dump();
    const float expected = std::atan2(aimAt.x - launchX, aimAt.y - kLaunchY) * 180 / 3.14159265f;
    EXPECT_NEAR(s["aim"].get<float>(), expected, 1) << s.dump();
    EXPECT_NEAR(s["flight_angle"].get<float>(), expected, 1) << "the volley left at another angle: " << s.dump();

    // The next volley from the aim slider: a quarter of the way from its left end aims 37.5 degrees left.
    s = Await([](const nlohmann::json& j) { return !j.value("volley", true); }, 60);
    ASSERT_FALSE(s.value("volley", true)) << "the volley did not end: " << s.dump();
    Settle();
    window_.Drag(kSlider, kSlider + Vec2{-kSliderLength / 4, 0});
    s = Await([](const nlohmann::json& j) { return j.value("volley", false) && !j["flight_angle"].is_null(); });
    ASSERT_TRUE(s.value("volley", false)) << "the slider fired no volley: " << s.dump();
    EXPECT_NEAR(s["aim"].get<float>(), -37.5f, 1) << s.dump();
    EXPECT_NEAR(s["flight_angle"].get<float>(), -37.5f, 1) << s.dump();
  }

  TempDir dir_;
  std::filesystem::path state_ = dir_.File("state.json");
  std::unique_ptr<XvfbDisplay> display_;
  bool ownDisplay_ = !std::getenv("DISPLAY");
  std::unique_ptr<BackgroundProcess> windowManager_;
  std::unique_ptr<BackgroundProcess> game_;
  GameWindow window_;
  int starts_ = 0;
  std::string mode_ = "stage";  // the mode the lobby's Play button starts
  bool online_ = false;         // the network reachable: house videos can be shown
};

}  // namespace

// The game opens on its splash; Escape there asks whether to quit, and while the question stands the
// splash waits; a second Escape takes it back, the splash leads into the lobby, and the lobby's Play
// button starts the game, in a window of an odd size too.
TEST_F(RealWindowTest, TheSplashLeadsIntoTheLobbyWhosePlayButtonStartsTheGame) {
  Open();
  window_.Resize(533, 811);
  nlohmann::json s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Preload"; });
  ASSERT_EQ(s.value("scene", ""), "Preload") << s.dump();
  window_.Key("Escape");
  std::this_thread::sleep_for(std::chrono::seconds(5));
  s = Await([](const nlohmann::json& j) { return j.is_object(); });
  EXPECT_EQ(s.value("scene", ""), "Preload") << "the splash went on under the exit popup: " << s.dump();
  window_.Key("Escape");
  s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Lobby"; });
  ASSERT_EQ(s.value("scene", ""), "Lobby") << "the splash did not lead into the lobby: " << s.dump();
  Settle();
  window_.Click(kPlay);
  s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Ingame"; });
  EXPECT_EQ(s.value("scene", ""), "Ingame") << "Play started no game: " << s.dump();
  Vec2 seen = WorldOf(s["pointer"]);
  EXPECT_NEAR(seen.x, kPlay.x, 4) << s.dump();
  EXPECT_NEAR(seen.y, kPlay.y, 4) << s.dump();
}

// In a window of an odd size: the lobby's map button opens the stage map, a click on stage 1 plays
// it, and the pause panel's Lobby button comes back to the map on its page.
TEST_F(RealWindowTest, AStagePickedOnTheMapComesBackToTheMap) {
  Open();
  window_.Resize(533, 811);
  nlohmann::json s = Await(
      [](const nlohmann::json& j) {
        return j.value("scene", "") == "Lobby" && j["window"]["art_scale"] == j["window"]["paint_scale"];
      },
      30);
  ASSERT_EQ(s.value("scene", ""), "Lobby") << s.dump();
  Settle();
  window_.Click(kMapButton);
  s = Await(
      [](const nlohmann::json& j) { return j.value("lobby_popup", 0) == static_cast<int>(PopupType::stageScroll); });
  ASSERT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::stageScroll)) << "no map: " << s.dump();
  Settle();
  window_.Click(kMapStage1);
  s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Ingame"; });
  ASSERT_EQ(s.value("scene", ""), "Ingame") << "stage 1 started no game: " << s.dump();
  EXPECT_EQ(s.value("stage", 0), 1);
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
  Settle();
  window_.Click(kGotIt);
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
  Settle();
  window_.Click(kPauseButton);
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::Pause); });
  ASSERT_TRUE(InState(s, UIState::Pause)) << s.dump();
  Settle();
  window_.Click(kPauseLobby);
  s = Await([](const nlohmann::json& j) {
    return j.value("scene", "") == "Lobby" && j.value("lobby_popup", 0) == static_cast<int>(PopupType::stageScroll);
  });
  EXPECT_EQ(s.value("scene", ""), "Lobby") << s.dump();
  EXPECT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::stageScroll)) << "the map did not come back";
  EXPECT_EQ(s.value("map_page", 0), 1) << s.dump();
}

// A new player's coins buy ball 1 in the Balls tab; the next game plays it.
TEST_F(RealWindowTest, ABallBoughtInTheBallsTabIsTheBallOfTheNextGame) {
  Open();
  nlohmann::json s = Await(
      [](const nlohmann::json& j) {
        return j.value("scene", "") == "Lobby" && j["window"]["art_scale"] == j["window"]["paint_scale"];
      },
      30);
  ASSERT_EQ(s.value("scene", ""), "Lobby") << s.dump();
  ASSERT_EQ(s.value("coins", 0), 300) << s.dump();
  Settle();
  window_.Click(kBallsTab);
  Settle();
  window_.Click(kBall1);
  s = Await(
      [](const nlohmann::json& j) { return j.value("lobby_popup", 0) == static_cast<int>(PopupType::ballSkillInfo); });
  ASSERT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::ballSkillInfo)) << "no detail popup: " << s.dump();
  Settle();
  window_.Click(kDetailBuy);
  s = Await([](const nlohmann::json& j) { return j.value("lobby_popup", 0) == static_cast<int>(PopupType::common); });
  ASSERT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::common)) << "no question: " << s.dump();
  Settle();
  window_.Click(kCommonYes);
  s = Await([](const nlohmann::json& j) { return j["collection"]["in_use"] == 1; });
  EXPECT_EQ(s.value("coins", -1), 0) << s.dump();
  EXPECT_EQ(s["collection"]["balls"][1], "in_use") << s.dump();
  EXPECT_EQ(s["collection"]["balls"][0], "owned") << s.dump();
  Settle();
  window_.Click(kDetailClose);
  s = Await([](const nlohmann::json& j) { return j.value("lobby_popup", -1) == 0; });
  Settle();
  window_.Click(kHomeTab);
  Settle();
  window_.Click(kPlay);
  s = Await([](const nlohmann::json& j) { return j.contains("ball_sprite"); });
  EXPECT_EQ(s.value("scene", ""), "Ingame") << s.dump();
  EXPECT_EQ(s.value("ball_sprite", ""), "charball_01") << "the game plays another ball: " << s.dump();
}

TEST_F(RealWindowTest, ClicksAndDragsLandWhereTheyAreDrawn) {
  Start();
  GameWindow::Size size = window_.CurrentSize();
  EXPECT_EQ(size.width, 450);
  EXPECT_EQ(size.height, 800);
  PlayFirstSteps({200, 0});
}

TEST_F(RealWindowTest, ClicksAndDragsLandWhereTheyAreDrawnInAWideWindow) {
  Start();
  window_.Resize(1200, 700);
  GameWindow::Size size = window_.CurrentSize();
  EXPECT_EQ(size.width, 1200);
  EXPECT_EQ(size.height, 700);
  PlayFirstSteps({-150, 100});
}

// While the button holds the aim, the game draws the guide from the launch point along the aim to the
// wall it meets and on; the volley that the release fires takes it away.
TEST_F(RealWindowTest, TheAimGuideFollowsAHeldAim) {
  Start();
  window_.Resize(533, 811);
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(PassFirstPage(s));

  const float launchX = WorldX(s.value("launch_x", 0.0f));
  const Vec2 aimAt{-300, -100};
  const float expected = std::atan2(aimAt.x - launchX, aimAt.y - kLaunchY) * 180 / 3.14159265f;
  window_.Hold({launchX, -200}, aimAt);
  s = Await([&](const nlohmann::json& j) {
    return j["guide"].value("shown", false) && std::abs(j.value("aim", 0.0f) - expected) < 1;
  });
  const nlohmann::json& guide = s["guide"];
  EXPECT_TRUE(guide.value("shown", false)) << "no guide while aiming: " << s.dump();
  EXPECT_GT(guide.value("dots", 0), 5) << s.dump();
  const nlohmann::json& points = guide["points"];
  ASSERT_GE(points.size(), 3u) << "the guide has no corner: " << s.dump();
  EXPECT_NEAR(WorldOf(points[0]).x, launchX, 1) << s.dump();
  EXPECT_NEAR(WorldOf(points[0]).y, kLaunchY, 1) << s.dump();
  // First off the left wall, where the ball's edge meets its face.
  const Vec2 corner = WorldOf(points[1]);
  EXPECT_NEAR(corner.x, -IngameField::kHalfWidth + IngameField::kBallRadius, 1) << s.dump();
  EXPECT_NEAR(std::atan2(corner.x - launchX, corner.y - kLaunchY) * 180 / 3.14159265f, expected, 1) << s.dump();

  window_.Release();
  s = Await([](const nlohmann::json& j) { return j.value("volley", false) && !j["guide"].value("shown", true); });
  EXPECT_TRUE(s.value("volley", false)) << "the release fired no volley: " << s.dump();
  EXPECT_FALSE(s["guide"].value("shown", true)) << "the guide stayed over the volley: " << s.dump();
}

// Stage 10 is a boss stage: a volley aimed up the open column at the boss's middle takes hit points
// off it, as the boss's label and the state file show.
TEST_F(RealWindowTest, AVolleyAimedAtTheBossTakesItsHitPoints) {
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(OpenBossStage(s));
  ASSERT_EQ(s["bosses"].size(), 1u) << s.dump();
  const int hp = s["bosses"][0]["hp"].get<int>();
  const Vec2 boss = WorldOf(s["bosses"][0]["at"]);
  Settle();
  const float launchX = WorldX(s.value("launch_x", 0.0f));
  window_.Drag({launchX, -200}, boss);
  s = Await([](const nlohmann::json& j) { return j.value("volley", false); });
  ASSERT_TRUE(s.value("volley", false)) << "the drag fired no volley: " << s.dump();
  s = Await([](const nlohmann::json& j) { return !j.value("volley", true); }, 60);
  ASSERT_FALSE(s.value("volley", true)) << "the volley did not end: " << s.dump();
  EXPECT_LT(s["bosses"][0]["hp"].get<int>(), hp) << "the volley missed the boss: " << s.dump();
  EXPECT_FALSE(s["bosses"][0]["dead"].get<bool>()) << s.dump();
}

// The bomb under the field, clicked where it is drawn in an odd-sized window, takes one from its
// stock; a second click on its key N takes another.
TEST_F(RealWindowTest, TheBombBoosterIsClickedWhereItIsDrawn) {
  Start();
  window_.Resize(533, 811);
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(PassFirstPage(s));
  ASSERT_EQ(s["boosters"], nlohmann::json::array({3, 3, 3})) << s.dump();
  window_.Click(kBomb);
  s = Await([](const nlohmann::json& j) { return j["boosters"][1] == 2; });
  EXPECT_EQ(s["boosters"], nlohmann::json::array({3, 2, 3})) << "the click missed the bomb: " << s.dump();
  Settle();
  window_.Key("n");
  s = Await([](const nlohmann::json& j) { return j["boosters"][1] == 1; });
  EXPECT_EQ(s["boosters"], nlohmann::json::array({3, 1, 3})) << "N pressed no bomb: " << s.dump();
}

// On the boss stage the bomb, clicked where it is drawn, takes ten of the boss's points.
TEST_F(RealWindowTest, TheBombBoosterClickedOnTheBossStageTakesTenFromTheBoss) {
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(OpenBossStage(s));
  const int hp = s["bosses"][0]["hp"].get<int>();
  ASSERT_GT(hp, 10) << s.dump();
  Settle();
  window_.Click(kBomb);
  s = Await([hp](const nlohmann::json& j) { return j["bosses"][0]["hp"].get<int>() < hp; });
  EXPECT_EQ(s["bosses"][0]["hp"].get<int>(), hp - 10) << "the click missed the bomb: " << s.dump();
  EXPECT_EQ(s["boosters"][1], 2) << s.dump();
}

// The undo, clicked where it is drawn in an odd-sized window while a long, flat volley flies, takes the
// volley back (one from its stock) and the field stays where it was.
TEST_F(RealWindowTest, TheUndoIsClickedWhereItIsDrawnDuringAVolley) {
  Start();
  window_.Resize(533, 811);
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(PassFirstPage(s));
  const float launchX = WorldX(s.value("launch_x", 0.0f));
  window_.Drag({launchX, -200}, {launchX - 320, kLaunchY + 110});
  s = Await([](const nlohmann::json& j) { return j.value("volley", false); });
  ASSERT_TRUE(s.value("volley", false)) << "the drag fired no volley: " << s.dump();
  // The volley's bar takes taps once it has stood a moment (0.3 s).
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  window_.Click(kUndo);
  s = Await([](const nlohmann::json& j) { return j["boosters"][2] == 2 && !j.value("volley", true); });
  EXPECT_EQ(s["boosters"], nlohmann::json::array({3, 3, 2})) << "the click missed the undo: " << s.dump();
  EXPECT_FALSE(s.value("volley", true)) << s.dump();
  EXPECT_EQ(WorldX(s.value("launch_x", 1.0f)), launchX) << "the launch point moved: " << s.dump();
}

// ImageMagick's root-mean-square difference of two pictures, 0..1 (in brackets on its standard error).
double Difference(const std::filesystem::path& a, const std::filesystem::path& b) {
  ChildResult compare = RunChild(ProgramOnPath("compare"), {"-metric", "RMSE", a.string(), b.string(), "null:"});
  size_t open = compare.err.find('(');
  return open == std::string::npos ? 1.0 : std::stod(compare.err.substr(open + 1));
}

// The art is painted for the window's pixels: after F11 it is as sharp as in a game started in
// fullscreen, not the small window's art stretched.
TEST_F(RealWindowTest, FullscreenByF11LooksLikeAFullscreenStart) {
  // The first tutorial page once the art is painted for the window's `scale` (any, when not given)
  // and the page stands still: two pictures a moment apart that agree.
  auto photograph = [this](const std::string& name, nlohmann::json scale) {
    nlohmann::json s = Await(
        [&scale](const nlohmann::json& j) {
          const nlohmann::json& w = j["window"];
          return InState(j, UIState::Tutorial2) && w["art_scale"] == w["paint_scale"] &&
                 (scale.is_null() || w["paint_scale"] == scale);
        },
        30);
    EXPECT_TRUE(InState(s, UIState::Tutorial2)) << s.dump();
    EXPECT_EQ(s["window"]["art_scale"], s["window"]["paint_scale"]) << "the art was not painted for the window";
    std::filesystem::path png = dir_.File(name + ".png"), previous = dir_.File(name + "-previous.png");
    EXPECT_TRUE(window_.Photograph(previous));
    for (int i = 0; i < 40; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      EXPECT_TRUE(window_.Photograph(png));
      if (Difference(previous, png) < 0.002) break;
      std::filesystem::rename(png, previous);
    }
    return std::pair{png, s["window"]["paint_scale"]};
  };
  Start({"--fullscreen"});
  auto [started, fullScale] = photograph("started", nullptr);
  GameWindow::Size full = window_.CurrentSize();

  Start();
  Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
  window_.Key("F11");
  for (int i = 0; i < 100 && window_.CurrentSize().width != full.width; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(window_.CurrentSize().width, full.width) << "F11 did not make the window fullscreen";
  ASSERT_EQ(window_.CurrentSize().height, full.height);
  std::filesystem::path toggled = photograph("toggled", fullScale).first;

  // The small window's art stretched differs by about 0.04; the same picture by well under 0.005.
  EXPECT_LT(Difference(started, toggled), 0.01);
  // And the fullscreen window takes its clicks where it draws its buttons.
  window_.Click(kGotIt);
  nlohmann::json s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
  EXPECT_TRUE(InState(s, UIState::InGame)) << "\"Got it!\" left the page open in fullscreen: " << s.dump();
}

// A player without a mouse: Enter shows the focus on the first page and presses "Got it!", the
// arrows turn the aim and Space fires it.
TEST_F(RealWindowTest, KeysPressThePagesButtonAimAndFire) {
  Start();
  nlohmann::json s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
  ASSERT_TRUE(InState(s, UIState::Tutorial2)) << s.dump();
  Settle();
  window_.Key("Return");
  Settle();
  s = Await([](const nlohmann::json& j) { return !InState(j, UIState::Tutorial2); }, 1);
  EXPECT_TRUE(InState(s, UIState::Tutorial2)) << "the first Enter pressed a button unseen: " << s.dump();
  window_.Keys({"Return"});
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
  ASSERT_TRUE(InState(s, UIState::InGame)) << "Enter on \"Got it!\" left the page open: " << s.dump();
  Settle();

  window_.Keys({"Right", "Right", "Right", "Right", "Right", "Right", "shift+Left"});
  s = Await([](const nlohmann::json& j) { return std::abs(j.value("aim", 0.0f) - 11.5f) < 0.01f; });
  EXPECT_NEAR(s.value("aim", 0.0f), 11.5f, 0.01f) << "six steps right and a fine one left: " << s.dump();
  EXPECT_FALSE(s.value("volley", true)) << "turning the aim fired";
  // The key aim shows the dotted guide, as a drag does, and it stays while the aim stands.
  Settle();
  s = Await([](const nlohmann::json& j) { return j["guide"].value("shown", false); });
  EXPECT_TRUE(s["guide"].value("shown", false)) << "no guide for a key aim: " << s.dump();
  EXPECT_GT(s["guide"].value("dots", 0), 5) << s.dump();
  ASSERT_GE(s["guide"]["points"].size(), 2u) << s.dump();
  const Vec2 from = WorldOf(s["guide"]["points"][0]), to = WorldOf(s["guide"]["points"][1]);
  EXPECT_NEAR(std::atan2(to.x - from.x, to.y - from.y) * 180 / 3.14159265f, 11.5f, 0.5f) << s.dump();
  window_.Keys({"space"});
  s = Await([](const nlohmann::json& j) { return j.value("volley", false) && !j["flight_angle"].is_null(); });
  ASSERT_TRUE(s.value("volley", false)) << "Space fired no volley: " << s.dump();
  EXPECT_NEAR(s["flight_angle"].get<float>(), 11.5f, 0.5f) << "the volley left at another angle: " << s.dump();
}

// The window opens where the last run left it, at its size; a place that no display shows any more
// (a monitor unplugged) opens centred on the primary display at the first run's size. Positions are
// of the window's frame, which the window manager places where asked.
TEST_F(RealWindowTest, TheWindowOpensWhereItWasOrCentredWhenThatIsOffEveryDisplay) {
  auto place = [this](const std::string& json) {
    std::filesystem::create_directories(NextDataDir());
    std::ofstream(NextDataDir() / "window.json") << json;
  };
  auto window = [this] {
    nlohmann::json s = Await([](const nlohmann::json& j) { return j["window"].is_object(); });
    return s["window"];
  };
  place(R"({"version":1,"x":120,"y":90,"width":533,"height":811,"display":0,"fullscreen":false})");
  Start();
  nlohmann::json w = window();
  EXPECT_EQ(w["x"], 120) << w.dump();
  EXPECT_EQ(w["y"], 90) << w.dump();
  EXPECT_EQ(window_.CurrentSize().width, 533);
  EXPECT_EQ(window_.CurrentSize().height, 811);

  // Moved and closed, it is there at the next start.
  window_.Resize(600, 700);
  Await([](const nlohmann::json& j) { return j["window"].value("width", 0) == 600; });
  game_.reset();
  std::ifstream in(dir_.File("data" + std::to_string(starts_) + "/window.json"));
  nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(saved.value("width", 0), 600) << saved.dump();
  EXPECT_EQ(saved.value("x", -1), 120) << saved.dump();

  place(R"({"version":1,"x":4000,"y":3000,"width":533,"height":811,"display":1,"fullscreen":false})");
  Start();
  w = window();
  // The display is 1280x1400 and the first run's window 450x800.
  EXPECT_EQ(w["x"], (1280 - 450) / 2) << w.dump();
  EXPECT_EQ(w["y"], (1400 - 800) / 2) << w.dump();
  EXPECT_EQ(window_.CurrentSize().width, 450);

  place(R"({"version":1,"x":120,"y":90,"width":533,"height":811,"display":0,"fullscreen":true})");
  Start();
  w = window();
  EXPECT_TRUE(w.value("fullscreen", false)) << "the last run's fullscreen was not restored: " << w.dump();
  EXPECT_EQ(w["width"], 533) << "the windowed size for after fullscreen was lost: " << w.dump();
}

// The shooting game in an odd-sized window: the tutorial's pages turned with clicks, then a finger
// held and moved on the field turns the cannon to it, and the cannon fires that way without a release.
TEST_F(RealWindowTest, AHeldFingerTurnsTheCannonWhichFiresOnItsOwn) {
  mode_ = "shooting";
  Start();
  window_.Resize(533, 811);
  nlohmann::json s = Await([](const nlohmann::json& j) { return InState(j, UIState::ShootingTuto); });
  ASSERT_TRUE(InState(s, UIState::ShootingTuto)) << "no shooting tutorial: " << s.dump();
  for (int page = 0; page < 3; ++page) {
    Settle();
    window_.Click({0, 0});
  }
  s = Await(
      [](const nlohmann::json& j) { return InState(j, UIState::InGame) && j["shooting"].value("firing", false); });
  ASSERT_TRUE(InState(s, UIState::InGame)) << "the third click left the tutorial open: " << s.dump();

  // Up and to the left at 45 degrees from the cannon, held.
  const Vec2 aimAt{-250, kLaunchY + 250};
  window_.Hold({0, 100}, aimAt);
  s = Await([](const nlohmann::json& j) {
    return std::abs(j["shooting"].value("cannon_angle", 0.0f) - 45) < 2 && j["shooting"].value("shots", 0) > 0;
  });
  EXPECT_NEAR(s["shooting"].value("cannon_angle", 0.0f), 45, 2) << s.dump();
  EXPECT_NEAR(s.value("aim", 0.0f), -45, 2) << s.dump();
  const int shots = s["shooting"].value("shots", 0);
  s = Await([shots](const nlohmann::json& j) { return j["shooting"].value("shots", 0) >= shots + 2; });
  EXPECT_GE(s["shooting"].value("shots", 0), shots + 2) << "the cannon stopped firing while held: " << s.dump();
  window_.Release();
}

// Minimised, a shooting game stands still (the cannon fires no more) and the splash waits; brought
// back, the game shows its pause panel and the splash goes on into the lobby.
TEST_F(RealWindowTest, AMinimisedGameStandsStillAndComesBackPaused) {
  Open();
  nlohmann::json s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Preload"; });
  ASSERT_EQ(s.value("scene", ""), "Preload") << s.dump();
  window_.Minimise();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  s = Await([](const nlohmann::json& j) { return j.is_object(); });
  EXPECT_EQ(s.value("scene", ""), "Preload") << "the splash went on while minimised: " << s.dump();
  window_.Restore();
  s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Lobby"; });
  EXPECT_EQ(s.value("scene", ""), "Lobby") << "the splash did not go on after the return: " << s.dump();

  mode_ = "shooting";
  Start();
  window_.Resize(533, 811);
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::ShootingTuto); });
  ASSERT_TRUE(InState(s, UIState::ShootingTuto)) << s.dump();
  for (int page = 0; page < 3; ++page) {
    Settle();
    window_.Click({0, 0});
  }
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame) && j["shooting"].value("shots", 0) > 0; });
  ASSERT_GT(s["shooting"].value("shots", 0), 0) << "the cannon does not fire: " << s.dump();
  window_.Minimise();
  Settle();
  const nlohmann::json away = Await([](const nlohmann::json& j) { return j.is_object(); });
  std::this_thread::sleep_for(std::chrono::seconds(3));  // six shots' time
  s = Await([](const nlohmann::json& j) { return j.is_object(); });
  EXPECT_EQ(s["shooting"]["shots"], away["shooting"]["shots"]) << "the cannon fired while minimised";
  EXPECT_EQ(s.value("score", -1), away.value("score", -2)) << "the score rose while minimised";
  EXPECT_TRUE(InState(s, UIState::InGame)) << s.dump();
  window_.Restore();
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::Pause); });
  EXPECT_TRUE(InState(s, UIState::Pause)) << "the return opened no pause panel: " << s.dump();
  EXPECT_EQ(s["shooting"]["shots"], away["shooting"]["shots"]) << "the cannon fired under the pause panel";
}

// A player with the keys alone: the splash's quit question answered No, the lobby's Stage map
// button, stage 1 on the map, the first page and back to the map through the pause panel's Lobby.
TEST_F(RealWindowTest, KeysAloneGoFromTheSplashThroughTheLobbyAndTheMapIntoAGameAndBack) {
  Open();
  window_.Resize(533, 811);
  nlohmann::json s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Preload"; });
  ASSERT_EQ(s.value("scene", ""), "Preload") << s.dump();
  window_.Key("Escape");
  s = Await([](const nlohmann::json& j) { return PopupOpen(j, "ExitPopup"); });
  ASSERT_TRUE(PopupOpen(s, "ExitPopup")) << "the splash's quit popup is not in the state: " << s.dump();
  // Each key and what the game must show after it.
  auto step = [this, &s](const std::string& key, const std::function<bool(const nlohmann::json&)>& shows,
                         const std::string& what) {
    window_.Keys({key});
    s = Await(shows);
    EXPECT_TRUE(shows(s)) << key << " did not lead to " << what << ": " << s.dump();
    return shows(s);
  };
  ASSERT_TRUE(step(
      "Right", [](const nlohmann::json& j) { return Focused(j, "Yes"); }, "the ring on Yes"));
  ASSERT_TRUE(step(
      "Right", [](const nlohmann::json& j) { return Focused(j, "No"); }, "the ring on No"));
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return j.value("scene", "") == "Lobby"; }, "the lobby"));
  s = Await([](const nlohmann::json& j) { return j["window"]["art_scale"] == j["window"]["paint_scale"]; }, 30);
  Settle();
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return Focused(j, "Start"); }, "the ring on Play"));
  ASSERT_TRUE(step(
      "Down", [](const nlohmann::json& j) { return Focused(j, "Map"); }, "the ring on Stage map"));
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return PopupOpen(j, "StageMap"); }, "the map"));
  Settle();
  ASSERT_TRUE(step(
      "Up", [](const nlohmann::json& j) { return j["focus"].is_string(); }, "a ring on the map"));
  ASSERT_TRUE(step(
      "Up", [](const nlohmann::json& j) { return Focused(j, "Stage1"); }, "the ring on stage 1"));
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); }, "stage 1"));
  EXPECT_EQ(s.value("stage", 0), 1);
  Settle();
  window_.Keys({"Return"});
  Settle();
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return InState(j, UIState::InGame); }, "the game"));
  Settle();
  ASSERT_TRUE(step(
      "Escape", [](const nlohmann::json& j) { return InState(j, UIState::Pause); }, "the pause"));
  Settle();
  for (int tab = 0; tab < 8 && !Focused(s, "Lobby"); ++tab) {
    window_.Keys({"Tab"});
    s = Await([](const nlohmann::json& j) { return j["focus"].is_string(); }, 2);
  }
  ASSERT_TRUE(Focused(s, "Lobby")) << "Tab never reached the pause panel's Lobby button: " << s.dump();
  ASSERT_TRUE(step(
      "Return", [](const nlohmann::json& j) { return j.value("scene", "") == "Lobby" && PopupOpen(j, "StageMap"); },
      "the map in the lobby"));
}

// The bars under the field in an odd-sized window: a click on the recall as it comes up (the
// release's own moment) recalls nothing; one a moment later recalls the volley.
TEST_F(RealWindowTest, AClickOnABarThatHasJustComeUpPressesNothing) {
  Start();
  window_.Resize(533, 811);
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(PassFirstPage(s));
  const float launchX = WorldX(s.value("launch_x", 0.0f));
  window_.Hold({launchX, -200}, {launchX - 320, kLaunchY + 110});
  window_.ReleaseAndClick(kRecall);
  s = Await([](const nlohmann::json& j) { return j.value("volley", false); });
  ASSERT_TRUE(s.value("volley", false)) << "the drag fired no volley: " << s.dump();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  s = Await([](const nlohmann::json& j) { return j.is_object(); });
  EXPECT_TRUE(s.value("volley", false)) << "the click as the recall came up recalled the volley: " << s.dump();
  Settle();
  window_.Click(kRecall);
  s = Await([](const nlohmann::json& j) { return !j.value("volley", true); }, 3);
  EXPECT_FALSE(s.value("volley", true)) << "the click on the recall missed it: " << s.dump();
}

// The aim arrow, photographed at 30 degrees either side in an odd-sized window: its head is a dart
// whose tip and body lie on the aim line and which is longer along it than across.
TEST_F(RealWindowTest, TheAimArrowPointsAlongTheAim) {
  Start();
  window_.Resize(533, 811);
  nlohmann::json s;
  ASSERT_NO_FATAL_FAILURE(PassFirstPage(s));
  const Vec2 launch{WorldX(s.value("launch_x", 0.0f)), kLaunchY};
  for (float aim : {-30.0f, 30.0f}) {
    SCOPED_TRACE(aim);
    std::vector<std::string> keys(static_cast<size_t>(std::abs(s.value("aim", 0.0f) - aim) / 2 + 0.5f),
                                  aim < s.value("aim", 0.0f) ? "Left" : "Right");
    window_.Keys(keys);
    s = Await([aim](const nlohmann::json& j) { return std::abs(j.value("aim", 0.0f) - aim) < 0.01f; });
    ASSERT_NEAR(s.value("aim", 0.0f), aim, 0.01f) << s.dump();
    Settle();
    const std::filesystem::path png = dir_.File("arrow.png");
    ASSERT_TRUE(window_.Photograph(png));
    const GameWindow::Picture picture = GameWindow::Read(png);
    ASSERT_GT(picture.width, 0);
    const GameWindow::Point base = window_.PointOf(launch);
    const float scale = std::min(picture.width / 720.0f, picture.height / 1280.0f);
    const float rad = aim * 3.14159265f / 180;
    const Vec2 along{std::sin(rad), -std::cos(rad)}, across{std::cos(rad), std::sin(rad)};  // window axes, y down
    // The head's light cyan pixels, 100 to 160 units up the arrow.
    float tipAhead = 0, tipSide = 0, minAhead = 1e9f, maxAhead = -1e9f, minSide = 1e9f, maxSide = -1e9f, sumSide = 0;
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const unsigned char* p = picture.At(x, y);
        if (p[2] < 200 || p[1] < 200 || p[2] - p[0] < 20) continue;
        const Vec2 d{(x - base.x) / scale, (y - base.y) / scale};
        const float ahead = d.x * along.x + d.y * along.y, side = d.x * across.x + d.y * across.y;
        if (ahead < 95 || ahead > 165 || std::abs(side) > 40) continue;
        ++count;
        sumSide += side;
        minAhead = std::min(minAhead, ahead);
        maxAhead = std::max(maxAhead, ahead);
        minSide = std::min(minSide, side);
        maxSide = std::max(maxSide, side);
        if (ahead > tipAhead) {
          tipAhead = ahead;
          tipSide = side;
        }
      }
    }
    ASSERT_GT(count, 50) << "no arrow head found in " << png;
    EXPECT_NEAR(tipSide, 0, 5) << "the tip is off the aim line";
    EXPECT_NEAR(sumSide / count, 0, 4) << "the head leans off the aim line";
    EXPECT_GT(maxAhead - minAhead, 1.15f * (maxSide - minSide)) << "the head does not point along the aim";
  }
}

// A person who starts the game with --lang ko reads the lobby and the map in Korean.
TEST_F(RealWindowTest, WithTheKoreanLanguageTheLobbyAndTheMapReadKorean) {
  auto korean = [](const std::string& text) {
    // Hangul syllables (U+AC00..U+D7AF) begin with the bytes 0xEA..0xED.
    return std::any_of(text.begin(), text.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0xEA && b <= 0xED;
    });
  };
  Open({"--lang", "ko"});
  nlohmann::json s = Await([](const nlohmann::json& j) { return j.value("scene", "") == "Lobby"; }, 30);
  ASSERT_EQ(s.value("scene", ""), "Lobby") << s.dump();
  EXPECT_EQ(s.value("language", ""), "Korean");
  ASSERT_GT(s["texts"].size(), 10u) << s.dump();
  for (const auto& text : s["texts"]) {
    const std::string shown = text.get<std::string>();
    if (shown == "Brick Volley ") continue;  // the game's name
    EXPECT_TRUE(korean(shown)) << "not Korean: " << shown;
  }
  Settle();
  window_.Click(kMapButton);
  s = Await(
      [](const nlohmann::json& j) { return j.value("lobby_popup", 0) == static_cast<int>(PopupType::stageScroll); });
  ASSERT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::stageScroll)) << "no map: " << s.dump();
  const auto& texts = s["texts"];
  EXPECT_NE(std::find(texts.begin(), texts.end(), "스테이지 1-20"), texts.end()) << s.dump();
}

// In a window of an odd size: the lobby's free-coins button plays a house video with its countdown;
// watched to the end it pays 30 coins.
TEST_F(RealWindowTest, TheLobbysFreeCoinsButtonPlaysAVideoThatPaysCoins) {
  online_ = true;
  Open({"--ad-seconds", "3"});
  window_.Resize(533, 811);
  nlohmann::json s = Await(
      [](const nlohmann::json& j) { return j.value("scene", "") == "Lobby" && j["ads"].value("ready", false); }, 30);
  ASSERT_TRUE(s["ads"].value("ready", false)) << "no video got ready: " << s.dump();
  const int coins = s.value("coins", 0);
  Settle();
  window_.Click(kCoinVideo);
  s = Await([](const nlohmann::json& j) { return j["ads"].contains("spot"); });
  ASSERT_TRUE(s["ads"].contains("spot")) << "the button played no video: " << s.dump();
  EXPECT_EQ(s["ads"]["spot"].value("purpose", ""), "getCoin");
  EXPECT_GE(s["ads"]["spot"].value("seconds_left", 0), 2) << s.dump();
  EXPECT_FALSE(s["ads"]["spot"].value("close_shown", true)) << "the close button waits a moment";
  EXPECT_EQ(s["popups"].back(), "HouseAd") << "the video plays in front: " << s.dump();
  s = Await([](const nlohmann::json& j) { return j["ads"].value("watched", 0) == 1 && !j["ads"].contains("spot"); });
  ASSERT_EQ(s["ads"].value("watched", 0), 1) << s.dump();
  s = Await([coins](const nlohmann::json& j) { return j.value("coins", 0) == coins + 30; });
  EXPECT_EQ(s.value("coins", 0), coins + 30) << s.dump();
  EXPECT_EQ(s.value("lobby_popup", -1), 0) << "no popup in front: " << s.dump();
}

// In a window of an odd size: the lobby's daily button opens the daily reward on its first slot,
// the claim opens the notice, and its OK pays the bomb booster and marks the slot taken.
TEST_F(RealWindowTest, TheDailyRewardIsClaimedWithClicksWhereItIsDrawn) {
  constexpr Vec2 kDailyButton{-230, 440};
  constexpr Vec2 kDailyClaim{-140, -370};
  constexpr Vec2 kNoticeOk{0, -190};
  nlohmann::json s;
  OpenOddSizedLobby(s);
  if (HasFatalFailure()) return;
  const int bombs = s["boosters"][static_cast<int>(InstanceItem::AllBlockDamage)].get<int>();
  Settle();
  window_.Click(kDailyButton);
  s = Await([](const nlohmann::json& j) { return j.contains("daily") && j["daily"].value("claim", false); });
  ASSERT_TRUE(s.contains("daily")) << "no daily reward popup: " << s.dump();
  EXPECT_EQ(s["daily"].value("next_slot", -1), 0) << s.dump();
  Settle();
  window_.Click(kDailyClaim);
  s = Await(
      [](const nlohmann::json& j) { return j.value("lobby_popup", 0) == static_cast<int>(PopupType::dailyNotice); });
  ASSERT_EQ(s.value("lobby_popup", 0), static_cast<int>(PopupType::dailyNotice)) << "no notice: " << s.dump();
  Settle();
  window_.Click(kNoticeOk);
  s = Await([](const nlohmann::json& j) { return j.contains("daily") && j["daily"]["taken"][0] == true; });
  ASSERT_TRUE(s.contains("daily")) << s.dump();
  EXPECT_EQ(s["daily"].value("next_slot", -1), 1) << s.dump();
  EXPECT_FALSE(s["daily"].value("claim", true));
  EXPECT_TRUE(s["daily"].value("video", false));
  EXPECT_EQ(s["boosters"][static_cast<int>(InstanceItem::AllBlockDamage)].get<int>(), bombs + 1);
}

// In a window of an odd size: the shop's door opens the gacha machine, a click on Shake costs 5
// coins and throws the balls up, and a click on Draw pays 100 for the caught ball's prize.
TEST_F(RealWindowTest, TheGachaMachineIsKickedAndDrawnWithClicksWhereItIsDrawn) {
  constexpr Vec2 kShopTab{-288, -585};
  constexpr Vec2 kGachaDoor{80, 100};
  constexpr Vec2 kKick{-150, -400};
  constexpr Vec2 kDraw{150, -400};
  nlohmann::json s;
  OpenOddSizedLobby(s);
  if (HasFatalFailure()) return;
  const int coins = s.value("coins", 0);
  Settle();
  window_.Click(kShopTab);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  window_.Click(kGachaDoor);
  s = Await([](const nlohmann::json& j) { return j.contains("gacha"); });
  ASSERT_TRUE(s.contains("gacha")) << "no gacha machine: " << s.dump();
  Settle();
  window_.Click(kKick);
  s = Await([coins](const nlohmann::json& j) { return j.value("coins", 0) == coins - 5; });
  EXPECT_EQ(s.value("coins", 0), coins - 5) << s.dump();
  s = Await([](const nlohmann::json& j) { return j.contains("gacha") && j["gacha"].value("caught", -1) >= 0; });
  ASSERT_GE(s["gacha"].value("caught", -1), 0) << "no ball caught after the kick: " << s.dump();
  window_.Click(kDraw);
  s = Await([](const nlohmann::json& j) { return j.contains("gacha") && j["gacha"].value("prize_open", false); });
  ASSERT_TRUE(s["gacha"].value("prize_open", false)) << s.dump();
  EXPECT_EQ(s.value("coins", 0), coins - 105);
  EXPECT_GE(s["gacha"].value("prize", 0), 1);
  EXPECT_LE(s["gacha"].value("prize", 0), 19);
}
