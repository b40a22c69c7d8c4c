// The keys and the game pad, as SDL hands them over: events go into SDL's own queue and through the
// platform's event pump into the game, a virtual pad is plugged in and out as a real one would be.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/UIFocus.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICollider.h"
#include "play/balls/DottedLineNgui.h"
#include "play/balls/_2D_Reflection.h"
#include "play/hud/GameControls.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/VirtualPad.h"

using engine::PointerEvent;
using engine::Vec2;

namespace {

// The directions the balls in flight move in, degrees from straight up.
std::vector<float> FlightAngles(const GameHarness& game) {
  std::vector<float> angles;
  for (const BallMove* ball : game.volley().ballList) {
    Vec2 v = ball->rd->velocity();
    if (v.SqrMagnitude() > 1) angles.push_back(std::atan2(v.x, v.y) * 180 / 3.14159265f);
  }
  return angles;
}

class GameControlsTest : public ::testing::Test, public GameHarness {
 protected:
  engine::UIFocus& Focus() { return *hud.root->Find("FocusRing")->GetComponent<engine::UIFocus>(); }
  engine::Node* Focused() {
    engine::UICollider* c = Focus().Focused();
    return c ? c->node() : nullptr;
  }
  // Whether the ring stands around the button at `path` (under the HUD's root).
  bool RingOn(const std::string& path) {
    engine::Node* button = hud.root->Find(path);
    return button && Focused() == button && Focus().RingShown() && Focus().RingRect().Contains(button->position());
  }
  std::vector<float> FlightAngles() { return ::FlightAngles(*this); }
  // Holds `key` for `seconds` of real time, then lets it go.
  void Hold(SDL_Keycode key, double seconds) {
    Key(key, true);
    for (double t = kFrame; t < seconds; t += kFrame) SdlFrame();
    Key(key, false);
  }
};

TEST_F(GameControlsTest, KeysTurnTheAimStepByStepFinerWithShiftAndFireTheVolleyAtIt) {
  Start(GameMode::STAGE, 4);
  ASSERT_EQ(volley().forceX, 0);
  for (int i = 0; i < 5; ++i) Type(SDLK_RIGHT);
  EXPECT_FLOAT_EQ(volley().forceX, 5 * GameControls::kAimStep);
  for (int i = 0; i < 4; ++i) Type(SDLK_LEFT, true);
  EXPECT_FLOAT_EQ(volley().forceX, 5 * GameControls::kAimStep - 4 * GameControls::kFineAimStep);
  Type(SDLK_a);
  Type(SDLK_d);
  // A tap quicker than a frame counts as well.
  SDL_Event tap[2]{};
  for (int i = 0; i < 2; ++i) {
    tap[i].type = i == 0 ? SDL_KEYDOWN : SDL_KEYUP;
    tap[i].key.keysym.sym = SDLK_a;
  }
  SDL_PushEvent(&tap[0]);
  SdlFrame(&tap[1]);
  const float aim = 4 * GameControls::kAimStep - 4 * GameControls::kFineAimStep;  // 6 degrees right
  EXPECT_FLOAT_EQ(volley().forceX, aim);
  EXPECT_FALSE(volley().isPlayGame) << "turning the aim fired";

  Type(SDLK_RETURN);
  ASSERT_TRUE(volley().isPlayGame) << "Enter fired no volley";
  RunFor(0.3);
  std::vector<float> angles = FlightAngles();
  ASSERT_EQ(angles.size(), 4u);
  for (float a : angles) EXPECT_NEAR(a, aim, 0.05f);
}

// An aim turned by the keys shows the same dotted guide as a drag, frame after frame, until it fires.
TEST_F(GameControlsTest, AKeyAimShowsTheDottedGuideUntilItFires) {
  Start(GameMode::STAGE, 4);
  const DottedLineNgui& line = *DottedLineNgui::instance;
  ASSERT_TRUE(line.dots.empty());
  for (int i = 0; i < 10; ++i) Type(SDLK_LEFT);
  RunFor(0.5);
  EXPECT_GT(line.dots.size(), 5u) << "no guide for a key aim";
  const size_t shown = line.dots.size();
  RunFor(0.5);
  EXPECT_EQ(line.dots.size(), shown) << "the guide went while the aim stood";
  ASSERT_GT(volley().rf2D->points.size(), 1u);
  EXPECT_LT(volley().rf2D->points[1].x, 0) << "the guide goes left with the aim";
  Type(SDLK_SPACE);
  ASSERT_TRUE(volley().isPlayGame);
  RunFor(0.1);
  EXPECT_TRUE(line.dots.empty()) << "the guide stayed over the volley";
}

TEST_F(GameControlsTest, AHeldKeyKeepsTurningAtItsOwnPaceUpToTheClamp) {
  Start(GameMode::CLASSIC);
  // A press steps at once, then every 0.05 s once the key has been held for 0.35 s: 1 + 6 steps
  // in 0.65 s.
  Hold(SDLK_RIGHT, 0.65);
  EXPECT_NEAR(volley().forceX, 7 * GameControls::kAimStep, GameControls::kAimStep + 0.01f);
  Hold(SDLK_RIGHT, 5);
  EXPECT_FLOAT_EQ(volley().forceX, 80);
  Hold(SDLK_LEFT, 8);
  EXPECT_FLOAT_EQ(volley().forceX, -80);
  // Space fires at the clamp however low the pointer last was: the height rule is the pointer's.
  Type(SDLK_SPACE);
  EXPECT_TRUE(volley().isPlayGame);
}

TEST(GameControls, PointerAndKeysTogetherFireOneVolley) {
  struct Case {
    const char* what;
    std::function<void(GameHarness&)> play;
    std::optional<float> aim = std::nullopt;  // the volley's aim; by default the finger's at (-200, 100)
  };
  const Case cases[] = {
      {"Space while the finger aims, then the release",
       [](GameHarness& g) {
         g.Aim({-200, 100});
         g.Type(SDLK_SPACE);
         g.Pointer(PointerEvent::Type::Up, {-200, 100});
       }},
      {"the release and Space in one frame",
       [](GameHarness& g) {
         g.Aim({-200, 100});
         g.world.input().PushPointer(PointerEvent::Type::Up, {-200, 100});
         g.Key(SDLK_SPACE, true);
         g.Key(SDLK_SPACE, false);
       }},
      {"a release, then Enter during the volley",
       [](GameHarness& g) {
         g.Fire({-200, 100});
         g.Type(SDLK_RETURN);
       }},
      // A quarter of the way from the aim slider's left end aims 37.5 degrees left.
      {"Space while the slider is dragged, then its release",
       [](GameHarness& g) {
         g.Pointer(PointerEvent::Type::Down, {0, -510});
         g.Pointer(PointerEvent::Type::Move, {-140, -510});
         g.Type(SDLK_SPACE);
         g.Pointer(PointerEvent::Type::Up, {-140, -510});
       },
       -37.5f},
  };
  for (const Case& c : cases) {
    GameHarness g(GameMode::STAGE, 5);
    const Vec2 ball = g.volley().ballList.front()->node()->position();
    const float pointerAim = c.aim.value_or(std::atan2(-200 - ball.x, 100 - ball.y) * 180 / 3.14159265f);
    c.play(g);
    ASSERT_TRUE(g.volley().isPlayGame) << c.what << ": nothing fired";
    EXPECT_NEAR(g.volley().forceX, pointerAim, 0.01f) << c.what << ": the volley did not keep the pointer's aim";
    EXPECT_FALSE(g.volley().isArrow) << c.what << ": the pointer still aims during the volley";
    g.RunFor(0.25);  // every ball is out, none has met a side wall yet
    std::vector<float> angles = ::FlightAngles(g);
    EXPECT_EQ(angles.size(), 5u) << c.what;
    for (float a : angles) EXPECT_NEAR(a, pointerAim, 0.05f) << c.what;
    ASSERT_TRUE(g.VolleyEnded()) << c.what;
    g.RunFor(1);
    EXPECT_FALSE(g.volley().isPlayGame) << c.what << ": a second volley left";
    EXPECT_EQ(g.ui().startShow, 1) << c.what;
  }
}

TEST_F(GameControlsTest, TheFocusMovesThroughAResultPanelsButtonsAndEnterPressesTheFocusedOne) {
  KeepLobbyEmpty();
  Start(GameMode::STAGE, 3);
  RunFor(1.5);
  ui().Continue(1);  // the stage is failed
  RunFor(0.5);
  ASSERT_EQ(controller().uiState, UIState::ResultFailed);
  ui().GiftBtnArr[1]->SetActive(false);  // whether the gift is ready depends on the day

  // Keys that aim in play move the focus here, and the first Enter only shows where it is.
  Type(SDLK_RETURN);
  EXPECT_TRUE(RingOn("Overlay/ResultFailed/Retry"));
  EXPECT_EQ(controller().uiState, UIState::ResultFailed) << "the first Enter pressed a button";
  Type(SDLK_DOWN);
  EXPECT_TRUE(RingOn("Overlay/ResultFailed/Lobby"));
  Type(SDLK_TAB);  // round the end
  EXPECT_TRUE(RingOn("Overlay/ResultFailed/Retry"));
  Type(SDLK_TAB, true);
  EXPECT_TRUE(RingOn("Overlay/ResultFailed/Lobby"));
  // The HUD under the panel's backdrop is out of reach.
  for (engine::UICollider* c : Focus().Focusable()) {
    EXPECT_NE(c->node(), hud.root->Find("TopBar/PauseButton")) << "the pause button under the panel took the focus";
  }

  // A click hides the ring; the next key brings it back where it was.
  Pointer(PointerEvent::Type::Down, {0, 500});
  Pointer(PointerEvent::Type::Up, {0, 500});
  EXPECT_FALSE(Focus().RingShown());
  Type(SDLK_UP);
  EXPECT_TRUE(RingOn("Overlay/ResultFailed/Retry"));
  Type(SDLK_DOWN);
  Type(SDLK_RETURN);
  RunFor(0.2);
  EXPECT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Lobby)) << "Enter on Lobby stayed in the game";
}

TEST_F(GameControlsTest, ThePausePanelShowsTheControlsPageAndMTurnsTheSoundOffAndOn) {
  Start(GameMode::CLASSIC);
  RunFor(LobbyController::kPauseLockSeconds);
  Type(SDLK_ESCAPE);
  ASSERT_EQ(controller().uiState, UIState::Pause);
  RunFor(0.5);
  // No aim and no volley from the keys while the panel stands.
  Type(SDLK_SPACE);
  Type(SDLK_d);
  EXPECT_FALSE(volley().isPlayGame);
  EXPECT_EQ(volley().forceX, 0);

  engine::Node* page = hud.root->Find("Overlay/PausePanel/ControlsPage");
  ASSERT_NE(page, nullptr);
  Type(SDLK_TAB, true);  // backwards from nothing: the last button, at the bottom
  ASSERT_TRUE(RingOn("Overlay/PausePanel/Controls"));
  Type(SDLK_SPACE);
  EXPECT_TRUE(page->activeSelf()) << "Space did not open the controls page";
  Type(SDLK_TAB);
  EXPECT_TRUE(RingOn("Overlay/PausePanel/ControlsPage/Back")) << "the focus stayed under the page";
  Type(SDLK_ESCAPE);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_EQ(controller().uiState, UIState::Pause) << "Escape closed the pause with the page";

  SoundManager& sound = *SoundManager::instance;
  Type(SDLK_m);
  EXPECT_FALSE(sound.BGMSoundState());
  EXPECT_FALSE(sound.FXSoundState());
  EXPECT_TRUE(ui().soundToggles_[0]->value() && ui().soundToggles_[1]->value()) << "the switches do not show it";
  Type(SDLK_m);
  EXPECT_TRUE(sound.BGMSoundState());
  EXPECT_TRUE(sound.FXSoundState());
  Type(SDLK_ESCAPE);
  EXPECT_EQ(controller().uiState, UIState::InGame);
}

TEST_F(GameControlsTest, APadPluggedInMidGameAimsFiresAndPausesAndStopsWhenUnplugged) {
  Start(GameMode::STAGE, 3);
  RunFor(LobbyController::kPauseLockSeconds);
  Pump();
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  SdlFrame();
  ASSERT_EQ(Pump().PadCount(), 1u) << "the pad plugged in was not opened";

  auto press = [&](SDL_GameControllerButton b) {
    pad.Button(b, true);
    SdlFrame();
    pad.Button(b, false);
    SdlFrame();
  };
  // The stick pushed right turns the aim right at a steady pace; the d-pad steps it.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  for (int i = 0; i < 30; ++i) SdlFrame();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  SdlFrame();
  const float turned = volley().forceX;
  EXPECT_NEAR(turned, GameControls::kStickAimRate * 0.5f, GameControls::kStickAimRate * 0.05f);
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_FLOAT_EQ(volley().forceX, turned - GameControls::kAimStep);

  // Start pauses and leaves the pause; nothing fires meanwhile.
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(controller().uiState, UIState::Pause);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(RingOn("Overlay/PausePanel/Resume")) << "the pad's first A shows the focus on the panel";
  EXPECT_FALSE(volley().isPlayGame);
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_FALSE(Focus().RingShown()) << "the ring stayed up over the game";

  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(volley().isPlayGame) << "A fired no volley";
  RunFor(0.1);  // before the first ball meets the side wall
  for (float a : FlightAngles()) EXPECT_NEAR(a, turned - GameControls::kAimStep, 0.05f);
  RunFor(UIManager::kBarSettleSeconds);  // the volley's bar takes presses once it has stood a moment
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_FALSE(volley().isPlayGame) << "X did not recall the volley";

  // Unplugged with the stick held: the aim stops turning.
  RunFor(0.5);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SdlFrame();
  SdlFrame();
  pad.Unplug();
  SdlFrame();
  EXPECT_EQ(Pump().PadCount(), 0u);
  const float left = volley().forceX;
  for (int i = 0; i < 10; ++i) SdlFrame();
  EXPECT_EQ(volley().forceX, left) << "the unplugged pad's stick still turns the aim";
}

}  // namespace
