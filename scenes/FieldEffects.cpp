#include "scenes/FieldEffects.h"

#include <cmath>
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
constexpr float kEffectCell = IngameField::kCell;
constexpr float kBeamPiece = 2 * kEffectCell;
constexpr float kBeamWidth = 46;
constexpr float kBeamOverlap = 6;
const Color kBombTint = Color::FromHex(0xffa040);

// A laser line through the effect's centre at `degrees`, reaching `reach` either way, laid in short
// pieces: one long thin quad turned off the axes is drawn with its texture smeared.
void Beam(engine::Scene& scene, Node* effect, float degrees, float reach, const Color& tint) {
  Node* line = scene.CreateNode("Beam", effect);
  // Upright lines take the upright picture; the others turn the lying one.
  const bool upright = degrees == 90;
  if (!upright) line->SetLocalRotation(degrees);
  const int pieces = static_cast<int>(std::ceil(reach / kBeamPiece));
  for (int i = -pieces; i < pieces; ++i) {
    Node* n = scene.CreateNode("Piece", line);
    const float along = (static_cast<float>(i) + 0.5f) * kBeamPiece;
    n->SetLocalPosition(upright ? Vec2{0, along} : Vec2{along, 0});
    auto* beam = n->AddComponent<engine::Sprite>();
    beam->spriteName = upright ? "Sprite_LaserCoreVer" : "Sprite_LaserCore";
    // A little longer than the step: the pieces' filtered ends overlap, so no seam shows.
    beam->SetSize(upright ? Vec2{kBeamWidth, kBeamPiece + kBeamOverlap} : Vec2{kBeamPiece + kBeamOverlap, kBeamWidth});
    beam->color = tint;
    beam->depth = kEffectDepth;
  }
}

void EffectPicture(Node* effect, const char* name, float size) {
  auto* sprite = effect->AddComponent<engine::Sprite>();
  sprite->spriteName = name;
  sprite->SetSize({size, size});
  sprite->depth = kEffectDepth + 1;
}

// A burst beside the effects: it rings on after its effect has been put away.
engine::ParticleEmitter* Sparks(engine::Scene& scene, Node* pool, int count, float speed) {
  auto* ps = scene.CreateNode("Sparks", pool)->AddComponent<engine::ParticleEmitter>();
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
void Dress(engine::Scene& scene, Node* effect, int k, float reach) {
  const Color white = Color::White();
  switch (k) {
    case GameContents::kLaserHor:
      Beam(scene, effect, 0, reach, white);
      break;
    case GameContents::kLaserVer:
      Beam(scene, effect, 90, reach, white);
      break;
    case GameContents::kLaserCross:
      Beam(scene, effect, 0, reach, white);
      Beam(scene, effect, 90, reach, white);
      break;
    case GameContents::kLaserXCross:
      Beam(scene, effect, 45, reach, white);
      Beam(scene, effect, -45, reach, white);
      break;
    case GameContents::kSpeaker:
      EffectPicture(effect, "Sprite_SpeakerWave", 3 * kEffectCell);
      break;
    case GameContents::kBombHor:
      Beam(scene, effect, 0, reach, kBombTint);
      EffectPicture(effect, "Sprite_BombBlast", 2 * kEffectCell);
      break;
    case GameContents::kBombVer:
      Beam(scene, effect, 90, reach, kBombTint);
      EffectPicture(effect, "Sprite_BombBlast", 2 * kEffectCell);
      break;
    case GameContents::kBombCross:
      Beam(scene, effect, 0, reach, kBombTint);
      Beam(scene, effect, 90, reach, kBombTint);
      EffectPicture(effect, "Sprite_BombBlast", 2 * kEffectCell);
      break;
    case GameContents::kBombXCross:
      Beam(scene, effect, 45, reach, kBombTint);
      Beam(scene, effect, -45, reach, kBombTint);
      EffectPicture(effect, "Sprite_BombBlast", 2 * kEffectCell);
      break;
    case GameContents::kBombBox:
      EffectPicture(effect, "Sprite_BombBlast", 3.5f * kEffectCell);
      break;
    default:  // the bomb booster
      EffectPicture(effect, "Sprite_BombBlast", 7 * kEffectCell);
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
  // From any cell a line reaches past the walls: the field's diagonal, in the board's units.
  const float reach = std::hypot(2 * half, top - bottom) / scale;
  auto away = [&](const std::string& name) {
    Node* n = scene.CreateNode(name, pool);
    n->SetLocalPosition(GameContents::kAway);
    n->SetActive(false);
    contents->item.push_back(n);
    return n;
  };
  for (int k = 0; k < GameContents::kKinds; ++k) {
    for (int copy = 0; copy < 3; ++copy) {
      Node* effect = away("Effect" + std::to_string(k) + "_" + std::to_string(copy));
      Dress(scene, effect, k, reach);
      if (k == GameContents::kBombBox || k == GameContents::kBombBooster) {
        // Object o plays burst (o + 3) mod 6: the 3x3 bomb's three and the booster's three.
        const int o = 3 * k + copy;
        contents->boxBombPs[static_cast<size_t>((o + 3) % 6)] =
            Sparks(scene, pool, k == GameContents::kBombBox ? 24 : 60, k == GameContents::kBombBox ? 420 : 800);
      }
    }
  }
  Node* dynamite = away("AllBomb");
  EffectPicture(dynamite, "Sprite_BombBlast", 14 * kEffectCell);
  contents->allBombPs = Sparks(scene, pool, 90, 1200);
  return contents;
}
