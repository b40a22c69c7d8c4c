#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"

namespace engine {
class PhysicsWorld;
}

// The aim guide's caster: every frame a circle the size of a ball is cast from the launch point along
// the aim, reflected off the walls and the bricks it meets, and the corner points of that path are kept
// for the dotted line; a frame where neither the aim nor anything the cast can meet has changed keeps
// the last cast's. The volley controller only switches the dots on and off (CheckLineOn).
class _2D_Reflection : public engine::Component {
 public:
  static constexpr int kMaxRays = 30;
  // After a bounce the next cast starts a little way along the new direction, so that its segment
  // stays on the ball's line, and kClearance units off the surface (Box2D counts a quarter of a unit
  // as still touching it); a glancing bounce goes at most kMaxLift along its line and the rest
  // straight off the surface. Stepping back along the old cast instead (by a share of the way) moved
  // every later segment off the ball's path: by about 8 units after three long ones.
  static constexpr float kClearance = 0.5f;
  static constexpr float kMaxLift = 5;
  // Far enough to cross any field: the cast has no length of its own.
  static constexpr float kCastLength = 100000;

  bool activate_at_start = true;
  // Its position is the first point and its right axis the launch direction; this node when not set.
  engine::Node* ray_source = nullptr;
  int current_rays_count = 3;  // casts (segments) per frame, 1..30
  // Layers (bit masks of node layers) the cast reflects from, the obstacle layer that ends the guide,
  // and the layers the long guide reflects from as well.
  uint32_t reflection_layers = 0;
  uint32_t obstacle_layers = 0;
  uint32_t sweetAim_layers = 0;
  uint32_t combined_mask = 0;                                            // what the cast can hit
  std::string lastRay = "Bottom";                                        // the tag that ends the guide
  std::array<std::optional<engine::RaycastHit2D>, kMaxRays> rhits_2d{};  // this frame's hit of each cast
  // This frame's corner points: the ray source's position, then the ball's centre at each bounce.
  std::vector<engine::Vec2> points;
  engine::Vec2 current_origin;  // the next cast's start
  engine::Vec2 current_dir;
  std::optional<engine::RaycastHit2D> current_obstacle;  // the obstacle that ended this frame's guide
  bool active = false;
  bool lineOn = false;  // the volley controller wants the dots shown
  bool isSweet = true;  // the long guide: sweetAim_layers take part in the cast
  float rad = 15;       // the cast circle's radius: the ball's

  void Awake() override;
  void Start() override;
  void Update() override;

  // The number of segments, kept within 1..30.
  void Set_Rays_Count(int count);
  // Shows the dots of the current points at once (true) or takes them away (false).
  void CheckLineOn(bool b);
  // Draws the dots of every segment of `points`.
  void Update_DotLine();
  // Casts the guide from where the ray source stands now.
  void Cast();

 private:
  // What a cast's path depends on. The tags and layers of what it meets are set when the field is
  // built.
  struct CastInputs {
    uint64_t sourceVersion = 0;  // the ray source's transform version
    uint64_t shapesVersion = 0;  // the physics world's, for combined_mask
    int rays = 0;
    uint32_t mask = 0;
    int obstacleLayer = -1;
    float rad = 0;
    std::string lastRay;
    bool operator==(const CastInputs&) const = default;
  };
  CastInputs Inputs() const;
  const engine::PhysicsWorld& Physics() const;
  // The obstacle layer's index, or -1 when no layer is one.
  int ObstacleLayer() const;
  // Those of the last cast.
  std::optional<CastInputs> cast_;
  mutable const engine::PhysicsWorld* physics_ = nullptr;  // its scene's
};
