/*
 * Gathers textured triangles into shared vertex and index arrays, split into batches that each
 * cover a run of indices with one texture and clip. Both Add methods get their batch from BatchFor
 * before appending, because a new batch records the current index count as its start.
 */
#include "engine/video/DrawList.h"

namespace engine {

DrawBatch& DrawList::BatchFor(DrawTexture texture) {
  std::optional<Rect> clip;
  if (!clipStack_.empty()) clip = clipStack_.back();
  // Only the last batch can be extended, which keeps the drawing order: textures A, B, A make
  // three batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip) {
    batches_.push_back(DrawBatch{texture, clip, static_cast<uint32_t>(indices_.size()), 0});
  }
  return batches_.back();
}

void DrawList::AddQuad(DrawTexture texture, const Vec2 corners[4], const Rect& uv, const Color& color) {
  DrawBatch& batch = BatchFor(texture);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({corners[0], {uv.x, uv.y + uv.h}, color});
  vertices_.push_back({corners[1], {uv.x + uv.w, uv.y + uv.h}, color});
  vertices_.push_back({corners[2], {uv.x + uv.w, uv.y}, color});
  vertices_.push_back({corners[3], {uv.x, uv.y}, color});
  // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
  // quad in order.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batch.indexCount += 6;
}

void DrawList::AddTriangles(DrawTexture texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<uint32_t>& indices) {
  DrawBatch& batch = BatchFor(texture);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Incoming indices count from 0 within `vertices`; with 10 vertices already stored, index 2
  // becomes 12.
  for (uint32_t i : indices) indices_.push_back(base + i);
  batch.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::PushClip(const Rect& clip) {
  // Each entry is already cut by those below it, so BatchFor needs only the top one.
  clipStack_.push_back(clipStack_.empty() ? clip : Rect::Intersect(clipStack_.back(), clip));
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clipStack_.clear();
  shockWaves_.clear();
  camera_ = {};
}

}  // namespace engine
