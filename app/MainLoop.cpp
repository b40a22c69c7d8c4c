#include "app/MainLoop.h"

#include <utility>

#include "app/FrameSource.h"
#include "engine/scene/World.h"
#include "engine/video/Renderer.h"

MainLoop::MainLoop(engine::World& world, engine::Renderer& renderer, FrameSource& frames,
                   const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs)
    : world_(world), renderer_(renderer), frames_(frames), sprites_(sprites), glyphs_(glyphs) {
  if (sprites && glyphs) drawer_.emplace(*sprites, *glyphs);
}

bool MainLoop::Frame() {
  if (world_.QuitRequested()) return false;
  std::optional<double> seconds = frames_.Next();
  if (!seconds) return false;
  world_.Frame(*seconds);
  Draw();
  return true;
}

void MainLoop::Draw() {
  if (!drawer_ || !renderer_.WantsDrawList()) {
    frames_.Idle(kIdleSeconds);
    return;
  }
  list_.Clear();
  list_.SetClearColor(engine::Color::Black());
  drawer_->Build(world_, list_);
  const double now = world_.clock().RealTime();
  // A window that is away (another window has the focus) stands still with the game's clocks, and
  // its picture is put up again ten times a second for a desktop that uncovers it.
  const bool away = world_.input().ApplicationPaused();
  if (!away && shownAt_ >= 0 && now < shownAt_ + kIdleSeconds && list_ == shown_) {
    // Nothing on screen has moved: the picture shown stands, and is drawn again only now and then
    // (a window the desktop uncovered gets its picture back). A game in play goes on at the window's
    // pace; a paused one has nothing to step and waits for input.
    if (world_.clock().timeScale == 0) frames_.Idle(shownAt_ + kIdleSeconds - now);
    return;
  }
  renderer_.Render(list_, *sprites_, *glyphs_);
  std::swap(list_, shown_);
  shownAt_ = now;
  if (away) frames_.Idle(kIdleSeconds);
}
