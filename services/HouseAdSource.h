#pragma once
#include <string>

// One of the game's two sources of house videos. A source holds at most one video: it is asked to
// load one, which takes a little while (a video is "loading" for `loadSeconds` of real time), and the
// video it holds is used up when it is shown.
class HouseAdSource {
 public:
  HouseAdSource(std::string name, double loadSeconds) : name_(std::move(name)), loadSeconds_(loadSeconds) {}

  const std::string& Name() const { return name_; }
  // Starts loading a new video at real time `now` (seconds); a video being loaded starts again.
  void Load(double now) {
    requested_ = true;
    readyAt_ = now + loadSeconds_;
  }
  // A loaded video is there to be shown at real time `now`.
  bool IsReady(double now) const { return requested_ && now >= readyAt_; }
  // Loading or loaded.
  bool Exists() const { return requested_; }
  // The video is shown: the source holds none until it loads another.
  void Take() { requested_ = false; }

 private:
  std::string name_;
  double loadSeconds_;
  bool requested_ = false;
  double readyAt_ = 0;
};
