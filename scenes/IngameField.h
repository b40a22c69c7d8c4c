#pragma once
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Scene;
class Slider;
class UICollider;
}  // namespace engine
class BallManager;
class BottomWall;
class BrickManager;
class SideWall;

// The physical part of the in-game scene: the field with its walls, the ball catcher, the floor line,
// the touch area and aim slider, the launch point, the ball template, the templates of the three brick
// boards and the volley controller. World units, origin at the screen centre, y up, a 720x1280 portrait screen.
//
// The walls are trigger zones and the balls are reflected in code, so a ball is only turned round
// after the step that found it inside a wall: up to two steps of flight (2 x 34 units at 1700
// units/s, a little more after the vertical push) deep. Walls and catcher are therefore far thicker
// than that, and Box2D's own settings hardly matter for them (sensors take no part in its
// continuous collision); see bench/README.md "Volley" for the measurements.
class IngameField {
 public:
  struct Nodes {
    BallManager* ballManager = nullptr;  // on the touch area's node
    engine::UICollider* touchArea = nullptr;
    BottomWall* catcher = nullptr;
    SideWall* floorLine = nullptr;
    engine::Node* field = nullptr;           // the boards' parent
    std::array<engine::Template, 3> boards;  // 9, 15 and 21 slots; built when the game picks one
    engine::Slider* slider = nullptr;
    engine::Node* launchPoint = nullptr;
  };

  static constexpr float kCell = 74;
  static constexpr float kHalfWidth = 333;  // nine cells either side of the centre line
  static constexpr float kTopY = 384;       // the top wall's lower face: the entering row's top edge
  // The shooting mode's window (where its board is drawn) ends here, its top wall's lower face.
  static constexpr float kShootingTopY = 315;
  static constexpr float kWallThickness = 200;
  static constexpr float kBallRadius = 15;
  static constexpr float kBallY = -440;     // the launch point's height, where balls rest
  static constexpr float kCatcherY = -440;  // the catcher's node; its zone starts kCatcherGap lower
  static constexpr float kCatcherGap = 30;  // below a resting ball, so a launch never lands at once
  static constexpr float kCatcherDepth = 300;
  // The floor line's centre; its zone spans 20 units. A row's bricks reach it at depth 9, 16 and 23
  // on the three boards (one step below the warning depth) and never a step earlier.
  static constexpr float kFloorLineY = -420;
  static constexpr float kSlideSeconds = 0.2f;  // the return slide, real time
  static constexpr int kBallLayer = 8;
  static constexpr int kWallLayer = 9;
  static constexpr int kFloorLayer = 10;
  // The bricks' bodies: the aim guide reflects from them and from the walls, and passes the items.
  static constexpr int kBrickLayer = 11;
  static constexpr std::array<int, 3> kBoardSlots{9, 15, 21};
  // Rows of each board: one more than the floor depth, and two (three on the tallest board) more
  // than the stage files' start lines.
  static constexpr std::array<int, 3> kBoardRows{10, 17, 24};
  // A row's move of one step, real seconds (the shooting mode sets its own).
  static constexpr float kRowMoveSeconds = 0.25f;

  // Builds everything into `scene` (at its root) and returns the nodes others wire.
  static Nodes Build(engine::Scene& scene);
  // The ball template.
  static engine::Node* Ball(engine::Scene& scene, engine::Node* parent);
  // Whether a ball centre is within the outer faces of the walls and the catcher: a ball outside
  // has left the field.
  static bool Contains(engine::Vec2 p);
};
