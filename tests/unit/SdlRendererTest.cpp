#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/video/null/NullRenderer.h"
#include "engine/video/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr uint32_t kClear = 0x204060ffu;
constexpr uint32_t kRed = 0xff0000ffu;

void AddRect(DrawList& list, Rect r, const Color& color, DrawTexture texture = DrawTexture::None, Rect uv = {}) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  list.AddQuad(texture, corners, uv, color);
}

}  // namespace

// A software renderer on SDL's dummy video driver: real pixels, no screen.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    list.SetClearColor(Color::FromHex(kClear >> 8));
  }
  std::unique_ptr<SdlRenderer> Open(int width = 360, int height = 640) {
    SdlRendererOptions options;
    options.software = true;
    options.vsync = false;
    options.windowWidth = width;
    options.windowHeight = height;
    return std::make_unique<SdlRenderer>(options);
  }
  // Renders `list` and reads the frame back (360x640 for the default window: half a logical pixel).
  Image Frame(SdlRenderer& renderer) {
    renderer.Render(list, sprites, glyphs);
    Image shot;
    EXPECT_TRUE(renderer.Screenshot(shot));
    return shot;
  }

  DrawList list;
  SpriteAtlas sprites;
  GlyphAtlas glyphs{256};
};

TEST_F(SdlRendererTest, QuadInTheMiddleAndClearColourInTheCorner) {
  auto renderer = Open();
  EXPECT_FLOAT_EQ(renderer->PaintScale(), 0.5f);
  Image none;
  EXPECT_FALSE(renderer->Screenshot(none));  // nothing drawn yet
  AddRect(list, {-100, -100, 200, 200}, Color(1, 0, 0));
  Image shot = Frame(*renderer);
  ASSERT_EQ(shot.Width(), 360);
  ASSERT_EQ(shot.Height(), 640);
  EXPECT_EQ(shot.Pixel(180, 320), kRed);
  EXPECT_EQ(shot.Pixel(2, 2), kClear);
  EXPECT_EQ(shot.Pixel(180, 320 - 60), kClear);  // 120 world units up: above the quad
}

TEST_F(SdlRendererTest, CameraAndClipMoveAndCutTheQuad) {
  auto renderer = Open();
  list.PushClip({0, -100, 100, 200});  // the quad's right half only
  AddRect(list, {-100, -100, 200, 200}, Color(1, 0, 0));
  list.PopClip();
  Image clipped = Frame(*renderer);
  EXPECT_EQ(clipped.Pixel(180 - 25, 320), kClear);
  EXPECT_EQ(clipped.Pixel(180 + 25, 320), kRed);

  list.Clear();
  list.SetClearColor(Color::FromHex(kClear >> 8));
  AddRect(list, {-100, -100, 200, 200}, Color(1, 0, 0));
  list.SetCamera({0, 150});  // the camera moves up, the quad goes down the screen
  Image moved = Frame(*renderer);
  EXPECT_EQ(moved.Pixel(180, 320), kClear);
  EXPECT_EQ(moved.Pixel(180, 320 + 75), kRed);
}

TEST_F(SdlRendererTest, SpritesSampleTheUploadedAtlasPage) {
  auto renderer = Open();
  sprites.Add("a", Image(16, 16, 0x00ff00ff));
  sprites.Add("b", Image(16, 16, 0x0000ffff));
  sprites.Build();
  const SpriteFrame* b = sprites.Find("b");
  ASSERT_NE(b, nullptr);
  AddRect(list, {-50, -50, 100, 100}, Color::White(), DrawTexture::Sprites, b->uv);
  EXPECT_EQ(Frame(*renderer).Pixel(180, 320), 0x0000ffffu);
}

// The glyph page goes up as far as its glyphs reach; glyphs placed lower in a later frame go up then.
TEST_F(SdlRendererTest, GlyphsAddedInALaterFrameAreUploaded) {
  auto renderer = Open();
  glyphs.Layout("a", 12, false, 0, TextAlign::Center, 0);
  Frame(*renderer);
  const int rowsBefore = glyphs.UsedRows();
  const TextLayout& square = glyphs.Layout("\u25A0", 120, true, 0, TextAlign::Center, 0);
  ASSERT_EQ(square.glyphs.size(), 1u);
  ASSERT_GT(glyphs.UsedRows(), rowsBefore);  // on a shelf of its own, below the first
  list.Clear();
  list.SetClearColor(Color::FromHex(kClear >> 8));
  AddRect(list, {-100, -100, 200, 200}, Color::White(), DrawTexture::Glyphs, square.glyphs[0].uv);
  EXPECT_EQ(Frame(*renderer).Pixel(180, 320), 0xffffffffu);
}

// The window tells its paint scale before its renderer starts, and it is the scale the renderer has.
TEST_F(SdlRendererTest, TheWindowGivesItsPaintScaleBeforeTheRenderer) {
  for (auto [width, height] : {std::pair{360, 640}, std::pair{533, 811}, std::pair{800, 500}}) {
    SdlRendererOptions options;
    options.software = true;
    options.windowWidth = width;
    options.windowHeight = height;
    float told = 0;
    options.windowOpened = [&](float scale) { told = scale; };
    SdlRenderer renderer(options);
    EXPECT_FLOAT_EQ(told, renderer.PaintScale()) << width << "x" << height;
    EXPECT_GT(told, 0) << width << "x" << height;
  }
}

TEST_F(SdlRendererTest, ShockWaveMovesPixelsNearItsRingOnly) {
  auto renderer = Open();
  for (int x = -360; x < 360; x += 40) AddRect(list, {float(x), -640, 20, 1280}, Color(1, 1, 1));
  Image still = Frame(*renderer);
  list.AddShockWave({{0, 0}, 200, 80, 1});
  Image rippled = Frame(*renderer);
  auto changedAlongRow = [&](int row, int x0, int x1) {
    int changed = 0;
    for (int x = x0; x < x1; ++x) changed += still.Pixel(x, row) != rippled.Pixel(x, row);
    return changed;
  };
  EXPECT_GT(changedAlongRow(320, 180 + 80, 180 + 120), 4);  // on the ring, 160..240 units out
  EXPECT_LE(changedAlongRow(320, 180, 180 + 50), 1);        // well inside it
  EXPECT_LE(changedAlongRow(40, 0, 360), 1);                // far above it
}

TEST_F(SdlRendererTest, F11TogglesFullscreen) {
  auto renderer = Open();
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_F11;
  bool before = renderer->IsFullscreen();
  EXPECT_TRUE(renderer->HandleEvent(event));
  EXPECT_NE(renderer->IsFullscreen(), before);
  event.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(renderer->HandleEvent(event));
}

// Frames of a hidden window go nowhere: the main loop builds none for it.
TEST_F(SdlRendererTest, AHiddenWindowAsksForNoDrawList) {
  auto renderer = Open();
  EXPECT_TRUE(renderer->WantsDrawList());
  SDL_HideWindow(renderer->Window());
  EXPECT_FALSE(renderer->WantsDrawList());
  SDL_ShowWindow(renderer->Window());
  EXPECT_TRUE(renderer->WantsDrawList());
}

TEST(NullRenderer, AsksForNoDrawListAndHasNoScreenshot) {
  NullRenderer renderer;
  Image shot;
  EXPECT_FALSE(renderer.WantsDrawList());
  EXPECT_FALSE(renderer.Screenshot(shot));
}
