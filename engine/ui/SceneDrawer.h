#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/video/DrawList.h"

namespace engine {

class World;
class Scene;
class Node;
class Widget;
class Camera;
class Sprite;
class Label;
class ParticleEmitter;
class SpriteAtlas;
class Panel;
class GlyphAtlas;
struct SpriteFrame;

// Turns the widgets of the active and the lasting scene into one frame's draw list, in draw order
// (panel depth, widget depth, tree order), with each widget cut to its clipping panel, seen through
// the scene's camera (its offset and shock waves) when it has one. Widgets that fall wholly outside
// the screen or outside their clipping panel add nothing to the list.
class SceneDrawer {
 public:
  // What a frame can show, in world units: the 720x1280 screen centred on the world's origin, with a
  // margin for the camera's shake and the shock waves' pull.
  static constexpr float kViewMargin = 100;
  static constexpr Rect kView{-360 - kViewMargin, -640 - kViewMargin, 720 + 2 * kViewMargin, 1280 + 2 * kViewMargin};

  SceneDrawer(const SpriteAtlas& sprites, GlyphAtlas& glyphs) : sprites_(sprites), glyphs_(glyphs) {}

  // Rebuilds `list` for this frame; the clear colour is the caller's.
  void Build(World& world, DrawList& list);

 private:
  struct Item {
    int panelDepth;
    int depth;
    uint32_t order;
    Widget* widget;
    Panel* clip;
    Rect seen;  // the part of the world the widget can show in: the view, cut to its clip
  };

  void Collect(Node& node, int panelDepth);
  void DrawSprite(const Sprite& sprite, DrawList& list);
  void DrawSlicedSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list);
  void DrawFilledSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list);
  void DrawLabel(const Label& label, const Rect& seen, DrawList& list);
  void DrawParticles(const ParticleEmitter& emitter, DrawList& list);

  const SpriteAtlas& sprites_;
  GlyphAtlas& glyphs_;
  std::vector<Item> items_;
  uint32_t counter_ = 0;
  const Camera* camera_ = nullptr;  // the first active camera met in this frame's tree
};

}  // namespace engine
