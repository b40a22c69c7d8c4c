#include "scenes/FieldEffects.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "play/field/GameContents.h"
#include "scenes/IngameField.h"

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// Over the bricks and their labels, under the HUD.
constexpr int kPanelDepth = 5;
constexpr int kEffectDepth = 18;
constexpr float kCell = IngameField::kCell;
// Long enough to cross the whole field from any cell, on the widest board.
constexpr float kBeamLength = 3600;
constexpr float kBeamWidth = 46;
const Color kBombTint = Color::FromHex(0xffa040);

void Beam(engine::Scene& scene, Node* effect, float degrees, const Color& tint) {
  Node* n = scene.CreateNode("Beam", effect);
  n->SetLocalRotation(degrees);
  auto* beam = n->AddComponent<engine::Sprite>();
  beam->spriteName = "Sprite_LaserBeam";
  beam->type = engine::Sprite::Type::Sliced;
  beam->SetSize({kBeamLength, kBeamWidth});
  beam->color = tint;
  beam->depth = kEffectDepth;
}

void Picture(Node* effect, const char* name, float size) {
  auto* sprite = effect->AddComponent<engine::Sprite>();
  sprite->spriteName = name;
  sprite->SetSize({size, size});
  sprite->depth = kEffectDepth + 1;
}

engine::ParticleEmitter* Sparks(engine::Scene& scene, Node* effect, int count, float speed) {
  auto* ps = scene.CreateNode("Sparks", effect)->AddComponent<engine::ParticleEmitter>();
  ps->spriteName = "Sprite_Spark";
  ps->playOnStart = false;
  ps->burstCount = count;
  ps->lifetimeMin = 0.3f;
  ps->lifetimeMax = 0.6f;
  ps->speedMin = speed * 0.4f;
  ps->speedMax = speed;
  ps->startSize = 22;
  ps->endSize = 4;
  ps->startColor = Color::FromHex(0xffe08a);
  ps->endColor = Color::FromHex(0xff7a1f, 0);
  ps->depth = kEffectDepth + 2;
  return ps;
}

// The look of effect kind k.
void Dress(engine::Scene& scene, Node* effect, int k) {
  const Color white = Color::White();
  switch (k) {
    case GameContents::kLaserHor:
      Beam(scene, effect, 0, white);
      break;
    case GameContents::kLaserVer:
      Beam(scene, effect, 90, white);
      break;
    case GameContents::kLaserCross:
      Beam(scene, effect, 0, white);
      Beam(scene, effect, 90, white);
      break;
    case GameContents::kLaserXCross:
      Beam(scene, effect, 45, white);
      Beam(scene, effect, -45, white);
      break;
    case GameContents::kSpeaker:
      Picture(effect, "Sprite_SpeakerWave", 3 * kCell);
      break;
    case GameContents::kBombHor:
      Beam(scene, effect, 0, kBombTint);
      Picture(effect, "Sprite_BombBlast", 2 * kCell);
      break;
    case GameContents::kBombVer:
      Beam(scene, effect, 90, kBombTint);
      Picture(effect, "Sprite_BombBlast", 2 * kCell);
      break;
    case GameContents::kBombCross:
      Beam(scene, effect, 0, kBombTint);
      Beam(scene, effect, 90, kBombTint);
      Picture(effect, "Sprite_BombBlast", 2 * kCell);
      break;
    case GameContents::kBombXCross:
      Beam(scene, effect, 45, kBombTint);
      Beam(scene, effect, -45, kBombTint);
      Picture(effect, "Sprite_BombBlast", 2 * kCell);
      break;
    case GameContents::kBombBox:
      Picture(effect, "Sprite_BombBlast", 3.5f * kCell);
      break;
    default:  // the bomb booster
      Picture(effect, "Sprite_BombBlast", 7 * kCell);
      break;
  }
}

}  // namespace

GameContents* FieldEffects::Build(engine::Scene& scene, Node* board, float scale) {
  Node* pool = scene.CreateNode("GameContents", board);
  auto* panel = pool->AddComponent<engine::Panel>();
  panel->depth = kPanelDepth;
  panel->clipping = true;
  const float top = IngameField::kTopY, bottom = IngameField::kFloorLineY, half = IngameField::kHalfWidth;
  panel->clipRect = {-half / scale, bottom / scale, 2 * half / scale, (top - bottom) / scale};
  auto* contents = pool->AddComponent<GameContents>();
  auto away = [&](const std::string& name) {
    Node* n = scene.CreateNode(name, pool);
    n->SetLocalPosition(GameContents::kAway);
    contents->item.push_back(n);
    return n;
  };
  for (int k = 0; k < GameContents::kKinds; ++k) {
    for (int copy = 0; copy < 3; ++copy) {
      Node* effect = away("Effect" + std::to_string(k) + "_" + std::to_string(copy));
      Dress(scene, effect, k);
      if (k == GameContents::kBombBox || k == GameContents::kBombBooster) {
        // Object o plays burst (o + 3) mod 6: the 3x3 bomb's three and the booster's three.
        const int o = 3 * k + copy;
        contents->boxBombPs[static_cast<size_t>((o + 3) % 6)] =
            Sparks(scene, effect, k == GameContents::kBombBox ? 24 : 60, k == GameContents::kBombBox ? 420 : 800);
      }
    }
  }
  Node* dynamite = away("AllBomb");
  Picture(dynamite, "Sprite_BombBlast", 14 * kCell);
  contents->allBombPs = Sparks(scene, dynamite, 90, 1200);
  return contents;
}
