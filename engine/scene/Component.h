#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec2.h"
#include "engine/scene/CallName.h"

namespace engine {

class Node;
class Scene;
class World;
class Collider2D;
struct Collision2D;

// A behaviour or widget carried by a node. The engine calls the lifecycle hooks in this order: Awake
// (when the node is first active), OnEnable (each time it becomes active and enabled), Start (once,
// before its first Update, on the frame after it was created), FixedUpdate (each physics step),
// Update, LateUpdate (each frame), OnDisable, OnDestroy.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* node() const { return node_; }
  Scene& scene() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  // Enables or disables this component alone (OnEnable/OnDisable follow when its node is active).
  void SetEnabled(bool enabled);
  // Enabled, on an active node, and not being destroyed.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Keeps `slot` (a class's static instance) pointing at this object until it is destroyed.
  template <class T>
  void BindInstance(T*& slot, bool onlyIfEmpty = false) {
    if (onlyIfEmpty && slot) return;
    slot = static_cast<T*>(this);
    T** s = &slot;
    T* self = static_cast<T*>(this);
    instanceSlots_.push_back([s, self] {
      if (*s == self) *s = nullptr;
    });
  }

  // Delayed calls by name on game time (they keep running when the node is inactive). A name belongs
  // to the class that declares it; used on a component of another class it is reported in the log.
  template <class Owner>
  void Invoke(CallName<Owner> call, double seconds, std::function<void()> fn) {
    InvokeRepeating(call, seconds, -1, std::move(fn));
  }
  // As Invoke, then again every `repeatSeconds` of game time until cancelled.
  template <class Owner>
  void InvokeRepeating(CallName<Owner> call, double seconds, double repeatSeconds, std::function<void()> fn) {
    CheckCallOwner(dynamic_cast<const Owner*>(this), "Invoke", call.name());
    ScheduleCall(call.name(), seconds, repeatSeconds, std::move(fn));
  }
  template <class Owner>
  void CancelInvoke(CallName<Owner> call) {
    CheckCallOwner(dynamic_cast<const Owner*>(this), "CancelInvoke", call.name());
    CancelCall(call.name());
  }
  template <class Owner>
  bool IsInvoking(CallName<Owner> call) const {
    CheckCallOwner(dynamic_cast<const Owner*>(this), "IsInvoking", call.name());
    return IsCalling(call.name());
  }

  // Multi-frame routines; they stop when the node is deactivated or destroyed.
  Scheduler::RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(Scheduler::RoutineId id);

  // A class that overrides none of FixedUpdate, Update and LateUpdate is never called for them: the
  // scene calls each frame hook only on the components whose class declares it (see HooksOf).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contacts, dispatched after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // UI events from the pointer, delivered to every component of the node whose UI collider was hit.
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnDrag(Vec2 /*deltaWorld*/) {}

  // The application going to the background (true) and coming back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

 protected:
  // Takes this component out of the frame's Update calls or puts it back (last in their order, from
  // the next frame), for one that has nothing to do for a while, such as an idle particle emitter.
  // Its class must declare Update.
  void SetWantsUpdate(bool wants);

 private:
  friend class Node;
  friend class Scene;

  // The frame hooks, as bits of hooks_ and indexes of the scene's hook lists.
  enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
  // The frame hooks that class T (or a class between it and Component) declares: T's own
  // `&T::Update` names Component's member unless one of them declares its own.
  template <class T>
  static constexpr uint8_t HooksOf() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : 1 << kFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : 1 << kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : 1 << kLateUpdate);
  }

  // Reports a call name used on a component that is not of the class the name belongs to.
  void CheckCallOwner(const void* asOwner, std::string_view what, std::string_view name) const;
  void ScheduleCall(std::string_view name, double seconds, double repeatSeconds, std::function<void()> fn);
  void CancelCall(std::string_view name);
  bool IsCalling(std::string_view name) const;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroyed_ = false;
  size_t sceneIndex_ = 0;
  static constexpr size_t kNotListed = SIZE_MAX;
  uint8_t hooks_ = (1 << kHookCount) - 1;  // the frame hooks the scene calls on this component
  // Where it stands in each of the scene's hook lists, or kNotListed.
  size_t hookIndex_[kHookCount] = {kNotListed, kNotListed, kNotListed};
  std::vector<std::function<void()>> instanceSlots_;
};

}  // namespace engine

#include "engine/scene/Node.h"

template <class T>
T* engine::Component::GetComponent() const {
  return node_->GetComponent<T>();
}
