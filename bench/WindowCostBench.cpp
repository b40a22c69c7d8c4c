// What a screen costs in a real window: the game's own loop (WindowFrames, MainLoop: the frame, the
// scene drawer, the renderer) run for a few seconds of wall time on one of the animated screens a
// player leaves standing (the stage map open with its current stage's glow pulsing, the result panel
// with its reward popup's rays turning, an aim a finger moves slowly across the field), against the least a window can
// cost at the same pace: a bare SDL loop presenting one cached full-window texture at 60 frames a second, on the same
// renderer and window, in turn. Both are paced to 60 Hz with vsync off; CPU is the process's (every thread: Mesa's
// llvmpipe draws on workers). Needs an X display: run under Xvfb with SDL_VIDEODRIVER=x11 (bench/window-cost.sh does),
// SDL_RENDER_DRIVER=opengl or software.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/FramePacer.h"
#include "app/MainLoop.h"
#include "app/WindowFrames.h"
#include "bench/ReferenceCheck.h"
#include "bench/window/WindowPicture.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "engine/video/sdl/SdlRenderer.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "play/hud/UIManager.h"
#include "popups/CommonPupControl.h"
#include "scenes/LobbyScene.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/GameHarness.h"

using namespace engine;

namespace {

constexpr double kHertz = 60;
constexpr double kStretchSeconds = 2;  // each side's stretch, per round
constexpr int kRounds = 3;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A stretch's cost: cores (CPU seconds per wall second), frames a second, and the share of the
// screen's pixels a frame drew on average.
struct Cost {
  double cores = 0, fps = 0, drawn = 1;
};

// The screens, set up through the game as a player reaches them.
enum class Screen { Map, ResultPopup, Aiming };

struct Window : GameHarness {
  explicit Window(Screen shown) : screen(shown) {
    Log::SetQuiet(true);
    SdlRendererOptions options;
    options.vsync = false;
    options.title = "Brick Volley";
    renderer = std::make_unique<SdlRenderer>(options);
    GameArt::PaintAt(renderer->PaintScale(), sprites, glyphs);
    switch (screen) {
      case Screen::Map:
        world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
        RunFor(0.1);
        Tap(world.ActiveScene()->Find(LobbyScene::kMapButton)->position());
        RunFor(1);
        ready = LobbyManager::instance && LobbyManager::instance->stagePup->IsOpen();
        break;
      case Screen::ResultPopup:
        StartStage(12);
        data().SetCurrentScore(2000);
        ui().SetScore();
        ui().CheckScoreStar();
        ui().Continue(1);
        RunFor(0.6);
        ready = ui().rewardPup->IsOpen();
        break;
      case Screen::Aiming:
        StartStage(25);
        Aim({-300, -100});
        RunFor(0.2);
        ready = volley().isPlayGame == false;
        break;
    }
    frames = std::make_unique<WindowFrames>(*renderer, world.input());
    loop = std::make_unique<MainLoop>(world, *renderer, *frames, &sprites, &glyphs);
  }
  void StartStage(int stage) {
    data().SetCurGameStage(stage);
    ready = data().GameStartCall(GameMode::STAGE);
    RunFor(1.5);
  }

  // The game's own loop for `seconds` of wall time.
  Cost Game(double seconds) {
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    const int64_t frames0 = world.clock().FrameCount();
    double drawn = 0;
    while (WallSeconds() - wall0 < seconds) {
      if (screen == Screen::Aiming) {
        // The finger drifts across the field and back every four seconds, as a player lines a shot up.
        const double t = std::fmod(WallSeconds() - wall0, 4.0) / 4.0;
        const float x = static_cast<float>(-300 + 600 * (t < 0.5 ? 2 * t : 2 - 2 * t));
        world.input().PushPointer(PointerEvent::Type::Move, {x, -100});
      }
      loop->Frame();
      drawn += renderer->DrawnShare();
    }
    const double wall = WallSeconds() - wall0;
    const auto count = static_cast<double>(world.clock().FrameCount() - frames0);
    return {(CpuSeconds() - cpu0) / wall, count / wall, drawn / count};
  }
  // The bare loop: one texture the size of the window's output, drawn once, copied to the window and
  // presented every frame, with the events pumped and the frames paced as the game's are.
  Cost Reference(double seconds) {
    SDL_Renderer* r = SDL_GetRenderer(renderer->Window());
    SDL_Texture* picture = WindowPicture(r);
    FramePacer pacer(kHertz);
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    int64_t shown = 0;
    for (double now = wall0; now - wall0 < seconds; now = WallSeconds()) {
      if (double wait = pacer.Wait(now); wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      SDL_RenderCopy(r, picture, nullptr, nullptr);
      SDL_RenderPresent(r);
      ++shown;
    }
    const double wall = WallSeconds() - wall0;
    SDL_DestroyTexture(picture);
    return {(CpuSeconds() - cpu0) / wall, static_cast<double>(shown) / wall};
  }

  Screen screen;
  std::unique_ptr<SdlRenderer> renderer;
  SpriteAtlas sprites;
  GlyphAtlas glyphs;
  std::unique_ptr<WindowFrames> frames;
  std::unique_ptr<MainLoop> loop;
  bool ready = false;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// `ratio` = the game's cores / the reference's, medians of the rounds; the goal is at most 1.5, and
// the game's frame rate within 10 % of 60. A screen that beats the reference is flagged (ReferenceCheck.h).
void BM_WindowCostRatio(benchmark::State& state) {
  const auto screen = static_cast<Screen>(state.range(0));
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(screen);
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
    state.SkipWithError("needs a window on an X display (SDL_VIDEODRIVER=x11, see bench/window-cost.sh)");
    return;
  }
  if (!window->ready) {
    state.SkipWithError("the screen did not come up");
    return;
  }
  window->Game(0.5);  // the first frames upload the atlases
  std::vector<double> game, reference, gameFps, referenceFps, ratio, drawn;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      Cost g = window->Game(kStretchSeconds);
      Cost r = window->Reference(kStretchSeconds);
      game.push_back(g.cores);
      reference.push_back(r.cores);
      gameFps.push_back(g.fps);
      referenceFps.push_back(r.fps);
      ratio.push_back(g.cores / r.cores);
      drawn.push_back(g.drawn);
    }
  }
  state.counters["game_cores"] = Median(game);
  state.counters["reference_cores"] = Median(reference);
  state.counters["game_fps"] = Median(gameFps);
  state.counters["reference_fps"] = Median(referenceFps);
  state.counters["ratio"] = Median(ratio);
  state.counters["drawn_share"] = Median(drawn);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(SDL_GetRenderer(window->renderer->Window()), &info);
  CheckReference(state, Median(ratio), info.name);
}
BENCHMARK(BM_WindowCostRatio)
    ->ArgName("screen")
    ->Arg(static_cast<int>(Screen::Map))
    ->Arg(static_cast<int>(Screen::ResultPopup))
    ->Arg(static_cast<int>(Screen::Aiming))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
