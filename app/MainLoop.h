#pragma once
#include <optional>

#include "engine/ui/SceneDrawer.h"
#include "engine/video/DrawList.h"

namespace engine {
class GlyphAtlas;
class Renderer;
class SpriteAtlas;
class World;
}  // namespace engine
class FrameSource;

// One frame of the game after another, the same in a window and headless: the frame's input and
// length come from the frame source, the world runs the frame, and the renderer draws it when it
// wants a picture at all. A hidden or minimised window draws nothing and waits a while instead; a
// picture that stands still is drawn a few times a second, and a paused game waits for the player in
// between.
class MainLoop {
 public:
  // Real seconds an idle loop waits (hidden window) or keeps a still picture up.
  static constexpr double kIdleSeconds = 0.1;

  // Everything given outlives the loop. A run whose renderer never wants a picture (headless) has no
  // atlases: null.
  MainLoop(engine::World& world, engine::Renderer& renderer, FrameSource& frames, const engine::SpriteAtlas* sprites,
           engine::GlyphAtlas* glyphs);
  // Runs one frame; false, with no frame run, once the run is over or the game asked to quit.
  bool Frame();

 private:
  void Draw();

  engine::World& world_;
  engine::Renderer& renderer_;
  FrameSource& frames_;
  const engine::SpriteAtlas* sprites_;
  engine::GlyphAtlas* glyphs_;
  std::optional<engine::SceneDrawer> drawer_;
  engine::DrawList list_;
  engine::DrawList shown_;  // the picture last drawn
  double shownAt_ = -1;     // real time it was drawn at
};
