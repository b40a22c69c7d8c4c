/*
 * Builds the physical play field: walls, catcher, floor line, brick boards, aim slider and the
 * ball controller with its ball template. Build switches off two layer pairs, lays the fixed nodes
 * under "Field" and hands back the pointers that other code wires. The boards come back as
 * functions: each makes its rows, bricks, items and effects when it is called, while one warning
 * and one pair of line animations serve them all. Tweens and bursts are mostly created switched
 * off, so a fresh field is quiet until play code starts them. Positions derive from the constants
 * in the header, and Contains relies on the same ones, so the walls and the out-of-field test move
 * together.
 */
#include "scenes/IngameField.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/balls/BottomWall.h"
#include "play/balls/SideWall.h"
#include "play/balls/TouchSlider.h"
#include "play/balls/WallControl.h"
#include "play/field/BoosterEffects.h"
#include "play/field/Brick.h"
#include "play/field/BrickCollider.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"
#include "scenes/BossFigure.h"
#include "scenes/FieldEffects.h"
#include "scenes/art/FieldArt.h"

using engine::Node;
using engine::Vec2;

namespace {

// With the header's values the catcher's zone runs from -440 - 30 = -470 down to -470 - 300 =
// -770. A resting ball's lower edge is at -440 - 15 = -455, so 15 units stay free between it and
// the zone.
constexpr float kCatcherTop = IngameField::kCatcherY - IngameField::kCatcherGap;
// The side walls and Contains both end at this height. It assumes the catcher's node stands at
// kCatcherY; moving that node at run time moves its zone but not this value.
constexpr float kCatcherBottom = kCatcherTop - IngameField::kCatcherDepth;
// The touch area covers the screen above the aim slider's strip.
constexpr float kTouchBottom = -470;
constexpr float kSliderY = -510;

// Makes one wall as a trigger, so physics reports the touch but does not bounce the ball.
// isSideWall tells WallControl which kind was hit: true for the left and right walls, false for
// the top ones. The "Wall" tag and the layer are what other code can find it by; the aim guide's
// ray mask uses that layer.
Node* Wall(engine::Scene& scene, Node* field, const char* name, bool side, Vec2 at, Vec2 size) {
  Node* n = scene.CreateNode(name, field);
  n->tag = "Wall";
  n->layer = IngameField::kWallLayer;
  n->SetLocalPosition(at);
  n->AddComponent<engine::BoxCollider2D>(size)->SetTrigger(true);
  n->AddComponent<WallControl>()->isSideWall = side;
  return n;
}

// The brick's glow frame around its body.
constexpr float kGlowMargin = 8;
constexpr float kFieldCell = IngameField::kCell;
constexpr float kHalfCell = kFieldCell / 2;
// Brick bodies draw over items, labels over bodies.
constexpr int kItemDepth = 4;
// The parts of a brick stack upwards from here: picture 5, outline 6, glow 7, overlay 8, label 9.
// The guide's dots (19) and the balls (20) are placed above this range, so a new layer has to stay
// below them.
constexpr int kBodyDepth = 5;

engine::Sprite* AddSprite(Node* n, const char* name, Vec2 size, int depth) {
  auto* sprite = n->AddComponent<engine::Sprite>();
  sprite->spriteName = name;
  sprite->SetSize(size);
  sprite->depth = depth;
  return sprite;
}

// One body of a brick: the picture with its outline and hit flash, its own collider (tagged "Brick").
Node* Body(engine::Scene& scene, Node* brickNode, Brick* brick, int s, const char* name, const char* bg,
           const char* line, const char* flash) {
  // A brick owns three bodies, numbered by `s`: 0 square, 1 triangle, 2 spin. The same number
  // finds the picture in sprites_[s], the outline in sprites_[s + Brick::kBodies] and the flash in
  // tweenA[s], so the three lists must stay in step.
  Node* body = scene.CreateNode(name, brickNode);
  body->tag = "Brick";
  body->layer = IngameField::kBrickLayer;
  brick->sprites_[s] = AddSprite(body, bg, {kFieldCell, kFieldCell}, kBodyDepth);
  brick->sprites_[s + Brick::kBodies] =
      AddSprite(scene.CreateNode("Line", body), line, {kFieldCell, kFieldCell}, kBodyDepth + 1);
  Node* glow = scene.CreateNode("Glow", body);
  auto* glowSprite =
      AddSprite(glow, flash, {kFieldCell + 2 * kGlowMargin, kFieldCell + 2 * kGlowMargin}, kBodyDepth + 2);
  // The glow is invisible at rest. Playing the tween jumps it to full alpha and fades it out in
  // 0.15 seconds; since it ends at 0, nothing has to hide it afterwards.
  glowSprite->alpha = 0;
  auto* hit = glow->AddComponent<engine::TweenAlpha>();
  hit->from = 1;
  hit->to = 0;
  hit->duration = 0.15f;
  hit->SetEnabled(false);
  brick->tweenA[s] = hit;
  // The collider sits on the body, one level below the Brick, so a hit needs this pointer to reach
  // the brick it belongs to.
  body->AddComponent<BrickCollider>()->brick_ = brick;
  // Just the square starts active. The bodies overlap in the same cell, so two active ones would
  // give the brick two pictures and two colliders.
  body->SetActive(s == 0);
  return body;
}

// Makes the brick of one slot, with all its shapes, and leaves it inactive. A board therefore
// starts with empty cells, and filling a row means setting up bricks that already exist. `x` is
// local to the row.
Brick* BrickTemplate(engine::Scene& scene, Node* row, BrickCount* count, int slot, float x) {
  Node* n = scene.CreateNode("Brick" + std::to_string(slot), row);
  n->SetLocalPosition({x, 0});
  auto* brick = n->AddComponent<Brick>();
  brick->idx_ = slot;
  brick->brickCount_ = count;
  brick->normalAnchor = static_cast<int>(kGlowMargin);
  // The two lists are paired by index: a turn and the label's shift towards the triangle's right
  // angle. Unturned, that corner is at the lower left, hence (-12, -12); a quarter turn
  // counterclockwise takes it to the lower right, hence (12, -12), and so on. Changing the order
  // of one list without the other would put the number over the empty half.
  brick->triPos = {0, 90, 180, 270};
  brick->labelPos = {Vec2{-12, -12}, Vec2{12, -12}, Vec2{12, 12}, Vec2{-12, 12}};
  brick->brickCollider = Body(scene, n, brick, 0, "Square", "Sprite_Brick_Bg", "Sprite_Brick_Line", "Sprite_Brickbg")
                             ->AddComponent<engine::BoxCollider2D>(Vec2{kFieldCell, kFieldCell});
  // The triangle's right angle is at the lower left before the orientation turns it.
  Body(scene, n, brick, 1, "Triangle", "Sprite_Tri_Bg", "Sprite_Tri_Line", "Sprite_Tri_Flash")
      ->AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{-28, 19.5f}, {-28, -28}, {19.5f, -28}});
  // The farthest corner of this triangle is about 27.6 units from the centre, less than the half
  // cell of 37, so at any angle the collider stays within its own cell.
  Body(scene, n, brick, 2, "Spin", "Sprite_Spin_Bg", "Sprite_Spin_Line", "Sprite_Spin_Flash")
      ->AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{0, 23}, {22.5f, -16}, {-22.5f, -16}});
  // The overlay and the label hang from the brick itself and not from a body, so they stay in
  // place whichever of the three bodies is active.
  Node* overlay = scene.CreateNode("Overlay", n);
  brick->speaker_Sprite = AddSprite(overlay, "", {66, 66}, kBodyDepth + 3);
  brick->speaker_Sprite->SetEnabled(false);
  brick->speaker_Scale = overlay->AddComponent<engine::TweenScale>();
  brick->speaker_Scale->from = {1.2f, 1.2f};
  brick->speaker_Scale->to = {1, 1};
  brick->speaker_Scale->duration = 0.2f;
  brick->speaker_Scale->SetEnabled(false);
  auto* label = scene.CreateNode("Label", n)->AddComponent<engine::Label>();
  label->fontSize = 30;
  label->bold = true;
  label->outlineWidth = 2.5f;
  label->outlineColor = engine::Color::FromHex(0x1b1440, 0.85f);
  // The number gets 74 - 8 = 66 units, which keeps 4 units clear of the cell's edge on both sides.
  label->maxWidth = kFieldCell - 8;
  label->SetSize({kFieldCell - 8, 40});
  label->depth = kBodyDepth + 4;
  brick->label_ = label;
  n->SetActive(false);
  return brick;
}

// Makes the item that shares a slot with a brick. It needs `count` with its brick_idx_ already
// set, because the row index is copied here and a later change of the row's index would not reach
// the item.
Items* ItemTemplate(engine::Scene& scene, Node* row, BrickCount* count, int slot, float x) {
  Node* n = scene.CreateNode("Item" + std::to_string(slot), row);
  n->tag = "Item";
  n->SetLocalPosition({x, 0});
  auto* item = n->AddComponent<Items>();
  item->idx_ = slot;
  // An item never leaves its row: the row index is fixed with the board, like the slot, so a laser
  // of a restored game fires on its own row before the row has been refilled.
  item->b_CntIDX = count->brick_idx_;
  item->counts_ = count;
  item->sprite_ = AddSprite(n, "Sprite_Ball+1", {kFieldCell, kFieldCell}, kItemDepth);
  // The zone is 54 units wide in a cell of 74, so a ball must come 10 units into the cell before
  // it touches the item. As a trigger it does not stop the ball.
  n->AddComponent<engine::BoxCollider2D>(Vec2{kFieldCell - 20, kFieldCell - 20})->SetTrigger(true);
  n->SetActive(false);
  return item;
}

// The row-clear banner: "2x" over two widening strips, a pop and a burst of stars.
void ComboBanner(engine::Scene& scene, Node* row, BrickCount* count) {
  // Nothing of the banner shows at first: the strips have zero width, the text has alpha 0 and the
  // stars wait for a burst. The tweens are handed to the row, which has to start them.
  Node* banner = scene.CreateNode("Combo", row);
  for (size_t i = 0; i < count->comboTW.size(); ++i) {
    Node* strip = scene.CreateNode("Strip" + std::to_string(i), banner);
    strip->SetLocalPosition({0, i == 0 ? 22.0f : -22.0f});
    AddSprite(strip, "Sprite_LaserBeam", {0, 12}, 12);
    auto* widen = strip->AddComponent<engine::TweenWidth>();
    widen->from = 0;
    // The full width is in the board's own units: 9 slots give 666, and 21 slots give 1554, which
    // that board's scale of 9/21 brings back to 666, the width of the field.
    widen->to = kFieldCell * static_cast<float>(count->Slots());
    widen->duration = 0.3f;
    widen->curve = engine::Tweener::Curve::EaseOut;
    widen->SetEnabled(false);
    count->comboTW[i] = widen;
  }
  count->comboText = banner->AddComponent<engine::Label>();
  count->comboText->fontSize = 56;
  count->comboText->bold = true;
  count->comboText->outlineWidth = 3;
  count->comboText->outlineColor = engine::Color::FromHex(0x5a2d00);
  count->comboText->color = engine::Color::FromHex(0xffe066);
  count->comboText->depth = 13;
  count->comboTA = banner->AddComponent<engine::TweenAlpha>();
  count->comboTA->from = 1;
  count->comboTA->to = 0;
  count->comboTA->duration = 0.8f;
  count->comboTA->curve = engine::Tweener::Curve::EaseIn;
  count->comboTA->SetEnabled(false);
  count->comboTS = banner->AddComponent<engine::TweenScale>();
  count->comboTS->from = {0.5f, 0.5f};
  count->comboTS->to = {1, 1};
  count->comboTS->duration = 0.25f;
  count->comboTS->curve = engine::Tweener::Curve::BackOut;
  count->comboTS->SetEnabled(false);
  // The fade starts from 1 when it is played, so this zero matters just for the time before the
  // first combo.
  count->comboText->alpha = 0;
  auto* stars = scene.CreateNode("Stars", banner)->AddComponent<engine::ParticleEmitter>();
  stars->spriteName = "Sprite_StarParticle";
  stars->playOnStart = false;
  stars->burstCount = 14;
  stars->SetSize({kFieldCell * static_cast<float>(count->Slots()), 20});
  stars->depth = 12;
  count->comboPs = stars;
}

// One break burst per ball skin: shards of the skin's colours flying off the brick.
void BreakBursts(engine::Scene& scene, Node* row, BrickCount* count) {
  // The emitter's place in ps_ is the skin number, the same number that names its particle, so a
  // break can pick its burst directly by the ball's skin.
  for (int skin = 0; skin < BrickCount::kBallSkins; ++skin) {
    auto* burst = scene.CreateNode("Break" + std::to_string(skin), row)->AddComponent<engine::ParticleEmitter>();
    burst->spriteName = FieldArt::BreakParticleName(skin);
    burst->playOnStart = false;
    burst->burstCount = 10;
    burst->lifetimeMin = 0.35f;
    burst->lifetimeMax = 0.6f;
    burst->speedMin = 150;
    burst->speedMax = 380;
    burst->gravity = {0, -900};
    burst->startSize = 18;
    burst->endSize = 4;
    burst->spinMin = -360;
    burst->spinMax = 360;
    burst->depth = 14;
    count->ps_[static_cast<size_t>(skin)] = burst;
  }
}

// Makes one row, parked at the entry height with its move tween off. The index is set before the
// slots are filled because ItemTemplate reads it.
BrickCount* RowTemplate(engine::Scene& scene, Node* board, int index, int slots) {
  Node* n = scene.CreateNode("Bundle" + std::to_string(index), board);
  n->SetLocalPosition({0, BrickManager::kEntryY});
  auto* row = n->AddComponent<BrickCount>();
  row->brick_idx_ = index;
  row->tPos = n->AddComponent<engine::TweenPosition>();
  row->tPos->duration = IngameField::kRowMoveSeconds;
  row->tPos->curve = engine::Tweener::Curve::EaseOut;
  row->tPos->SetEnabled(false);
  for (int s = 0; s < slots; ++s) {
    // Centres the slots on the row's middle. With 9 slots, slot 0 is at (0 - 4) * 74 = -296, slot
    // 4 at 0 and slot 8 at 296; adding half a cell gives the field's edges at -333 and 333.
    float x = (static_cast<float>(s) - static_cast<float>(slots - 1) / 2) * kFieldCell;
    // One item and one brick are added per slot in the same pass, so items_[s] and bricks_[s]
    // stand in the same cell.
    row->items_.push_back(ItemTemplate(scene, n, row, s, x));
    row->bricks_.push_back(BrickTemplate(scene, n, row, s, x));
  }
  ComboBanner(scene, n, row);
  BreakBursts(scene, n, row);
  return row;
}

// A row-clear animation: a flash sweeps the field; "Blend" picks one of two looks.
engine::Animator* LineAnimation(engine::Scene& scene, Node* field, int k) {
  Node* n = scene.CreateNode("LineAnim" + std::to_string(k), field);
  Node* sweep = scene.CreateNode("Sweep", n);
  AddSprite(sweep, "Sprite_Spin_Flash", {2 * IngameField::kHalfWidth, kFieldCell}, 15)->alpha = 0;
  auto* anim = n->AddComponent<engine::Animator>();
  anim->AddState("Idle", 1);
  // Animation 0 listens for "Combo_01" and animation 1 for "Combo_02".
  const std::string trigger = "Combo_0" + std::to_string(k + 1);
  for (int look = 0; look < 2; ++look) {
    std::string state = "Combo" + std::to_string(look);
    // Both looks fade out over half a second; look 0 sweeps from y -200 up to 200, look 1 the
    // other way. The last keys fall at the state's full length, so the flash has reached alpha 0
    // when the state returns to Idle, which has no track of its own to hide it.
    anim->AddState(state, 0.5f)
        .AddTrack(engine::Animator::Property::Alpha, "Sweep", {{0, Vec2{0.9f, 0}}, {0.5f, Vec2{0, 0}}})
        .AddTrack(engine::Animator::Property::Position, "Sweep",
                  {{0, Vec2{0, look == 0 ? -200.0f : 200.0f}}, {0.5f, Vec2{0, look == 0 ? 200.0f : -200.0f}}});
    auto& in = anim->AddTransition("Idle", state).OnTrigger(trigger);
    if (look == 0) {
      in.WhenFloatBelow("Blend", 0.5f);
    } else {
      in.WhenFloatAbove("Blend", 0.5f);
    }
    anim->AddTransition(state, "Idle").AtExitTime(1);
  }
  return anim;
}

// The danger warning over the floor line.
Node* Warning(engine::Scene& scene, Node* field) {
  Node* n = scene.CreateNode("Warning", field);
  n->SetLocalPosition({0, IngameField::kFloorLineY + 40});
  auto* band = AddSprite(n, "Sprite_Warning", {2 * IngameField::kHalfWidth, 48}, 16);
  band->type = engine::Sprite::Type::Sliced;
  AddSprite(scene.CreateNode("Icon", n), "Sprite_Warning_Icon", {60, 54}, 17);
  // Unlike the other tweens here, this one stays enabled: the node itself is inactive, so showing
  // the warning is enough to make it blink.
  auto* blink = n->AddComponent<engine::TweenAlpha>();
  blink->from = 1;
  blink->to = 0.35f;
  blink->duration = 0.5f;
  blink->style = engine::Tweener::Style::PingPong;
  n->SetActive(false);
  return n;
}

// The field's floor picture, behind everything that moves: tiled cells and a soft light from the top.
void Backdrop(engine::Scene& scene, Node* field) {
  // The picture is 666 by 804 units, centred at (384 - 420) / 2 = -18, so it ends exactly at the
  // top wall and at the floor line's centre.
  constexpr Vec2 size{2 * IngameField::kHalfWidth, IngameField::kTopY - IngameField::kFloorLineY};
  Node* backdrop = scene.CreateNode("Backdrop", field);
  backdrop->SetLocalPosition({0, (IngameField::kTopY + IngameField::kFloorLineY) / 2});
  auto* cells = backdrop->AddComponent<engine::Sprite>();
  cells->spriteName = "ig_field_bg";
  cells->type = engine::Sprite::Type::Sliced;
  cells->SetSize(size);
  cells->depth = -20;
  auto* light = scene.CreateNode("Light", backdrop)->AddComponent<engine::Sprite>();
  light->spriteName = "ig_field_glow";
  light->SetSize(size);
  light->depth = -19;
}

// The catcher's zone hangs below its node so that moving the node moves the whole zone. Tagged
// "Bottom": the aim guide ends there.
BottomWall* Catcher(engine::Scene& scene, Node* field) {
  Node* catcher = scene.CreateNode("BottomWall", field);
  catcher->tag = "Bottom";
  catcher->layer = IngameField::kWallLayer;
  catcher->SetLocalPosition({0, IngameField::kCatcherY});
  auto* zone =
      catcher->AddComponent<engine::BoxCollider2D>(Vec2{2 * IngameField::kHalfWidth, IngameField::kCatcherDepth});
  // A box is centred on its offset, so the offset is the gap plus half the depth: -30 - 150 =
  // -180. From the node at -440 the zone then covers -770 to -470, as kCatcherTop and
  // kCatcherBottom expect.
  zone->SetOffset({0, -IngameField::kCatcherGap - IngameField::kCatcherDepth / 2});
  zone->SetTrigger(true);
  return catcher->AddComponent<BottomWall>();
}

// The floor line rides on a dynamic body without gravity: Box2D pairs nothing with two bodies that are
// both static or kinematic, and the bricks and items are. The balls do not see it.
SideWall* FloorLine(engine::Scene& scene, Node* field) {
  Node* floor = scene.CreateNode("SideWall", field);
  floor->layer = IngameField::kFloorLayer;
  floor->SetLocalPosition({0, IngameField::kFloorLineY});
  auto* body = floor->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetFixedRotation(true);
  // It never moves, yet it must notice the rows that are moved onto it.
  body->SetSleepingAllowed(false);
  floor->AddComponent<engine::BoxCollider2D>(Vec2{2 * IngameField::kHalfWidth, 20})->SetTrigger(true);
  return floor->AddComponent<SideWall>();
}

// The three brick boards as templates, sharing the danger warning and the row-clear animations: the
// game builds the one it plays on, with its rows, and the others cost nothing.
// The continue's burst: a wide spray of stars rising from the three lowest rows of a board of `rows`.
engine::ParticleEmitter* ContinueBurst(engine::Scene& scene, Node* board, int rows) {
  Node* at = scene.CreateNode("ContinueFx", board);
  at->SetLocalPosition({0, BrickManager::kTopY - BrickManager::kRowHeight * static_cast<float>(rows - 2)});
  auto* burst = at->AddComponent<engine::ParticleEmitter>();
  burst->spriteName = "Sprite_StarParticle";
  burst->playOnStart = false;
  burst->ignoreTimeScale = true;  // real time: it plays out whatever the game's pace
  burst->burstCount = 60;
  // Matches burstCount; a smaller limit would cut the burst short.
  burst->maxParticles = 60;
  burst->lifetimeMin = 0.5f;
  burst->lifetimeMax = 0.9f;
  burst->speedMin = 250;
  burst->speedMax = 700;
  burst->directionDegrees = 90;
  burst->spreadDegrees = 150;
  burst->startSize = 30;
  burst->endSize = 4;
  burst->spinMin = -360;
  burst->spinMax = 360;
  burst->startColor = engine::Color::FromHex(0xfff3a0);
  burst->SetSize({40, 40});
  burst->depth = 30;
  return burst;
}

std::array<engine::Template, 3> Boards(engine::Scene& scene, Node* field, SideWall* floorLine) {
  Node* warning = Warning(scene, field);
  std::array<engine::Animator*, 2> lineAnims{LineAnimation(scene, field, 0), LineAnimation(scene, field, 1)};
  std::array<engine::Template, 3> boards;
  for (size_t i = 0; i < IngameField::kBoardSlots.size(); ++i) {
    // The function runs later, when a board is chosen, so it captures copies and takes the scene
    // and the parent as arguments. The warning, floor line and animators are captured as pointers
    // and must still exist then.
    boards[i] = [i, warning, floorLine, lineAnims](engine::Scene& s, Node* parent) {
      const int slots = IngameField::kBoardSlots[i];
      Node* board = s.CreateNode("BrickBoard" + std::to_string(slots), parent);
      // Every board spans the field: its rows are laid out in cells of 74 of its own units.
      float scale = static_cast<float>(IngameField::kBoardSlots[0]) / static_cast<float>(slots);
      board->SetLocalScale({scale, scale});
      board->AddComponent<engine::Panel>();  // the board's drawing panel: the shooting mode clips it to its window
      auto* manager = board->AddComponent<BrickManager>();
      board->AddComponent<BoosterEffects>();
      manager->bIndex = static_cast<int>(i);
      manager->bCount = slots;
      manager->warningSprite = warning;
      manager->wallCheck = floorLine;
      manager->lineAnim_ = lineAnims;
      // Rows are added in index order, so a row's place in bundleList equals its brick_idx_.
      for (int r = 0; r < IngameField::kBoardRows[i]; ++r)
        manager->bundleList.push_back(RowTemplate(s, board, r, slots));
      manager->bossStage = BossFigure::Templates();
      manager->bossTrans = s.CreateNode("Bosses", board);
      FieldEffects::Build(s, board, scale);
      manager->continueFx = ContinueBurst(s, board, IngameField::kBoardRows[i]);
      return board;
    };
  }
  return boards;
}

// The aim slider under the touch area.
engine::Slider* AimSlider(engine::Scene& scene) {
  Node* sliderNode = scene.CreateNode("AimSlider");
  sliderNode->SetLocalPosition({0, kSliderY});
  sliderNode->AddComponent<TouchSlider>();  // ahead of the slider: it hears the press first
  auto* bar = sliderNode->AddComponent<engine::Sprite>();
  bar->spriteName = "slider_bar";
  bar->type = engine::Sprite::Type::Sliced;
  bar->SetSize({600, 20});
  bar->depth = 30;
  // The touch zone reaches 320 units to each side. The knob's centre travels 280 and its edge 304,
  // so the knob can be grabbed at both ends.
  sliderNode->AddComponent<engine::UICollider>()->size = {640, 90};
  auto* slider = sliderNode->AddComponent<engine::Slider>();
  slider->length = 560;
  Node* thumb = scene.CreateNode("Thumb", sliderNode);
  auto* knob = thumb->AddComponent<engine::Sprite>();
  knob->spriteName = "slider_thumb";
  knob->SetSize({48, 48});
  knob->depth = 31;
  slider->thumb = thumb;
  slider->SetValue(0.5f);
  return slider;
}

}  // namespace

// Makes one ball at rest: kinematic, with collider, picture and slide all off, so launching has to
// switch on what it needs. BallManager receives this function as its ballInstant.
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
  // This is the middle of the launch height, a starting value; no `from` is given here.
  slide->to = {0, kBallY};
  slide->SetEnabled(false);
  auto* ball = n->AddComponent<BallMove>();
  // The slide and the ball are components of the same node, so the captured pointer lives as long
  // as the callback's owner.
  slide->onFinished.push_back([ball] { ball->FalseSprite(); });
  return n;
}

IngameField::Nodes IngameField::Build(engine::Scene& scene) {
  engine::PhysicsWorld& physics = scene.GetSystem<engine::PhysicsWorld>();
  // Balls pass through each other, and the floor line ignores them: it is there to notice rows,
  // not balls.
  physics.SetLayerCollision(kBallLayer, kBallLayer, false);
  physics.SetLayerCollision(kBallLayer, kFloorLayer, false);

  Nodes out;
  scene.BeginBuild();
  Node* field = scene.CreateNode("Field");
  Backdrop(scene, field);
  const float t = kWallThickness;
  // The side walls run from the catcher's bottom to the top wall's outer face: 584 + 770 = 1354
  // units high, centred at -93. The top wall is widened by the thickness on both sides, which
  // closes the upper corners.
  const float sideHeight = kTopY + t - kCatcherBottom;
  const float sideCentre = (kTopY + t + kCatcherBottom) / 2;
  Wall(scene, field, "LeftWall", true, {-kHalfWidth - t / 2, sideCentre}, {t, sideHeight});
  Wall(scene, field, "RightWall", true, {kHalfWidth + t / 2, sideCentre}, {t, sideHeight});
  Wall(scene, field, "TopWall", false, {0, kTopY + t / 2}, {2 * (kHalfWidth + t), t});
  // The shooting mode's rows come in above its window: there the top is the window's upper edge.
  Wall(scene, field, "ShootingTopWall", false, {0, kShootingTopY + t / 2}, {2 * (kHalfWidth + t), t})->SetActive(false);
  out.catcher = Catcher(scene, field);
  out.floorLine = FloorLine(scene, field);
  out.field = field;
  // The floor line must be built first, as each board's manager is given it.
  out.boards = Boards(scene, field, out.floorLine);
  out.launchPoint = scene.CreateNode("LaunchPoint", field);
  out.launchPoint->SetLocalPosition({0, kBallY});

  Node* volley = scene.CreateNode("BallManager");
  out.touchArea = volley->AddComponent<engine::UICollider>();
  // The area spans from -470 to 640, the screen's top: 1110 units high, centred at 85.
  out.touchArea->size = {720, 640 - kTouchBottom};
  out.touchArea->offset = {0, (640 + kTouchBottom) / 2};
  out.ballManager = volley->AddComponent<BallManager>();
  out.ballManager->ballInstant = &IngameField::Ball;
  // The cast loses nothing while kBallY is whole; a fraction would be cut off and balls would rest
  // off the launch point's height.
  out.ballManager->ballY = static_cast<int>(kBallY);
  out.slider = AimSlider(scene);
  out.ballManager->sd = out.slider;
  scene.EndBuild();
  return out;
}

// The limits count as inside: x from -533 to 533, y from -770 to 584. A ball centre at (0, 500) is
// deep in the top wall yet still in the field, while (540, 0) is out. The ball's radius is not
// considered.
bool IngameField::Contains(Vec2 p) {
  const float t = kWallThickness;
  return p.x >= -kHalfWidth - t && p.x <= kHalfWidth + t && p.y >= kCatcherBottom && p.y <= kTopY + t;
}
