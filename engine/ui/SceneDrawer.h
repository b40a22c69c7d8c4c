#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/video/DrawList.h"

namespace engine {

class World;
class Scene;
class Node;
class Widget;
class Camera;
class Component;
class Sprite;
class Label;
class ParticleEmitter;
class SpriteAtlas;
class Panel;
class DrawBounds;
class GlyphAtlas;
struct SpriteFrame;
struct TextLayout;

// Turns the widgets of the active and the lasting scene into one frame's draw list, in draw order
// (panel depth, widget depth, tree order), with each widget cut to its clipping panel, seen through
// the scene's camera (its offset and shock waves) when it has one. Widgets that fall wholly outside
// the screen or outside their clipping panel add nothing to the list, and a subtree whose DrawBounds
// does is not walked at all.
class SceneDrawer {
 public:
  // What a frame can show, in world units: the 720x1280 screen centred on the world's origin, with a
  // margin for the camera's shake and the shock waves' pull.
  static constexpr float kViewMargin = 100;
  static constexpr Rect kView{-360 - kViewMargin, -640 - kViewMargin, 720 + 2 * kViewMargin, 1280 + 2 * kViewMargin};

  SceneDrawer(const SpriteAtlas& sprites, GlyphAtlas& glyphs) : sprites_(sprites), glyphs_(glyphs) {}

  // A text that the last Build drew, with the height of its font and of its tallest letter as drawn:
  // logical pixels, after the label shrank it to fit and its nodes scaled it.
  struct DrawnText {
    std::string text;
    float size;
    float letters;
  };

  // Whether Build keeps the texts it draws (for measuring what a player can read); off, as it costs.
  bool keepTexts = false;

  // Rebuilds `list` for this frame; the clear colour is the caller's.
  void Build(World& world, DrawList& list);
  // The texts of the last Build, with keepTexts on.
  const std::vector<DrawnText>& Texts() const { return texts_; }

 private:
  // What the drawer makes of a component, found once per class.
  enum class Kind : uint8_t { Other, Camera, Panel, Bounds, Sprite, Label, Particles, Widget };
  struct Item {
    int panelDepth;
    int depth;
    uint32_t order;
    Kind kind;
    Widget* widget;
    Panel* clip;
  };
  // A node's place in the world (x' = a x + c y + tx, y' = b x + d y + ty) and what it inherits from
  // the nodes above it.
  struct Frame {
    float a, b, c, d, tx, ty;
    int panelDepth;
    Panel* clip;
    Rect seen;  // the part of the world the node's widgets can show in: the view, cut to the clip
    Vec2 Map(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  };

  // Where a label's laid-out text goes in its node's local units: the glyphs' boxes are scaled by
  // `scale` and placed from `anchor`; `block` holds them all. No layout when there is nothing to draw.
  struct TextPlace {
    const TextLayout* layout = nullptr;
    Vec2 anchor;
    float scale = 1;
    Rect block;
  };

  Kind KindOf(Component& c);
  TextPlace PlaceText(const Label& label);
  void Collect(Node& node, const Frame& parent);
  void DrawSprite(const Sprite& sprite, DrawList& list);
  void DrawSlicedSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list);
  void DrawFilledSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list);
  void DrawLabel(const Label& label, DrawList& list);
  void DrawParticles(const ParticleEmitter& emitter, DrawList& list);

  std::vector<DrawnText> texts_;
  const SpriteAtlas& sprites_;
  GlyphAtlas& glyphs_;
  std::vector<Item> items_;
  std::unordered_map<const std::type_info*, Kind> kinds_;
  const std::type_info* lastType_ = nullptr;  // the class of the last component asked about
  Kind lastKind_ = Kind::Other;
  uint32_t counter_ = 0;
  const Camera* camera_ = nullptr;                      // the first active camera met in this frame's tree
  std::unordered_set<const DrawBounds*> brokenBounds_;  // logged already (debug builds)
};

}  // namespace engine
