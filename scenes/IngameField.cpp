#include "scenes/IngameField.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/balls/BottomWall.h"
#include "play/balls/SideWall.h"
#include "play/balls/TouchSlider.h"
#include "play/balls/WallControl.h"
#include "play/field/BrickManager.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kCatcherTop = IngameField::kCatcherY - IngameField::kCatcherGap;
constexpr float kCatcherBottom = kCatcherTop - IngameField::kCatcherDepth;
// The touch area covers the screen above the aim slider's strip.
constexpr float kTouchBottom = -470;
constexpr float kSliderY = -510;

void Wall(engine::Scene& scene, Node* field, const char* name, bool side, Vec2 at, Vec2 size) {
  Node* n = scene.CreateNode(name, field);
  n->tag = "Wall";
  n->layer = IngameField::kWallLayer;
  n->SetLocalPosition(at);
  n->AddComponent<engine::BoxCollider2D>(size)->SetTrigger(true);
  n->AddComponent<WallControl>()->isSideWall = side;
}

}  // namespace

Node* IngameField::Ball(engine::Scene& scene, Node* parent) {
  Node* n = scene.CreateNode("Ball", parent);
  n->tag = "Ball";
  n->layer = kBallLayer;
  auto* body = n->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
  body->SetFixedRotation(true);
  body->SetGravityScale(0);
  auto* circle = n->AddComponent<engine::CircleCollider2D>(kBallRadius);
  circle->SetFriction(0);
  circle->SetRestitution(1);
  circle->SetEnabled(false);
  auto* sprite = n->AddComponent<engine::Sprite>();
  sprite->SetSize({2 * kBallRadius, 2 * kBallRadius});
  sprite->depth = 20;
  sprite->SetEnabled(false);
  auto* slide = n->AddComponent<engine::TweenPosition>();
  slide->duration = kSlideSeconds;
  slide->curve = engine::Tweener::Curve::EaseOut;
  slide->to = {0, kBallY};
  slide->SetEnabled(false);
  auto* ball = n->AddComponent<BallMove>();
  slide->onFinished.push_back([ball] { ball->FalseSprite(); });
  return n;
}

IngameField::Nodes IngameField::Build(engine::Scene& scene) {
  engine::PhysicsWorld& physics = scene.GetSystem<engine::PhysicsWorld>();
  physics.SetLayerCollision(kBallLayer, kBallLayer, false);
  physics.SetLayerCollision(kBallLayer, kFloorLayer, false);

  Nodes out;
  scene.BeginBuild();
  Node* field = scene.CreateNode("Field");
  // The field's floor picture, behind everything that moves: tiled cells and a soft light from the top.
  Node* backdrop = scene.CreateNode("Backdrop", field);
  backdrop->SetLocalPosition({0, (kTopY + kFloorLineY) / 2});
  auto* cells = backdrop->AddComponent<engine::Sprite>();
  cells->spriteName = "ig_field_bg";
  cells->type = engine::Sprite::Type::Sliced;
  cells->SetSize({2 * kHalfWidth, kTopY - kFloorLineY});
  cells->depth = -20;
  auto* light = scene.CreateNode("Light", backdrop)->AddComponent<engine::Sprite>();
  light->spriteName = "ig_field_glow";
  light->SetSize({2 * kHalfWidth, kTopY - kFloorLineY});
  light->depth = -19;

  const float t = kWallThickness;
  const float sideHeight = kTopY + t - kCatcherBottom;
  const float sideCentre = (kTopY + t + kCatcherBottom) / 2;
  Wall(scene, field, "LeftWall", true, {-kHalfWidth - t / 2, sideCentre}, {t, sideHeight});
  Wall(scene, field, "RightWall", true, {kHalfWidth + t / 2, sideCentre}, {t, sideHeight});
  Wall(scene, field, "TopWall", false, {0, kTopY + t / 2}, {2 * (kHalfWidth + t), t});

  // The catcher's zone hangs below its node so that moving the node moves the whole zone. Tagged
  // "Bottom": the aim guide ends there.
  Node* catcher = scene.CreateNode("BottomWall", field);
  catcher->tag = "Bottom";
  catcher->layer = kWallLayer;
  catcher->SetLocalPosition({0, kCatcherY});
  auto* catcherZone = catcher->AddComponent<engine::BoxCollider2D>(Vec2{2 * kHalfWidth, kCatcherDepth});
  catcherZone->SetOffset({0, -kCatcherGap - kCatcherDepth / 2});
  catcherZone->SetTrigger(true);
  out.catcher = catcher->AddComponent<BottomWall>();

  // The floor line rides on a dynamic body without gravity: Box2D pairs nothing with two bodies
  // that are both static or kinematic, and the bricks are. The balls do not see it.
  Node* floor = scene.CreateNode("SideWall", field);
  floor->layer = kFloorLayer;
  floor->SetLocalPosition({0, kFloorLineY});
  auto* floorBody = floor->AddComponent<engine::Rigidbody2D>();
  floorBody->SetGravityScale(0);
  floorBody->SetFixedRotation(true);
  floor->AddComponent<engine::BoxCollider2D>(Vec2{2 * kHalfWidth, 20})->SetTrigger(true);
  out.floorLine = floor->AddComponent<SideWall>();

  for (size_t i = 0; i < kBoardSlots.size(); ++i) {
    Node* board = scene.CreateNode("BrickBoard" + std::to_string(kBoardSlots[i]), field);
    // Every board spans the field: its rows are laid out in cells of 74 of its own units.
    float scale = static_cast<float>(kBoardSlots[0]) / static_cast<float>(kBoardSlots[i]);
    board->SetLocalScale({scale, scale});
    board->SetActive(false);
    out.boards[i] = board->AddComponent<BrickManager>();
  }

  out.launchPoint = scene.CreateNode("LaunchPoint", field);
  out.launchPoint->SetLocalPosition({0, kBallY});

  Node* volley = scene.CreateNode("BallManager");
  out.touchArea = volley->AddComponent<engine::UICollider>();
  out.touchArea->size = {720, 640 - kTouchBottom};
  out.touchArea->offset = {0, (640 + kTouchBottom) / 2};
  out.ballManager = volley->AddComponent<BallManager>();
  out.ballManager->ballInstant = &IngameField::Ball;
  out.ballManager->ballY = static_cast<int>(kBallY);

  Node* sliderNode = scene.CreateNode("AimSlider");
  sliderNode->SetLocalPosition({0, kSliderY});
  sliderNode->AddComponent<TouchSlider>();  // ahead of the slider: it hears the press first
  auto* bar = sliderNode->AddComponent<engine::Sprite>();
  bar->spriteName = "slider_bar";
  bar->type = engine::Sprite::Type::Sliced;
  bar->SetSize({600, 20});
  bar->depth = 30;
  sliderNode->AddComponent<engine::UICollider>()->size = {640, 90};
  out.slider = sliderNode->AddComponent<engine::Slider>();
  out.slider->length = 560;
  Node* thumb = scene.CreateNode("Thumb", sliderNode);
  auto* knob = thumb->AddComponent<engine::Sprite>();
  knob->spriteName = "slider_thumb";
  knob->SetSize({48, 48});
  knob->depth = 31;
  out.slider->thumb = thumb;
  out.slider->SetValue(0.5f);
  out.ballManager->sd = out.slider;
  scene.EndBuild();
  return out;
}

bool IngameField::Contains(Vec2 p) {
  const float t = kWallThickness;
  return p.x >= -kHalfWidth - t && p.x <= kHalfWidth + t && p.y >= kCatcherBottom && p.y <= kTopY + t;
}
