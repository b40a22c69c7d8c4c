// The real game in a real X window, driven through the X server as a player's mouse and keyboard
// would drive it. Where it clicks comes from the window's size and the game's 720x1280 layout, the
// way a player's eye finds a button; what the game made of it is read back from the state file the
// game keeps while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "core/GameEnums.h"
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
constexpr Vec2 kPauseButton{-300, 478};  // the top bar's pause button
constexpr float kLaunchY = IngameField::kBallY;
constexpr Vec2 kSlider{0, -510};  // the aim slider's thumb at rest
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

// An X display with a window manager, as a desktop has (F11 and resizes go through it).
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !XvfbDisplay::Installed()) {
      GTEST_SKIP() << "no X display and no Xvfb to start one (scripts/install-deps.sh installs xvfb)";
    }
    ASSERT_TRUE(GameWindow::ToolsInstalled()) << "xdotool and ImageMagick are needed (scripts/install-deps.sh)";
    display_ = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display_->Ready()) << "Xvfb did not answer";
    if (ownDisplay_) {
      ASSERT_FALSE(ProgramOnPath("openbox").empty()) << "openbox is needed (scripts/install-deps.sh)";
      windowManager_ = std::make_unique<BackgroundProcess>("openbox", std::vector<std::string>{});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }

  // Starts the game on its first stage, as a new player does, and finds its window.
  void Start(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--data-dir",   dir_.File("data" + std::to_string(++starts_)),
                                  "--mode",       "stage",
                                  "--stage",      "1",
                                  "--offline",    "--state-file",
                                  state_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::remove(state_);
    game_.reset();
    game_ = std::make_unique<BackgroundProcess>(
        BuiltProgram("brickvolley").string(), args,
        BackgroundProcess::Environment{{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(window_.Find("Brick Volley")) << "the game opened no window";
  }
  nlohmann::json Await(const std::function<bool(const nlohmann::json&)>& test, int seconds = 10) {
    return AwaitState(state_, test, seconds);
  }

  static void Settle() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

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
    Vec2 seen{s["pointer"][0].get<float>(), s["pointer"][1].get<float>()};
    Vec2 drawn = kGotIt + engine::LogicalScreen::kCentre;
    EXPECT_NEAR(seen.x, drawn.x, 4) << s.dump();
    EXPECT_NEAR(seen.y, drawn.y, 4) << s.dump();
    Settle();

    window_.Click(kPauseButton);
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::Pause); });
    EXPECT_TRUE(InState(s, UIState::Pause)) << "the pause button opened no pause panel: " << s.dump();
    EXPECT_FALSE(s.value("volley", true)) << "the pause button fired a volley";
    window_.Key("Escape");
    s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
    ASSERT_TRUE(InState(s, UIState::InGame)) << "Escape left the pause panel open: " << s.dump();
    Settle();

    const float launchX = s.value("launch_x", 0.0f);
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
};

}  // namespace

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
  nlohmann::json s = Await([](const nlohmann::json& j) { return InState(j, UIState::Tutorial2); });
  ASSERT_TRUE(InState(s, UIState::Tutorial2)) << s.dump();
  Settle();
  window_.Click(kGotIt);
  s = Await([](const nlohmann::json& j) { return InState(j, UIState::InGame); });
  ASSERT_TRUE(InState(s, UIState::InGame)) << s.dump();
  Settle();

  const float launchX = s.value("launch_x", 0.0f);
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
  EXPECT_NEAR(points[0][0].get<float>(), launchX, 1) << s.dump();
  EXPECT_NEAR(points[0][1].get<float>(), kLaunchY, 1) << s.dump();
  // First off the left wall, where the ball's edge meets its face.
  const Vec2 corner{points[1][0].get<float>(), points[1][1].get<float>()};
  EXPECT_NEAR(corner.x, -IngameField::kHalfWidth + IngameField::kBallRadius, 1) << s.dump();
  EXPECT_NEAR(std::atan2(corner.x - launchX, corner.y - kLaunchY) * 180 / 3.14159265f, expected, 1) << s.dump();

  window_.Release();
  s = Await([](const nlohmann::json& j) { return j.value("volley", false) && !j["guide"].value("shown", true); });
  EXPECT_TRUE(s.value("volley", false)) << "the release fired no volley: " << s.dump();
  EXPECT_FALSE(s["guide"].value("shown", true)) << "the guide stayed over the volley: " << s.dump();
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
