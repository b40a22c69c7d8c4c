#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// Which texture a batch samples: the sprite atlas page, the glyph atlas page, or none (flat colour).
enum class DrawTexture : uint8_t { None = 0, Sprites = 1, Glyphs = 2 };

// One vertex in world units (origin at the screen centre, y up, one unit = one logical pixel of the
// 720x1280 portrait screen); uv in 0..1 of the batch's texture.
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
  bool operator==(const DrawVertex&) const = default;
};

// A run of triangles that share a texture and a clip rectangle (world units; none = unclipped).
struct DrawBatch {
  DrawTexture texture = DrawTexture::None;
  std::optional<Rect> clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool operator==(const DrawBatch&) const = default;
};

// A ripple of the drawn picture around a point (world units), as in a shock wave: `radius` grows
// over the wave's life and `strength` fades; the SDL renderer draws the frame through a distorted grid.
struct ShockWave {
  Vec2 center;
  float radius = 0;
  float width = 60;
  float strength = 0;
  bool operator==(const ShockWave&) const = default;
};

// Everything one frame draws, in order, built by the widgets and handed to the renderer.
class DrawList {
 public:
  // Appends a textured quad (corners counter-clockwise from lower left; `uv` in texture space, 0..1,
  // top-left origin); merges into the last batch when texture and clip agree.
  void AddQuad(DrawTexture texture, const Vec2 corners[4], const Rect& uv, const Color& color);
  // Appends raw triangles (indices relative to `vertices`).
  void AddTriangles(DrawTexture texture, const std::vector<DrawVertex>& vertices, const std::vector<uint32_t>& indices);
  void PushClip(const Rect& clip);  // nested clips intersect
  void PopClip();
  void AddShockWave(const ShockWave& wave) { shockWaves_.push_back(wave); }
  // The camera's offset in world units (screen shake moves it).
  void SetCamera(Vec2 offset) { camera_ = offset; }
  void SetClearColor(const Color& c) { clearColor_ = c; }
  void Clear();

  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<ShockWave>& ShockWaves() const { return shockWaves_; }
  Vec2 Camera() const { return camera_; }
  const Color& ClearColor() const { return clearColor_; }
  // The same picture: the same triangles, clips, waves, camera and clear colour.
  bool operator==(const DrawList&) const = default;

 private:
  DrawBatch& BatchFor(DrawTexture texture);

  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<Rect> clipStack_;
  std::vector<ShockWave> shockWaves_;
  Vec2 camera_;
  Color clearColor_ = Color::Black();
};

}  // namespace engine
