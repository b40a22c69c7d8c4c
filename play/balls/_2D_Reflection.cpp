/*
 * Traces the aim as a circle of radius rad that bounces from surface to surface, and hands the
 * corners to DottedLineNgui. Cast stores the inputs it used, and Update casts again only when they
 * differ, so a still aim over unchanged shapes costs no new casts. Drawing is separate: it runs
 * when asked, and recasts first if the source has moved since.
 */
#include "play/balls/_2D_Reflection.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "play/balls/DottedLineNgui.h"

using engine::Vec2;

namespace {

// `dir` bounced off a surface with the unit normal `normal`.
Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2 * Vec2::Dot(dir, normal)); }

}  // namespace

void _2D_Reflection::Awake() {
  if (!ray_source) ray_source = node();
}

void _2D_Reflection::Start() {
  points.assign(1, ray_source->position());
  points.reserve(kMaxRays + 1);
  rhits_2d.fill(std::nullopt);
  combined_mask = reflection_layers | obstacle_layers | (isSweet ? sweetAim_layers : 0u);
  active = activate_at_start;
}

void _2D_Reflection::Update() {
  if (active && (!cast_ || *cast_ != Inputs())) Cast();
}

void _2D_Reflection::Set_Rays_Count(int count) { current_rays_count = std::clamp(count, 1, kMaxRays); }

const engine::PhysicsWorld& _2D_Reflection::Physics() const {
  if (!physics_) physics_ = &scene().GetSystem<engine::PhysicsWorld>();
  return *physics_;
}

int _2D_Reflection::ObstacleLayer() const {
  // An empty mask has no logarithm, so -1 stands for no obstacle layer. A single-bit mask gives
  // its bit number: 256 gives 8.
  if (obstacle_layers == 0) return -1;
  return static_cast<int>(std::lround(std::log2(static_cast<double>(obstacle_layers))));
}

_2D_Reflection::CastInputs _2D_Reflection::Inputs() const {
  return {ray_source->TransformVersion(),
          Physics().ShapesVersion(combined_mask),
          std::min(current_rays_count, kMaxRays),
          combined_mask,
          ObstacleLayer(),
          rad,
          lastRay};
}

void _2D_Reflection::Cast() {
  cast_ = Inputs();
  current_origin = ray_source->position();
  current_dir = Vec2{1, 0}.Rotated(ray_source->rotation());
  points.clear();
  points.push_back(current_origin);
  current_obstacle.reset();
  const int casts = cast_->rays;
  const int obstacleLayer = cast_->obstacleLayer;
  const engine::PhysicsWorld& physics = Physics();
  int used = 0;
  for (int i = 0; i < casts; ++i) {
    used = i + 1;
    // The walls are trigger zones (the balls are turned by them in code), so triggers count.
    std::optional<engine::RaycastHit2D>& hit = rhits_2d[static_cast<size_t>(i)];
    hit = physics.CircleCast(current_origin, rad, current_dir, kCastLength, combined_mask, true);
    // Nothing in the way: every further cast from here would find nothing as well.
    if (!hit) break;
    // The corner is the circle's centre at contact, not the point touched on the surface, so the
    // line follows the ball's centre.
    points.push_back(hit->centroid);
    current_dir = Reflect(current_dir, hit->normal);
    const float away = Vec2::Dot(current_dir, hit->normal);
    const float along = std::min(kClearance / std::max(away, kClearance / kMaxLift), kMaxLift);
    // The next cast must start clear of this surface, or it could hit it again at once. The origin
    // moves along the new direction until it is kClearance away, but no further than kMaxLift, and
    // the normal supplies what is still lacking. Were these 1 and 10, an away of 0.5 would give 2
    // along and no push, and 0.05 would give 10 along plus a push of 0.5.
    current_origin = hit->centroid + current_dir * along + hit->normal * std::max(kClearance - along * away, 0.0f);
    const engine::Node* hitNode = hit->collider->node();
    // The hit is already in points, so the path still reaches the surface that ends it.
    if (hitNode->tag == lastRay) break;
    if (hitNode->layer == obstacleLayer) {
      current_obstacle = hit;
      break;
    }
  }
  // Slots past the last cast may hold hits from an earlier, longer path.
  for (int i = used; i < kMaxRays; ++i) rhits_2d[static_cast<size_t>(i)].reset();
}

void _2D_Reflection::CheckLineOn(bool b) {
  lineOn = b;
  if (b) {
    Update_DotLine();
  } else if (DottedLineNgui* dots = DottedLineNgui::instance) {
    dots->ClearLine();
  }
}

void _2D_Reflection::Update_DotLine() {
  DottedLineNgui* dots = DottedLineNgui::instance;
  if (!dots) return;
  // The aim may have turned since this frame's cast: the dots always show the aim as it is now.
  if (!cast_ || ray_source->TransformVersion() != cast_->sourceVersion) Cast();
  dots->ClearLine();
  // Each call adds to the line cleared above. A path with only its origin draws nothing, and
  // passing false keeps the last segment free of the dot limit.
  for (size_t k = 1; k < points.size(); ++k) dots->DrawDottedLine(points[k - 1], points[k], false);
}
