#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// A small state machine, written in code by each template: states play keyframed tracks on this
// node or its children for `duration` seconds (looping or holding the last frame), fire events at
// set times, and move to another state on a trigger, on bool/float parameters, or at an exit time.
// Switches are instant (no blending).
class Animator : public Component {
 public:
  enum class UpdateMode { GameTime, RealTime };
  enum class Property { Position, Scale, Rotation, Alpha, SpriteName, Active };

  // A keyframe: `value` is the local position or scale (Vec2), or a number in value.x (rotation in
  // degrees, alpha, active when non-zero); `sprite` is the name for SpriteName tracks.
  struct Key {
    Key() = default;
    Key(float t, Vec2 v) : time(t), value(v) {}
    Key(float t, const char* spriteName) : time(t), sprite(spriteName) {}

    float time = 0;  // seconds into the state
    Vec2 value;
    std::string sprite;
  };
  struct Track {
    Property property = Property::Position;
    std::string target;     // path of a child from this node ("" = this node)
    std::vector<Key> keys;  // by time; numbers are interpolated linearly, names and flags step
  };
  struct Condition {
    enum class Kind { BoolIs, FloatGreater, FloatLess };
    Kind kind = Kind::BoolIs;
    std::string parameter;
    float threshold = 0;  // FloatGreater/FloatLess
    bool flag = true;     // BoolIs
  };
  struct Transition {
    std::string to;
    std::string trigger;  // "" = no trigger needed
    std::vector<Condition> conditions;
    float exitTime = -1;  // normalised time (1 = one pass of the state) to wait for; negative = none

    Transition& OnTrigger(std::string name);
    Transition& WhenBool(std::string parameter, bool value);
    Transition& WhenFloatAbove(std::string parameter, float threshold);
    Transition& WhenFloatBelow(std::string parameter, float threshold);
    Transition& AtExitTime(float normalizedTime);
  };
  struct Event {
    float time = 0;  // seconds into the state
    std::function<void()> fn;
  };
  struct State {
    std::string name;
    float duration = 1;  // seconds
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
    std::vector<Transition> transitions;

    State& AddTrack(Property property, std::string target, std::vector<Key> keys);
    State& AddEvent(float time, std::function<void()> fn);
  };

  UpdateMode updateMode = UpdateMode::GameTime;
  float speed = 1;

  // Adds a state; the first one added is where the animator starts.
  State& AddState(std::string name, float duration, bool loop = false);
  // Adds a transition out of state `from`; throws std::invalid_argument when there is no such state.
  Transition& AddTransition(const std::string& from, std::string to);

  // Switches to a state at once, from its start; unknown names are ignored.
  void Play(const std::string& stateName);
  const std::string& CurrentState() const;
  // The time spent in the current state over its duration (keeps growing when it loops).
  float NormalizedTime() const;

  // Triggers stay set until a transition uses them.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;

  void Start() override;
  void Update() override;

 private:
  State* Find(const std::string& name);
  void Enter(State* state);
  void FireEvents(float from, float to);  // events with from < time <= to
  void SampleTracks(float time);
  bool Ready(const Transition& t) const;

  std::deque<State> states_;  // a deque keeps states where they are as more are added
  State* current_ = nullptr;
  float elapsed_ = 0;
  float firedUpTo_ = -1;  // state time up to which this pass's events have fired
  uint64_t entries_ = 0;  // counts state entries, so an event that switches state stops the rest
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
