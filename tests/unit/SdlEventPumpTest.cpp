#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "tests/helpers/VirtualPad.h"

using namespace engine;

// Events go through SDL's own queue (SDL_PushEvent runs the renderer's event watch, as events of the
// window system do), so the positions the game sees are the ones a player's click or touch gives.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void Open(int width, int height) {
    SdlRendererOptions options;
    options.software = true;
    options.vsync = false;
    options.windowWidth = width;
    options.windowHeight = height;
    renderer = std::make_unique<SdlRenderer>(options);
    pump = std::make_unique<SdlEventPump>(renderer.get(), input);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The pointer event the game gets from one SDL event.
  PointerEvent Through(SDL_Event event) {
    SDL_PushEvent(&event);
    pump->Pump();
    input.BeginFrame();
    EXPECT_EQ(input.FrameEvents().size(), 1u);
    return input.FrameEvents().empty() ? PointerEvent{} : input.FrameEvents().back();
  }
  PointerEvent Click(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(renderer->Window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return Through(e);
  }
  PointerEvent Touch(float nx, float ny, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = SDL_GetWindowID(renderer->Window());
    e.tfinger.fingerId = 7;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return Through(e);
  }

  Input input;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlEventPump> pump;
};

TEST_F(SdlEventPumpTest, WindowPositionsMapThroughTheLetterbox) {
  struct Case {
    int width, height;  // the window, in points
    int x, y;           // a click in it
    Vec2 screen;        // where it is on the logical screen
  };
  for (const Case& c : {
           Case{400, 640, 20, 640, {0, 0}},  // 20 points of bar each side
           Case{400, 640, 200, 320, {360, 640}},
           Case{400, 640, 380, 0, {720, 1280}},
           Case{450, 640, 225, 320, {360, 640}},  // a wider window: 45 points of bar each side
           Case{450, 640, 45, 640, {0, 0}},
           Case{500, 500, 250, 125, {360, 960}},  // 281.25 points of screen, 109.4 of bar each side
           Case{500, 500, 207, 97, {249.9f, 1031.7f}},
       }) {
    Open(c.width, c.height);
    PointerEvent down = Click(c.x, c.y, true);
    EXPECT_EQ(down.type, PointerEvent::Type::Down);
    // Mouse positions come in whole logical pixels.
    EXPECT_NEAR(down.screenPixels.x, c.screen.x, 2.5f) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    EXPECT_NEAR(down.screenPixels.y, c.screen.y, 2.5f) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    Vec2 world = Input::ScreenPixelsToWorld(c.screen);
    EXPECT_NEAR(down.world.x, world.x, 2.5f);
    EXPECT_NEAR(down.world.y, world.y, 2.5f);
    EXPECT_EQ(Click(c.x, c.y, false).type, PointerEvent::Type::Up);
  }
  Open(400, 640);
  Vec2 world = Touch(0.5f, 0.25f, SDL_FINGERDOWN).world;
  EXPECT_NEAR(world.x, 0, 0.5f);
  EXPECT_NEAR(world.y, 320, 0.5f);
  // A finger 10 points from the left edge, on the bar, is at the screen's left edge.
  EXPECT_NEAR(Touch(10.0f / 400, 0.5f, SDL_FINGERMOTION).world.x, -360, 0.5f);
  // The field's centre of a 500x500 window (SDL rounds the letterboxed screen to whole pixels).
  Open(500, 500);
  PointerEvent centre = Touch(0.5f, 0.5f, SDL_FINGERDOWN);
  EXPECT_NEAR(centre.world.x, 0, 2);
  EXPECT_NEAR(centre.world.y, 0, 2);
  EXPECT_EQ(Touch(0.5f, 0.5f, SDL_FINGERUP).type, PointerEvent::Type::Up);
}

// Keys come with their repeats and Shift, Escape and the pad's B are the back key too, and a trigger
// is a button from halfway that lets go only below a third, so a trigger resting near half does not
// chatter.
TEST(SdlEventPumpKeysAndPads, KeysAndPadButtonsComeThroughAndATriggerPressesOnce) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Input input;
  SdlEventPump pump(nullptr, input);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto key = [](SDL_Keycode k, bool down, bool repeat, Uint16 mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.repeat = repeat;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  key(SDLK_RIGHT, true, false, KMOD_LSHIFT);
  key(SDLK_RIGHT, true, true, KMOD_LSHIFT);
  key(SDLK_RIGHT, false, false, KMOD_NONE);
  key(SDLK_ESCAPE, true, false, KMOD_NONE);
  pump.Pump();
  input.BeginFrame();
  ASSERT_EQ(input.FrameKeys().size(), 4u);
  EXPECT_TRUE(input.FrameKeys()[0].shift);
  EXPECT_TRUE(input.FrameKeys()[1].repeat);
  EXPECT_TRUE(input.KeyPressed(SDLK_RIGHT));
  EXPECT_FALSE(input.KeyHeld(SDLK_RIGHT)) << "the key went up within the frame";
  EXPECT_TRUE(input.BackKeyDown());

  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  pump.Pump();
  input.BeginFrame();
  ASSERT_EQ(pump.PadCount(), 1u);
  EXPECT_FALSE(input.PadHeld(PadButton::LeftTrigger)) << "a trigger at rest reads as pulled";
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  pump.Pump();
  input.BeginFrame();
  EXPECT_TRUE(input.PadPressed(PadButton::B));
  EXPECT_TRUE(input.BackKeyDown());

  struct Step {
    float pull;
    bool held, pressed;
  };
  for (const Step& s : {Step{0.45f, false, false}, Step{0.6f, true, true}, Step{0.4f, true, false},
                        Step{0.5f, true, false}, Step{0.2f, false, false}, Step{0.9f, true, true}}) {
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, s.pull);
    pump.Pump();
    input.BeginFrame();
    EXPECT_EQ(input.PadHeld(PadButton::LeftTrigger), s.held) << s.pull;
    EXPECT_EQ(input.PadPressed(PadButton::LeftTrigger), s.pressed) << s.pull;
  }
}
