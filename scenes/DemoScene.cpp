/*
 * Lays out the demonstration scene: background, walled box, board, texts and button, then six
 * balls in random places. The board comes before the button and the balls because the click
 * handler and the AddBall calls both use it. After that, physics moves the balls and each press
 * goes through DemoBoard::ClickAdd.
 */
#include "scenes/DemoScene.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"
#include "scenes/DemoBoard.h"
#include "scenes/SceneContext.h"

using namespace engine;

namespace {

constexpr int kBallLayer = 8;

Sprite* AddSprite(Node* node, const char* name, Vec2 size, int depth) {
  auto* s = node->AddComponent<Sprite>();
  s->spriteName = name;
  s->SetSize(size);
  s->depth = depth;
  return s;
}

Label* AddLabel(Scene& scene, const char* name, Vec2 position, const char* text, int size, Color color) {
  Node* n = scene.CreateNode(name);
  n->SetLocalPosition(position);
  auto* label = n->AddComponent<Label>();
  label->SetText(text);
  label->fontSize = size;
  label->bold = true;
  label->color = color;
  label->outlineWidth = 2;
  label->outlineColor = Color::FromHex(0x0c1226);
  label->SetSize({680, static_cast<float>(size) * 1.5f});
  label->depth = 5;
  return label;
}

}  // namespace

void DemoScene::Build(Scene& scene, const SceneContext& context) {
  PhysicsWorld& physics = scene.GetSystem<PhysicsWorld>();
  // Switches off contacts within the ball layer, so balls there pass through one another and meet
  // only the walls.
  physics.SetLayerCollision(kBallLayer, kBallLayer, false);

  AddSprite(scene.CreateNode("Background"), "bg", {720, 1280}, 0);

  // The box: four solid walls around the playing area.
  struct WallSpec {
    Vec2 position, size;
  };
  // The side walls reach from 20 - 435 = -415 to 455, exactly the inner edges of the bottom and
  // top walls, so the box closes without gaps or overlaps.
  for (const WallSpec& w : {WallSpec{{0, 470}, {640, 30}}, WallSpec{{0, -430}, {640, 30}},
                            WallSpec{{-305, 20}, {30, 870}}, WallSpec{{305, 20}, {30, 870}}}) {
    Node* wall = scene.CreateNode("Wall");
    wall->tag = "Wall";
    wall->SetLocalPosition(w.position);
    AddSprite(wall, "wall", w.size, 1)->type = Sprite::Type::Sliced;
    wall->AddComponent<BoxCollider2D>(w.size)->SetRestitution(1);
  }

  Node* boardNode = scene.CreateNode("Board");
  auto* board = boardNode->AddComponent<DemoBoard>(context.audio);
  board->ballParent = scene.CreateNode("Balls");
  board->ballParent->layer = kBallLayer;

  AddLabel(scene, "Title", {0, 560}, "Brick Volley", 64, Color::FromHex(0xffd54a));
  AddLabel(scene, "Greeting", {0, 500}, "Hello · 안녕하세요 · こんにちは", 34, Color::White());
  // The text is fixed and AddBall leaves the label alone, so the 6 must agree with the loop at the
  // end.
  board->counter = AddLabel(scene, "Counter", {0, -500}, "Balls: 6", 36, Color::White());

  Node* button = scene.CreateNode("AddButton");
  button->SetLocalPosition({0, -580});
  AddSprite(button, "button", {300, 96}, 4)->type = Sprite::Type::Sliced;
  button->AddComponent<UICollider>();
  // The handler keeps a plain pointer, so the board must live as long as the button can be
  // pressed.
  button->AddComponent<Button>()->onClick.push_back([board] { board->ClickAdd(); });
  AddLabel(scene, "AddLabel", {0, 0}, "Add a ball", 36, Color::White())->node()->SetParent(button);

  for (int i = 0; i < 6; ++i) {
    // These ranges keep a ball of radius 15 clear of the walls, whose inner faces are at x = -290
    // and 290, y = -415 and 455.
    Vec2 start{Random::Range(-200.0f, 200.0f), Random::Range(-300.0f, 300.0f)};
    board->AddBall(start, Vec2{0, 900}.Rotated(Random::Range(0.0f, 360.0f)));
  }
}
