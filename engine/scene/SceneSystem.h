#pragma once

namespace engine {

class Scene;

// A per-scene service with hooks into the frame (physics, UI event routing, drawing): created on
// demand with Scene::GetSystem<T>() and destroyed with the scene, after its nodes.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // After the components' FixedUpdate in each physics step (the physics world steps here).
  virtual void FixedStep(double /*gameSeconds*/) {}
  // Once a frame before Update (input is routed here).
  virtual void BeforeUpdate() {}

  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
