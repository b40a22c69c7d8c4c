#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The full-screen house video: a short animated spot for one of the game's own modes, drawn from the
// atlas over everything else. A countdown shows the seconds left; the close button appears once the
// first seconds have run. Watched to the end it reports "earned" and closes; closed early it reports
// "closed". It runs on real time, so it plays on while the game is paused.
class HouseAdPlayer : public engine::Component {
 public:
  enum class Report { Earned, Closed };
  static constexpr int kSpots = 3;
  static constexpr double kCloseAfter = 2;  // seconds before the close button shows

  double spotSeconds = 5;  // how long a spot runs (a setting)
  // Told once per spot, as it ends.
  std::function<void(Report)> onEnd;

  void Awake() override;
  void Update() override;

  // Plays spot `spot` (0 to kSpots - 1) from its start.
  void Play(int spot);
  // The close button: ends the spot early, for nothing.
  void Close();
  bool IsPlaying() const { return playing_; }
  bool CloseShown() const;
  // Whole seconds left on the countdown (rounded up).
  int SecondsLeft() const;
  int Spot() const { return spot_; }
  // The term naming the spot's mode or feature.
  static const char* SpotTitle(int spot);

 private:
  void Build();
  void Animate();
  void End(Report report);
  engine::Node* Child(const char* name, engine::Node* parent, float x, float y);
  engine::Sprite* Art(engine::Node* node, const char* art, float w, float h, int depth);
  engine::Label* Words(engine::Node* node, const char* term, int size, int depth, float width);

  engine::Node* root_ = nullptr;
  engine::Node* rays_ = nullptr;
  engine::Node* hero_ = nullptr;
  engine::Sprite* heroArt_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* seconds_ = nullptr;
  engine::Node* closeButton_ = nullptr;
  engine::Sprite* progress_ = nullptr;
  std::array<engine::Node*, 6> balls_{};
  bool playing_ = false;
  int spot_ = 0;
  double elapsed_ = 0;
};
