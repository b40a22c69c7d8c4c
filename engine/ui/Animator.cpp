/*
 * Plays keyframed states and moves between them. Each Update advances the elapsed time, fires the
 * events passed since the last frame, samples the tracks onto their nodes, and only then looks for
 * a transition to take. Every switch, whether from Start, Play or a transition, goes through
 * Enter, which resets the clock and raises entries_. Update and FireEvents compare that counter
 * with the value they saved, because an event callback may itself switch state.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

// Returns the last key at or before t, or the first key when t is earlier than all of them. The
// list must be sorted and not empty, which AddTrack ensures.
const Animator::Key* StepKey(const std::vector<Animator::Key>& keys, float t) {
  const Animator::Key* k = &keys.front();
  for (const auto& key : keys) {
    if (key.time <= t) k = &key;
  }
  return k;
}

// Holds the first value before the first key and the last value after the last one. Between keys
// at 0 s and 2 s with values 0 and 10, t = 0.5 gives u = 0.25 and so 2.5.
Vec2 Interpolate(const std::vector<Animator::Key>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      float u = span > 0 ? (t - a.time) / span : 1;
      return a.value + (b.value - a.value) * u;
    }
  }
  return keys.back().value;
}

}  // namespace

Animator::Transition& Animator::Transition::OnTrigger(std::string name) {
  trigger = std::move(name);
  return *this;
}

Animator::Transition& Animator::Transition::WhenBool(std::string parameter, bool value) {
  conditions.push_back({Condition::Kind::BoolIs, std::move(parameter), 0, value});
  return *this;
}

Animator::Transition& Animator::Transition::WhenFloatAbove(std::string parameter, float threshold) {
  conditions.push_back({Condition::Kind::FloatGreater, std::move(parameter), threshold, true});
  return *this;
}

Animator::Transition& Animator::Transition::WhenFloatBelow(std::string parameter, float threshold) {
  conditions.push_back({Condition::Kind::FloatLess, std::move(parameter), threshold, true});
  return *this;
}

Animator::Transition& Animator::Transition::AtExitTime(float normalizedTime) {
  exitTime = normalizedTime;
  return *this;
}

Animator::State& Animator::State::AddTrack(Property property, std::string target, std::vector<Key> keys) {
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  // A track without keys is dropped, since sampling reads the first key unconditionally.
  if (!keys.empty()) tracks.push_back({property, std::move(target), std::move(keys)});
  return *this;
}

Animator::State& Animator::State::AddEvent(float time, std::function<void()> fn) {
  events.push_back({time, std::move(fn)});
  return *this;
}

Animator::State& Animator::AddState(std::string name, float duration, bool loop) {
  State& s = states_.emplace_back();
  s.name = std::move(name);
  s.duration = duration;
  s.loop = loop;
  return s;
}

// The target name is looked up only when the transition is taken, so `to` may name a state added
// later. The reference points into a vector: finish chaining on it before adding another
// transition to the same state.
Animator::Transition& Animator::AddTransition(const std::string& from, std::string to) {
  State* s = Find(from);
  if (!s) throw std::invalid_argument("Animator: no state called " + from);
  Transition& t = s->transitions.emplace_back();
  t.to = std::move(to);
  return t;
}

Animator::State* Animator::Find(const std::string& name) {
  for (State& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Animator::Play(const std::string& stateName) {
  if (State* s = Find(stateName)) Enter(s);
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

float Animator::NormalizedTime() const {
  if (!current_) return 0;
  return current_->duration > 0 ? elapsed_ / current_->duration : 1;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// A parameter that was never set reads as 0, and a bool as false, so conditions on it are still
// evaluated.
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

void Animator::Enter(State* state) {
  current_ = state;
  elapsed_ = 0;
  // Below zero, so that an event at time 0 falls inside the first range to be fired.
  firedUpTo_ = -1;
  ++entries_;
  SampleTracks(0);
}

void Animator::FireEvents(float from, float to) {
  State* state = current_;
  uint64_t entry = entries_;
  for (const Event& e : state->events) {
    if (e.time > from && e.time <= to && e.fn) e.fn();
    // The callback entered a state, perhaps this same one again, so the remaining events belong to
    // a pass that is over.
    if (entries_ != entry) return;
  }
}

void Animator::SampleTracks(float time) {
  for (const Track& track : current_->tracks) {
    Node* target = track.target.empty() ? node() : node()->Find(track.target);
    if (!target) continue;
    Vec2 v = Interpolate(track.keys, time);
    switch (track.property) {
      case Property::Position:
        target->SetLocalPosition(v);
        break;
      case Property::Scale:
        target->SetLocalScale(v);
        break;
      case Property::Rotation:
        target->SetLocalRotation(v.x);
        break;
      case Property::Alpha:
        // A Widget takes the alpha when the node has both; the Panel is only the fallback.
        if (Widget* w = target->GetComponent<Widget>()) {
          w->alpha = v.x;
        } else if (Panel* p = target->GetComponent<Panel>()) {
          p->alpha = v.x;
        }
        break;
      case Property::SpriteName:
        if (Sprite* s = target->GetComponent<Sprite>()) s->spriteName = StepKey(track.keys, time)->sprite;
        break;
      case Property::Active:
        target->SetActive(StepKey(track.keys, time)->value.x != 0);
        break;
    }
  }
}

bool Animator::Ready(const Transition& t) const {
  if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
  for (const Condition& c : t.conditions) {
    switch (c.kind) {
      case Condition::Kind::BoolIs:
        if (GetBool(c.parameter) != c.flag) return false;
        break;
      case Condition::Kind::FloatGreater:
        if (!(GetFloat(c.parameter) > c.threshold)) return false;
        break;
      case Condition::Kind::FloatLess:
        if (!(GetFloat(c.parameter) < c.threshold)) return false;
        break;
    }
  }
  // NormalizedTime is not wrapped for loops, so an exit time of 1.5 in a looping 2 s state is met
  // from 3 s onwards.
  return t.exitTime < 0 || NormalizedTime() >= t.exitTime;
}

void Animator::Start() {
  // A state chosen with Play before Start is kept.
  if (!current_ && !states_.empty()) Enter(&states_.front());
}

void Animator::Update() {
  if (!current_) return;
  const Clock& clock = world().clock();
  float dt = static_cast<float>(updateMode == UpdateMode::RealTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  float prev = elapsed_;
  elapsed_ += dt * speed;
  uint64_t entry = entries_;
  float d = current_->duration;
  // A state that does not loop stops at its duration and keeps its last pose. firedUpTo_ then
  // stays at d, so an event at the very end fires once.
  float local = std::min(elapsed_, d);
  if (current_->loop && d > 0) {
    local = std::fmod(elapsed_, d);
    // True when a multiple of d was crossed: with d = 1, going from 0.9 to 1.1 fires the events in
    // (0.9, 1], then those up to 0.1.
    if (std::floor(elapsed_ / d) > std::floor(prev / d)) {
      // A pass ended this frame: finish its events, then start the next pass's (a frame longer than
      // a whole pass skips the passes in between).
      FireEvents(firedUpTo_, d);
      firedUpTo_ = -1;
    }
  }
  if (entries_ == entry) FireEvents(firedUpTo_, local);
  if (entries_ != entry) return;  // an event switched state
  firedUpTo_ = local;
  SampleTracks(local);
  // The first ready transition in the order they were added wins, and at most one is taken per
  // frame. One whose target is unknown is skipped and leaves its trigger set.
  for (const Transition& t : current_->transitions) {
    if (!Ready(t)) continue;
    State* next = Find(t.to);
    if (!next) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(next);
    return;
  }
}

}  // namespace engine
