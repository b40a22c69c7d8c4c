#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Scene& Component::scene() const { return node_->scene(); }

World& Component::world() const { return node_->scene().world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag changes; Activate reads it when the node becomes active.
  if (!node_ || destroyed_ || !node_->activeInHierarchy()) return;
  if (enabled) {
    node_->scene().Activate(this);
  } else if (live_) {
    // Cleared before the hook, so isActiveAndEnabled() is already false inside OnDisable.
    live_ = false;
    node_->scene().hookListsLeft_ = true;
    OnDisable();
  }
}

void Component::SetWantsUpdate(bool wants) {
  if (node_) {
    node_->scene().SetHook(this, kUpdate, wants);
  } else if (wants) {
    hooks_ |= 1 << kUpdate;
  } else {
    hooks_ &= ~(1 << kUpdate);
  }
}

bool Component::isActiveAndEnabled() const { return live_ && !destroyed_; }

void Component::CheckCallOwner(const void* asOwner, std::string_view what, std::string_view name) const {
  if (asOwner) return;
  Log::Debug(fmt::format("{}(\"{}\") on \"{}\": this kind of component never schedules a call of that name", what, name,
                         node_ ? node_->name : std::string()));
}

void Component::ScheduleCall(std::string_view name, double seconds, double repeatSeconds, std::function<void()> fn) {
  world().scheduler().Invoke(this, std::string(name), seconds, std::move(fn), repeatSeconds);
}

void Component::CancelCall(std::string_view name) { world().scheduler().CancelInvoke(this, name); }

bool Component::IsCalling(std::string_view name) const { return world().scheduler().IsInvoking(this, name); }

Scheduler::RoutineId Component::StartCoroutine(Routine routine) {
  // A routine cannot run on an inactive object, as it would be stopped at once.
  if (!node_->activeInHierarchy() || destroyed_) return 0;
  return world().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(Scheduler::RoutineId id) { world().scheduler().Stop(id); }

}  // namespace engine
