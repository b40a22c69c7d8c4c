#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/DrawOrder.h"

namespace engine {

class Node;
class UICollider;
class World;

// Routes the frame's pointer events to UI colliders, over the active scene and the lasting scene:
// Down presses the topmost collider under the pointer, Move drags the pressed one, Up releases it
// and clicks it when the pointer is still on it and has not wandered past `clickThreshold`. When both
// scenes have one, the active scene's system routes and the lasting one stays quiet.
class UIEventSystem : public SceneSystem {
 public:
  explicit UIEventSystem(Scene& scene) : SceneSystem(scene) {}

  // A press that moves farther than this (world units) from where it went down is a drag, not a click.
  float clickThreshold = 12;

  void BeforeUpdate() override;

  // The node of the collider under the pointer (from the last event), and of the pressed one.
  Node* Hovered() const;
  Node* Pressed() const;
  // The world position of the event being routed (or of the last one).
  Vec2 PointerWorld() const { return pointer_; }
  // Whether the pointer would hit a UI collider at this world point.
  bool IsPointerOverUI(Vec2 world) const;
  // The topmost hittable collider at a world point, or nullptr.
  UICollider* HitTest(Vec2 world) const;
  // Drops every reference to a collider going away (its node deactivated or destroyed).
  void Forget(const UICollider* collider);
  // Presses, releases and clicks `target` at once, as a tap on it would (a key or a pad's button
  // pressing the focused button).
  void Tap(UICollider* target);

  // The system that routes the pointer in `world` this frame, or nullptr when there is no UI.
  static UIEventSystem* Router(World& world);

 private:
  UICollider* hovered_ = nullptr;
  UICollider* pressed_ = nullptr;
  Vec2 pointer_;
  Vec2 pressStart_;
  bool dragged_ = false;
  // The hit test's room for draw orders, kept from one test to the next.
  mutable DrawOrder bestOrder_, order_;
};

}  // namespace engine
