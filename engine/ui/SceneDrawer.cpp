/*
 * Turns the node trees of the active scene and the lasting scene into the quads, clips and camera
 * settings of a DrawList. Build clears the lists of the last run, then Collect walks each tree and
 * carries a Frame down it (transform, panel depth, clip, visible area), adding an item for each
 * widget it keeps. The items are sorted into drawing order, and one draw method per kind turns
 * each into geometry. Items hold plain pointers to widgets and panels, so the trees must not
 * change between the walk and the end of Build.
 */
#include "engine/ui/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"

namespace engine {

namespace {

// A rectangle of a node's local space drawn with a part of a texture.
void AddLocalQuad(DrawList& list, DrawTexture texture, const Node& node, const Rect& local, const Rect& uv,
                  const Color& color) {
  // All four corners are transformed, not just two, so the quad stays right when the node is
  // rotated. They run lower left, lower right, upper right, upper left, as do the particle corners
  // below.
  Vec2 corners[4] = {node.TransformPoint({local.x, local.y}), node.TransformPoint({local.x + local.w, local.y}),
                     node.TransformPoint({local.x + local.w, local.y + local.h}),
                     node.TransformPoint({local.x, local.y + local.h})};
  list.AddQuad(texture, corners, uv, color);
}

// Mirrors by starting at the far edge and going back: x 0.2 with width 0.3 becomes x 0.5 with
// width -0.3, which covers the same part of the texture.
Rect FlippedUv(Rect uv, Sprite::Flip flip) {
  if (flip == Sprite::Flip::Horizontal || flip == Sprite::Flip::Both) {
    uv.x += uv.w;
    uv.w = -uv.w;
  }
  if (flip == Sprite::Flip::Vertical || flip == Sprite::Flip::Both) {
    uv.y += uv.h;
    uv.h = -uv.h;
  }
  return uv;
}

// Whether world points some of which lie in `seen` can be: their bounds overlap it.
bool Overlaps(const Vec2* points, size_t count, const Rect& seen) {
  // The box around the points may overlap where a rotated shape itself does not. That errs towards
  // drawing, so nothing visible is dropped.
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  // Touching edges count as overlapping. The size tests are needed for an empty `seen`, which a
  // shape lying across it would otherwise pass.
  return x1 >= seen.x && x0 <= seen.x + seen.w && y1 >= seen.y && y0 <= seen.y + seen.h && seen.w > 0 && seen.h > 0;
}

}  // namespace

// Sorts a component by its concrete type. The chain of dynamic_casts runs once per type and its
// answer is kept in `kinds_`; runs of the same type are answered from `lastType_` without a
// lookup.
SceneDrawer::Kind SceneDrawer::KindOf(Component& c) {
  const std::type_info* type = &typeid(c);
  if (type == lastType_) return lastKind_;
  auto [it, added] = kinds_.try_emplace(type, Kind::Other);
  lastType_ = type;
  if (!added) return lastKind_ = it->second;
  // The classes derived from Widget must be tried before Widget itself: a Label caught by the
  // Widget test would get a kind that Build draws nothing for.
  if (dynamic_cast<Sprite*>(&c)) {
    it->second = Kind::Sprite;
  } else if (dynamic_cast<Label*>(&c)) {
    it->second = Kind::Label;
  } else if (dynamic_cast<ParticleEmitter*>(&c)) {
    it->second = Kind::Particles;
  } else if (dynamic_cast<Widget*>(&c)) {
    it->second = Kind::Widget;
  } else if (dynamic_cast<Panel*>(&c)) {
    it->second = Kind::Panel;
  } else if (dynamic_cast<Camera*>(&c)) {
    it->second = Kind::Camera;
  } else if (dynamic_cast<DrawBounds*>(&c)) {
    it->second = Kind::Bounds;
  }
  return lastKind_ = it->second;
}

// Visits the node before its children, in sibling order, so `counter_` numbers widgets by tree
// position. `f` is a copy of the parent's frame: what this node changes reaches its own subtree
// and not its siblings.
void SceneDrawer::Collect(Node& node, const Frame& parent) {
  // Leaving here skips the whole subtree. Destroyed nodes can still hang in the tree, because
  // destruction is deferred.
  if (!node.activeInHierarchy() || node.IsDestroyed()) return;
  // This node's transform on top of its parent's, as Node::TransformPoint applies them: scale, then
  // rotation, then position.
  Frame f = parent;
  Vec2 s = node.localScale(), p = node.localPosition();
  float cs = 1, sn = 0;
  // Unrotated nodes skip the sine and cosine.
  if (float degrees = node.localRotation(); degrees != 0) {
    float r = degrees * 3.14159265358979f / 180.0f;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  // Columns of the local matrix: (la, lb) is where the x axis goes, (lc, ld) the y axis. With
  // scale (2, 1) and rotation 90 they are (0, 2) and (-1, 0), so at position (10, 0) under an
  // identity parent the point (1, 0) lands on (10, 2).
  const float la = cs * s.x, lb = sn * s.x, lc = -sn * s.y, ld = cs * s.y;
  f.a = parent.a * la + parent.c * lb;
  f.b = parent.b * la + parent.d * lb;
  f.c = parent.a * lc + parent.c * ld;
  f.d = parent.b * lc + parent.d * ld;
  f.tx = parent.a * p.x + parent.c * p.y + parent.tx;
  f.ty = parent.b * p.x + parent.d * p.y + parent.ty;
  const auto& components = node.components();
  // The node's (first) panel first: its depth and clip hold for the widgets on the node too, and a
  // clip holds for everything below it down to the next one.
  bool panelSeen = false;
  const DrawBounds* bounds = nullptr;
  Camera* camera = nullptr;
  for (auto& c : components) {
    Kind kind = KindOf(*c);
    if (kind == Kind::Panel && !panelSeen) {
      panelSeen = true;
      auto* panel = static_cast<Panel*>(c.get());
      if (panel->enabled()) f.panelDepth = panel->depth;
      if (panel->clipping) {
        f.clip = panel;
        // A nearer clip replaces the outer one instead of narrowing it, to match Build, which
        // pushes one panel's rectangle per item.
        f.seen = Rect::Intersect(kView, panel->WorldClipRect());
      }
    } else if (kind == Kind::Camera && !camera) {
      auto* cam = static_cast<Camera*>(c.get());
      if (cam->isActiveAndEnabled()) camera = cam;
    } else if (kind == Kind::Bounds && !bounds && c->enabled()) {
      bounds = static_cast<const DrawBounds*>(c.get());
    }
  }
  bool passedOver = false;
  if (bounds) {
    const Rect& r = bounds->rect;
    const Vec2 corners[4] = {f.Map({r.x, r.y}), f.Map({r.x + r.w, r.y}), f.Map({r.x + r.w, r.y + r.h}),
                             f.Map({r.x, r.y + r.h})};
    // Tested after the loop above so that a clipping panel on this same node counts, whichever
    // component comes first.
    passedOver = !Overlaps(corners, 4, f.seen);
  }
#ifdef NDEBUG
  if (passedOver) return;
#endif
  // The first camera met in the walk wins.
  if (camera && !camera_ && !passedOver) camera_ = camera;
  const size_t itemsBefore = items_.size();
  const uint32_t counterBefore = counter_;
  for (auto& c : components) {
    Kind kind = KindOf(*c);
    // Relies on the order of the enumerators: the widget kinds must stand at Sprite or after it,
    // since the cast below is unchecked.
    if (kind < Kind::Sprite) continue;
    auto* w = static_cast<Widget*>(c.get());
    if (!w->isActiveAndEnabled()) continue;
    // A sprite is culled by its rectangle, a label by its laid-out text, which can reach past it.
    if (kind == Kind::Sprite || kind == Kind::Label) {
      Rect r;
      if (kind == Kind::Sprite) {
        r = w->LocalRect();
      } else if (TextPlace place = PlaceText(*static_cast<Label*>(w)); place.layout) {
        r = place.block;
      } else {
        continue;
      }
      const Vec2 corners[4] = {f.Map({r.x, r.y}), f.Map({r.x + r.w, r.y}), f.Map({r.x + r.w, r.y + r.h}),
                               f.Map({r.x, r.y + r.h})};
      if (!Overlaps(corners, 4, f.seen)) continue;
    }
    // Particle emitters get here without a culling test, as their particles can be far from the
    // node.
    items_.push_back(Item{f.panelDepth, w->depth, counter_++, kind, w, f.clip});
  }
  for (auto& child : node.children()) Collect(*child, f);
  if (!passedOver) return;
  // Debug builds walk a subtree passed over all the same, and take nothing of it: anything it would
  // have drawn means its bounds are wrong.
  if (items_.size() != itemsBefore && brokenBounds_.insert(bounds).second) {
    Log::Debug("SceneDrawer: '" + node.name + "' draws outside its DrawBounds, which hide it");
  }
  items_.resize(itemsBefore);
  // Winding the counter back gives later widgets the same numbers as if this subtree had been
  // skipped.
  counter_ = counterBefore;
}

void SceneDrawer::Build(World& world, DrawList& list) {
  items_.clear();
  texts_.clear();
  counter_ = 0;
  camera_ = nullptr;
  const Frame top{1, 0, 0, 1, 0, 0, 0, nullptr, kView};
  if (Scene* active = world.ActiveScene()) Collect(*active->Root(), top);
  // Read between the two walks, so a camera found only in the lasting scene does not move the
  // view.
  if (camera_) {
    list.SetCamera(camera_->Offset());
    for (const ShockWave& wave : camera_->ShockWaves()) list.AddShockWave(wave);
  }
  Collect(*world.LastingScene().Root(), top);
  // Compares in the order DrawOrder does, with the walk's number in place of the tree path. No two
  // numbers are equal, so the unstable sort still gives one fixed result, and the lasting scene,
  // walked second, wins ties.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
  for (const Item& item : items_) {
    Panel* clip = item.clip;
    // Pushed and popped for each item because sorting by depth can interleave widgets of different
    // panels.
    if (clip) list.PushClip(clip->WorldClipRect());
    switch (item.kind) {
      case Kind::Sprite:
        DrawSprite(*static_cast<Sprite*>(item.widget), list);
        break;
      case Kind::Label:
        DrawLabel(*static_cast<Label*>(item.widget), list);
        break;
      case Kind::Particles:
        DrawParticles(*static_cast<ParticleEmitter*>(item.widget), list);
        break;
      default:
        break;
    }
    if (clip) list.PopClip();
  }
}

void SceneDrawer::DrawSprite(const Sprite& sprite, DrawList& list) {
  Color color = sprite.FinalColor();
  if (color.a <= 0) return;
  const SpriteFrame* frame = sprites_.Find(sprite.spriteName);
  if (!frame) return;  // art that does not exist draws nothing (a test lists the names the game asks for)
  switch (sprite.type) {
    case Sprite::Type::Sliced:
      DrawSlicedSprite(sprite, *frame, list);
      return;
    case Sprite::Type::Filled:
      DrawFilledSprite(sprite, *frame, list);
      return;
    case Sprite::Type::Simple:
      break;
  }
  auto corners = sprite.WorldCorners();
  list.AddQuad(DrawTexture::Sprites, corners.data(), FlippedUv(frame->uv, sprite.flip), color);
}

void SceneDrawer::DrawSlicedSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list) {
  Sprite::Border b = sprite.border;
  // The frame's own border is used only when all four sides are zero; a single non-zero side keeps
  // the sprite's values, zeros included.
  if (b.left == 0 && b.right == 0 && b.top == 0 && b.bottom == 0) {
    b.left = b.right = b.top = b.bottom = static_cast<float>(frame.border);
  }
  Rect r = sprite.LocalRect();
  // Borders never overlap, however small the sprite is drawn.
  float sx = std::min(1.0f, r.w / std::max(1.0f, b.left + b.right));
  // Borders of 20 and 20 on a height of 30 give 0.75, so each is drawn 15 high and the middle row
  // is empty. The floor of 1 avoids dividing by zero without borders.
  float sy = std::min(1.0f, r.h / std::max(1.0f, b.bottom + b.top));
  float xs[4] = {r.x, r.x + b.left * sx, r.x + r.w - b.right * sx, r.x + r.w};
  float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.h - b.top * sy, r.y + r.h};
  const Rect& uv = frame.uv;
  // Not scaled by `sx`, so small sprites squeeze the border art instead of cropping it. A left
  // border of 20 in a frame 100 wide, with u from 0.5 to 0.7, is cut at 0.54.
  float us[4] = {uv.x, uv.x + uv.w * b.left / frame.size.x, uv.x + uv.w * (1 - b.right / frame.size.x), uv.x + uv.w};
  // Texture v grows downwards while local y grows upwards.
  float vs[4] = {uv.y + uv.h, uv.y + uv.h * (1 - b.bottom / frame.size.y), uv.y + uv.h * b.top / frame.size.y, uv.y};
  Color color = sprite.FinalColor();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // `vs` falls as `j` rises, so the cell's top edge, `vs[j + 1]`, is the smaller v and the
      // height comes out positive.
      Rect part{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      AddLocalQuad(list, DrawTexture::Sprites, *sprite.node(), local, part, color);
    }
  }
}

void SceneDrawer::DrawFilledSprite(const Sprite& sprite, const SpriteFrame& frame, DrawList& list) {
  float amount = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  Rect r = sprite.LocalRect();
  Rect uv = frame.uv;
  Color color = sprite.FinalColor();
  const Node& node = *sprite.node();
  if (sprite.fillDirection == Sprite::FillDirection::Horizontal) {
    // Rectangle and texture are cut by the same share, so the art is revealed, not stretched. A
    // quarter of a sprite 80 wide from x -40 covers -40 to -20, or 20 to 40 when inverted.
    float w = r.w * amount, uw = uv.w * amount;
    Rect local{sprite.invertFill ? r.x + r.w - w : r.x, r.y, w, r.h};
    Rect part{sprite.invertFill ? uv.x + uv.w - uw : uv.x, uv.y, uw, uv.h};
    AddLocalQuad(list, DrawTexture::Sprites, node, local, part, color);
    return;
  }
  if (sprite.fillDirection == Sprite::FillDirection::Vertical) {
    float h = r.h * amount, vh = uv.h * amount;
    Rect local{r.x, sprite.invertFill ? r.y + r.h - h : r.y, r.w, h};
    // v grows downwards, so filling from the bottom takes the end of the range: a quarter of v 0
    // to 0.4 is 0.3 to 0.4.
    Rect part{uv.x, sprite.invertFill ? uv.y : uv.y + uv.h - vh, uv.w, vh};
    AddLocalQuad(list, DrawTexture::Sprites, node, local, part, color);
    return;
  }
  // Radial: a fan from the centre, clockwise from the top (counter-clockwise when inverted).
  Vec2 c = r.Center();
  auto toUv = [&](Vec2 p) { return Vec2{uv.x + uv.w * (p.x - r.x) / r.w, uv.y + uv.h * (1 - (p.y - r.y) / r.h)}; };
  // Sine for x and cosine for y make angle 0 point up and positive angles turn clockwise. The
  // nearer of the two sides is the one hit: at 45 degrees in a 100 by 60 rectangle the distances
  // are 70.7 and 42.4, giving the point (30, 30) from the centre. 1e9 rules out a side parallel to
  // the direction.
  auto onEdge = [&](float angle) {  // the point of the rectangle's edge in this direction
    Vec2 d{std::sin(angle), std::cos(angle)};
    float tx = std::abs(d.x) > 1e-6f ? (r.w / 2) / std::abs(d.x) : 1e9f;
    float ty = std::abs(d.y) > 1e-6f ? (r.h / 2) / std::abs(d.y) : 1e9f;
    return c + d * std::min(tx, ty);
  };
  constexpr int kSteps = 48;
  // Keeps each step at 7.5 degrees or less: an amount of 0.3 gives 15 steps of 7.2 degrees.
  int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
  float sweep = amount * 6.2831853f * (sprite.invertFill ? -1.0f : 1.0f);
  std::vector<DrawVertex> verts;
  std::vector<uint32_t> indices;
  verts.push_back({node.TransformPoint(c), toUv(c), color});
  for (int i = 0; i <= steps; ++i) {
    Vec2 p = onEdge(sweep * i / steps);
    verts.push_back({node.TransformPoint(p), toUv(p), color});
    // Vertex 0 is the centre and rim point `i` is vertex `i + 1`, so each triangle joins the
    // centre to the previous and the current rim point. The first rim point closes no triangle.
    if (i > 0) indices.insert(indices.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
  }
  list.AddTriangles(DrawTexture::Sprites, verts, indices);
}

// Shared by culling in Collect and by DrawLabel, so both see the same placement. A null `layout`
// in the result means there is nothing to draw.
SceneDrawer::TextPlace SceneDrawer::PlaceText(const Label& label) {
  TextPlace place;
  if (label.text().empty()) return place;
  Rect r = label.LocalRect();
  TextAlign align = label.alignment == Label::Alignment::Left    ? TextAlign::Left
                    : label.alignment == Label::Alignment::Right ? TextAlign::Right
                                                                 : TextAlign::Center;
  float limit = label.maxWidth > 0 ? label.maxWidth : 0;
  // Wrapping without a `maxWidth` uses the widget's own width; the other modes pass 0.
  float wrapWidth = label.overflow == Label::Overflow::Wrap ? (limit > 0 ? limit : r.w) : 0;
  // Turns extra units into a factor of the font size: 8 more at size 32 gives 1.25.
  float spacing = 1 + label.lineSpacing / std::max(1, label.fontSize);
  const TextLayout& layout = glyphs_.Layout(label.text(), static_cast<float>(label.fontSize), label.bold,
                                            label.outlineWidth, align, wrapWidth, spacing);
  if (layout.glyphs.empty()) return place;
  place.layout = &layout;
  if (label.overflow == Label::Overflow::Shrink && limit > 0 && layout.size.x > limit) {
    // Text 250 wide with a limit of 200 is drawn at 0.8. The finished layout is scaled, not laid
    // out again.
    place.scale = limit / layout.size.x;
  }
  // Glyph boxes are relative to this point, so shrunk text keeps its aligned edge and stays
  // centred on the box's middle height.
  place.anchor = {align == TextAlign::Left    ? r.x
                  : align == TextAlign::Right ? r.x + r.w
                                              : r.x + r.w / 2,
                  r.y + r.h / 2};
  // The text's block as drawn, from the glyphs' boxes.
  Rect block = layout.glyphs.front().box;
  for (const GlyphQuad& g : layout.glyphs) {
    // The far edges must be taken before x and y move, since they are worked out from the old
    // origin.
    float x1 = std::max(block.x + block.w, g.box.x + g.box.w), y1 = std::max(block.y + block.h, g.box.y + g.box.h);
    block.x = std::min(block.x, g.box.x);
    block.y = std::min(block.y, g.box.y);
    block.w = x1 - block.x;
    block.h = y1 - block.y;
  }
  const float k = place.scale;
  place.block = {place.anchor.x + block.x * k, place.anchor.y + block.y * k, block.w * k, block.h * k};
  return place;
}

void SceneDrawer::DrawLabel(const Label& label, DrawList& list) {
  TextPlace place = PlaceText(label);
  if (!place.layout) return;
  Color fill = label.FinalColor();
  if (fill.a <= 0) return;
  Color outline = label.outlineColor;
  // Makes the outline fade together with the text.
  outline.a *= fill.a;
  const Node& node = *label.node();
  const float k = place.scale;
  // Placed after the early returns, so culled, empty and fully transparent labels are not
  // recorded.
  if (keepTexts) {
    // The letters' height as drawn: the tallest of the fill glyphs' boxes.
    float tallest = 0;
    for (const GlyphQuad& g : place.layout->glyphs) {
      if (!g.outline) tallest = std::max(tallest, g.box.h);
    }
    texts_.push_back({label.text(), static_cast<float>(label.fontSize) * k * node.lossyScale().y,
                      tallest * k * node.lossyScale().y});
  }
  for (const GlyphQuad& g : place.layout->glyphs) {
    Rect local{place.anchor.x + g.box.x * k, place.anchor.y + g.box.y * k, g.box.w * k, g.box.h * k};
    AddLocalQuad(list, DrawTexture::Glyphs, node, local, g.uv, g.outline ? outline : fill);
  }
}

void SceneDrawer::DrawParticles(const ParticleEmitter& emitter, DrawList& list) {
  const SpriteFrame* frame = sprites_.Find(emitter.spriteName);
  if (!frame) return;
  float rotation = emitter.node()->rotation();
  Vec2 scale = emitter.node()->lossyScale();
  bool local = emitter.space == ParticleEmitter::Space::Local;
  for (const auto& p : emitter.Particles()) {
    Color color = emitter.DrawColor(p);
    if (color.a <= 0 || p.size <= 0) continue;
    Vec2 center = emitter.WorldPosition(p);
    // Local particles take on the node's scale and rotation, world ones keep their own. Only the x
    // scale is used, which keeps them square: size 16 under scale 2 gives a half width of 16.
    float half = p.size / 2 * (local ? scale.x : 1.0f);
    float angle = p.rotation + (local ? rotation : 0.0f);
    Vec2 corners[4] = {center + Vec2{-half, -half}.Rotated(angle), center + Vec2{half, -half}.Rotated(angle),
                       center + Vec2{half, half}.Rotated(angle), center + Vec2{-half, half}.Rotated(angle)};
    list.AddQuad(DrawTexture::Sprites, corners, frame->uv, color);
  }
}

}  // namespace engine
