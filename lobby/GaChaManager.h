#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "popups/PopupBase.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class GaChaMachine;

// The gacha machine's panel: the glass globe with its tumbling balls, a kick for 5 coins that throws
// them about, and a draw for 100 coins of the ball that rolled into the catch zone. The caught
// ball's grade (its tag) decides the grade of the prize, which is a ball of that grade picked at
// random from the ball catalog; the lever turns, the ball drops out, and the prize popup shows its
// name and picture. A draw changes nothing stored but the coins.
class GaChaManager : public PopupBase {
 public:
  static GaChaManager* instance;
  static constexpr int kKickPrice = 5;
  static constexpr int kDrawPrice = 100;
  static constexpr float kKickPower = 1.5f;
  static constexpr float kStirPower = 3;

  // A grade: the tag of the machine's ball, its code, its catalog rows [first, end), its name term.
  struct Grade {
    const char* tag;
    int code;
    int first;
    int end;
    const char* sprite;  // "Normal", "Unique", "Legend"
  };
  static const std::array<Grade, 3> kGrades;
  // The two ball sets the machine is filled with, one picked at random when it opens.
  static const std::array<std::vector<std::string>, 2> kBundles;

  std::unique_ptr<GaChaMachine> machine;
  std::vector<engine::Node*> gaChaBall;  // the balls drawn over the machine's bodies
  int getBall = -1;                      // the caught ball, or -1
  int ballnum = -1;                      // catalog row of the prize drawn last
  std::string gradeSprite;               // its grade: "Normal", "Unique", "Legend"
  std::string downBallLook;              // the dropping ball: "Normal_Ball" or "Legend_Ball"
  engine::Label* ballName_ = nullptr;
  std::array<engine::Node*, 3> gradeLabels{};  // the prize popup's grade, one per grade of kGrades
  engine::Sprite* gachaBall_ = nullptr;        // the prize's picture
  engine::Node* getDownBall_ = nullptr;        // the ball dropping out of the machine
  engine::Node* stick_ = nullptr;              // the lever
  engine::Node* getButton_ = nullptr;          // the draw button
  engine::Node* glass = nullptr;               // the globe, the balls' parent
  engine::Label* coinLabel = nullptr;
  PopupBase* getballpop = nullptr;     // the prize popup
  PopupBase* noBallPop_ = nullptr;     // "no ball in the catch zone"
  PopupBase* checkPop = nullptr;       // "not enough coins"
  std::function<void()> coinsChanged;  // the scene's coin labels

  GaChaManager();
  ~GaChaManager() override;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

  // Fills the machine with one of the two ball sets.
  void gaChaBundle();
  void DrawKick();
  void KickPlay(float power);
  void BallDraw();
  // The prize of grade `code`.
  void GetTheBall(int code);
  void GetballInfoOff();
  void GetButtonOff(bool isbool);
  void GaChaGet(int ball);
  // A draw is under way (from the lever until the prize popup closes).
  bool Drawing() const { return drawing_; }

 private:
  void Rotation_();
  void downBall();
  void GetballInfoOn();
  void ShowCoins();

  bool drawing_ = false;
  int drawnBall_ = -1;  // the machine's ball taken out by the draw
};
