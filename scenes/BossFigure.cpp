/*
 * Turns a monster number into a complete boss: a root carrying the control, the round collider and
 * the row tween, with pictures, extra colliders, label and hit bursts below it. Templates wraps
 * Build once per number, so no node exists until a template is run. Build stores the parts in
 * BossControl's fields, which is how the control reaches them later. The explosion is a separate
 * tree that Boom makes, passed to the control as a function.
 */
#include "scenes/BossFigure.h"

#include <string>
#include <tuple>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "play/field/BossAcce.h"
#include "play/field/BossControl.h"
#include "play/field/HitBossAcc.h"
#include "play/hud/EffectDestroy.h"
#include "scenes/IngameField.h"
#include "scenes/art/BossArt.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kFigureCell = IngameField::kCell;
constexpr float kFigureSize = BossArt::kSize;
// From the figure's own cell to its centre.
constexpr Vec2 kCentre{kFigureCell * (BossArt::kCells - 1) / 2.0f, -kFigureCell*(BossArt::kCells - 1) / 2.0f};
// Under the bricks, which pass over it on their way down; its label over everything on the field.
constexpr int kEdgeDepth = 1;
constexpr int kFigureBodyDepth = 2;
constexpr int kFaceDepth = 3;
constexpr int kLabelDepth = 10;
// Used by the particles, not by the figure's own pictures: bursts draw over the label at 10.
constexpr int kFigureDepth = 14;
// The body the balls meet, and the band over it where ears and horns stand.
constexpr float kBodyRadius = 0.45f * kFigureSize;
// Centred 0.36 of the size above the middle and 0.18 high, the band spans 0.27 to 0.45, so its top
// is level with the top of the body circle while its corners stick out past the curve.
constexpr Vec2 kCrownSize{0.62f * kFigureSize, 0.18f * kFigureSize};
constexpr float kCrownY = 0.36f * kFigureSize;
constexpr float kClipSize = 46;
constexpr Vec2 kClipAt{0.3f * kFigureSize, 0.3f * kFigureSize};

engine::Sprite* FigurePicture(Node* n, const std::string& art, int depth) {
  auto* sprite = n->AddComponent<engine::Sprite>();
  sprite->spriteName = art;
  sprite->SetSize({kFigureSize, kFigureSize});
  sprite->depth = depth;
  return sprite;
}

// Makes an emitter that stays silent until played; the pointer is returned so that callers can
// store it or override the defaults, as Boom does. Speeds start at 40 percent of the maximum: 420
// gives 168 to 420.
engine::ParticleEmitter* Burst(engine::Scene& scene, Node* parent, const char* name, const char* art, int count,
                               float speed) {
  auto* ps = scene.CreateNode(name, parent)->AddComponent<engine::ParticleEmitter>();
  ps->spriteName = art;
  ps->playOnStart = false;
  ps->burstCount = count;
  ps->lifetimeMin = 0.35f;
  ps->lifetimeMax = 0.7f;
  ps->speedMin = speed * 0.4f;
  ps->speedMax = speed;
  ps->startSize = 26;
  ps->endSize = 4;
  ps->spinMin = -360;
  ps->spinMax = 360;
  ps->depth = kFigureDepth;
  return ps;
}

// Breathing while it waits, a squash when it is hit.
void Sway(engine::Animator& anim) {
  anim.AddState("Idle", 1.6f, true)
      .AddTrack(engine::Animator::Property::Scale, "Figure",
                {{0, Vec2{1, 1}}, {0.8f, Vec2{1.03f, 0.97f}}, {1.6f, Vec2{1, 1}}});
  // Begins already squashed, so the hit shows at once, and ends at the scale Idle starts from, so
  // returning to it makes no jump.
  anim.AddState("Flinch", 0.18f)
      .AddTrack(engine::Animator::Property::Scale, "Figure",
                {{0, Vec2{1.08f, 0.9f}}, {0.09f, Vec2{0.95f, 1.05f}}, {0.18f, Vec2{1, 1}}});
  anim.AddTransition("Idle", "Flinch").OnTrigger("Hit");
  // A hit during a flinch starts the squash again, so quick successive hits each show.
  anim.AddTransition("Flinch", "Flinch").OnTrigger("Hit");
  anim.AddTransition("Flinch", "Idle").AtExitTime(1);
}

}  // namespace

std::vector<engine::Template> BossFigure::Templates() {
  std::vector<engine::Template> figures;
  for (int i = 0; i < BossArt::kBosses; ++i) {
    // The number is captured by value: each template keeps its own after the loop variable is
    // gone.
    figures.emplace_back([i](engine::Scene& scene, Node* parent) { return Build(scene, parent, i); });
  }
  return figures;
}

// Expects an index of 0 to 11, used for the node name and the three pictures. The root stays on
// the figure's own cell and the visible parts are shifted by kCentre, so moving the root moves the
// whole boss.
Node* BossFigure::Build(engine::Scene& scene, Node* parent, int index) {
  Node* root = scene.CreateNode("Boss" + std::to_string(index), parent);
  root->tag = "Brick";
  root->layer = IngameField::kBrickLayer;
  auto* boss = root->AddComponent<BossControl>();
  boss->mHeight = BossArt::kCells;
  boss->mWidth = BossArt::kCells;
  boss->boomEffect = &BossFigure::Boom;
  auto* body = root->AddComponent<engine::CircleCollider2D>(kBodyRadius);
  body->SetOffset(kCentre);
  boss->b_Pos = root->AddComponent<engine::TweenPosition>();
  boss->b_Pos->duration = IngameField::kRowMoveSeconds;
  boss->b_Pos->curve = engine::Tweener::Curve::EaseOut;
  // Left off so that the new figure stays where it is put until a row move turns the tween on.
  boss->b_Pos->SetEnabled(false);

  // The pictures share this pivot at the middle, so the sway squashes around the centre. The
  // colliders hang from the root instead and keep their shape. Sway's tracks look the node up by
  // the name "Figure".
  Node* figure = scene.CreateNode("Figure", root);
  figure->SetLocalPosition(kCentre);
  boss->edgeSprite = FigurePicture(scene.CreateNode("Edge", figure), BossArt::EdgeName(index), kEdgeDepth);
  Node* bodyNode = scene.CreateNode("Body", figure);
  boss->bossSprite = FigurePicture(bodyNode, BossArt::BodyName(index), kFigureBodyDepth);
  // Sits on the body alone, so a hit's flash from 0.35 back to full leaves outline and face solid.
  boss->hitAlpha = bodyNode->AddComponent<engine::TweenAlpha>();
  boss->hitAlpha->from = 0.35f;
  boss->hitAlpha->to = 1;
  boss->hitAlpha->duration = 0.2f;
  boss->hitAlpha->SetEnabled(false);
  boss->bossFace = FigurePicture(scene.CreateNode("Face", figure), BossArt::FaceName(index, false), kFaceDepth);

  // Ears, horns and hats stand over the round body: they take the balls' hits for it.
  Node* crown = scene.CreateNode("Crown", root);
  crown->tag = "Brick";
  crown->layer = IngameField::kBrickLayer;
  crown->SetLocalPosition(kCentre + Vec2{0, kCrownY});
  crown->AddComponent<engine::BoxCollider2D>(kCrownSize);
  // The crown has a collider of its own, so it needs this link to pass hits on to the boss.
  crown->AddComponent<HitBossAcc>()->bossControl = boss;

  // A star clip over its right ear, for the first ball to knock off.
  Node* clip = scene.CreateNode("StarClip", root);
  clip->tag = "Brick";
  clip->layer = IngameField::kBrickLayer;
  clip->SetLocalPosition(kCentre + kClipAt);
  clip->SetLocalRotation(-15);
  auto* star = clip->AddComponent<engine::Sprite>();
  star->spriteName = "Sprite_StarParticle";
  star->SetSize({kClipSize, kClipSize});
  star->depth = kFaceDepth;
  clip->AddComponent<engine::CircleCollider2D>(kClipSize * 0.4f);
  clip->AddComponent<BossAcce>();

  auto* label = scene.CreateNode("HP", root)->AddComponent<engine::Label>();
  label->node()->SetLocalPosition(kCentre + Vec2{0, -0.3f * kFigureSize});
  label->fontSize = 40;
  label->bold = true;
  label->outlineWidth = 3.5f;
  label->outlineColor = engine::Color::FromHex(0x1b1440, 0.9f);
  label->SetSize({kFigureSize, 50});
  label->depth = kLabelDepth;
  boss->bossLabel = label;

  boss->ps_ = {Burst(scene, root, "HitStars", "Sprite_StarParticle", 12, 420),
               Burst(scene, root, "HitSparks", "Sprite_Spark", 18, 520)};
  Sway(*root->AddComponent<engine::Animator>());
  return root;
}

Node* BossFigure::Boom(engine::Scene& scene, Node* parent) {
  Node* boom = scene.CreateNode("BossBoom", parent);
  for (auto [art, count, speed] :
       {std::tuple{"Sprite_StarParticle", 30, 760.0f}, std::tuple{"Sprite_Spark", 40, 900.0f}}) {
    // Burst's defaults are overridden below. Nobody triggers these emitters, so they must play on
    // start, and EffectDestroy then removes the node they hang from.
    engine::ParticleEmitter* ps = Burst(scene, boom, "Burst", art, count, speed);
    ps->startSize = 40;
    ps->lifetimeMax = 0.9f;
    ps->gravity = {0, -700};
    ps->playOnStart = true;
  }
  boom->AddComponent<EffectDestroy>();
  return boom;
}
