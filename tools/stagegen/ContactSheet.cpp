/*
 * Builds one picture of a chapter by starting each of its stages in a real game world and
 * photographing it. The renderer, atlases, preference store and resources are set up once and
 * shared, while each stage gets a new world and a silent audio backend. A stage is started, run
 * until its field is in place, drawn, read back and averaged down into its cell of the sheet. The
 * first failure throws, so no partly filled sheet is returned.
 */
#include "tools/stagegen/ContactSheet.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/GameWorld.h"
#include "app/ProductSettings.h"
#include "app/ScratchFolder.h"
#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/LogicalScreen.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/video/DrawList.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "scenes/SceneContext.h"
#include "scenes/art/GameArt.h"
#include "services/AnalyticsLog.h"
#include "services/SoundManager.h"

namespace fs = std::filesystem;

namespace {

// Game seconds from the start call until the field has slid into place.
constexpr double kSettleSeconds = 1.5;
// The settling time of 1.5 seconds comes to 90 of these steps.
constexpr double kFrame = 1.0 / 60;
const uint32_t kBackdrop = 0x202028ff;

// Shrinks `shot` into the `width` x `height` box of `sheet` at (left, top), each pixel the average of
// the pixels it covers.
void Shrink(const engine::Image& shot, engine::Image& sheet, int left, int top, int width, int height) {
  for (int y = 0; y < height; ++y) {
    // Neighbouring boxes share their integer edge, so no source row is skipped or counted twice
    // when shrinking: at 1280 to 512 rows, y = 0 covers rows 0-1 and y = 1 covers rows 2-4. The
    // max keeps a box at least one row high, so the division by n below never meets zero.
    const int y0 = y * shot.Height() / height, y1 = std::max(y0 + 1, (y + 1) * shot.Height() / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * shot.Width() / width, x1 = std::max(x0 + 1, (x + 1) * shot.Width() / width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = shot.At(sx, sy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      uint8_t* q = sheet.At(left + x, top + y);
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
      // The sheet stays opaque whatever alpha the shot carries.
      q[3] = 255;
    }
  }
}

// The renderer draws into a window that is never shown: SDL's dummy driver, the software renderer.
engine::SdlRendererOptions OffScreen() {
  // Set before the renderer is made, and with override priority so that an SDL_VIDEODRIVER in the
  // environment cannot bring up a real window.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::SdlRendererOptions options;
  options.title = "Brick Volley contact sheet";
  options.software = true;
  options.vsync = false;
  options.windowWidth = engine::LogicalScreen::kWidth;
  options.windowHeight = engine::LogicalScreen::kHeight;
  return options;
}

}  // namespace

engine::Image ContactSheet::Render(int chapter) {
  if (chapter < 1 || chapter > kChapters) {
    throw std::runtime_error("there is no chapter " + std::to_string(chapter) + ": chapters are 1 to " +
                             std::to_string(kChapters));
  }
  // The game's own notes (the renderer's, a stage file's problem) stay out of the tool's output.
  engine::Log::SetQuiet(true);
  // Declared before the store so that it is destroyed after it: the database's folder outlives its
  // user.
  ScratchFolder scratch;
  engine::PrefsStore store((scratch.Path() / "sheet-prefs.db").string(), "contact sheet");
  engine::TrustedClock trustedClock(store);
  engine::Resources resources(engine::Resources::FindRoot(fs::read_symlink("/proc/self/exe").parent_path(),
                                                          ProductSettings::InstalledResources));
  AnalyticsLog analytics;

  engine::SdlRenderer renderer(OffScreen());
  // The override is needed only while the renderer is constructed; this gives the hint back its
  // environment or default value.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs;
  GameArt::PaintAt(renderer.PaintScale(), sprites, glyphs);
  engine::SceneDrawer drawer(sprites, glyphs);
  engine::DrawList list;

  engine::Image sheet(kWidth, kHeight, kBackdrop);
  for (int i = 0; i < kStagesPerChapter; ++i) {
    // Chapter 3 runs from 2 * 20 + 0 + 1 = 41 to 60.
    const int stage = (chapter - 1) * kStagesPerChapter + i + 1;
    // A fresh game for every stage, its stage-start pages already seen.
    engine::NullAudioBackend audio(SoundManager::kVoiceCount);
    GameWorld game(1);
    game.CreateLastingObjects(SceneContext{&store, &trustedClock, &resources, &audio, &analytics});
    game.world.Frame(kFrame);
    // Looked up again for each stage, because the world that the last one belonged to is gone.
    DataManager& data = *DataManager::instance;
    data.SetStartTutorial(DataManager::maxStageNum);
    // The stage has to be chosen before the start call, which reports a failed load by returning
    // false.
    data.SetCurGameStage(stage);
    if (!data.GameStartCall(GameMode::STAGE)) throw std::runtime_error(data.MapLoadError());
    game.world.RunFor(kSettleSeconds, kFrame);

    // The list is reused, so the last stage's drawing has to be emptied out first.
    list.Clear();
    list.SetClearColor(engine::Color::Black());
    drawer.Build(game.world, list);
    renderer.Render(list, sprites, glyphs);
    engine::Image shot;
    // An empty shot counts as a failure too, since Shrink reads at least one pixel per box and
    // would reach outside it.
    if (!renderer.Screenshot(shot) || shot.Width() == 0) {
      throw std::runtime_error("cannot read back the picture of stage " + std::to_string(stage));
    }
    // Cells fill row by row with a gap on every side: i = 7 is column 2, row 1, so its corner lies
    // at 8 + 2 * 296 = 600 across and 8 + 520 = 528 down.
    Shrink(shot, sheet, kGap + (i % kColumns) * (kThumbWidth + kGap), kGap + (i / kColumns) * (kThumbHeight + kGap),
           kThumbWidth, kThumbHeight);
  }
  return sheet;
}
