#include "scenes/IngameGuide.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "play/balls/DotSetting.h"
#include "play/balls/DottedLineNgui.h"
#include "play/balls/_2D_Reflection.h"
#include "scenes/IngameField.h"

using engine::Node;

namespace {

// Over the bricks (5..9 on the boards) and under the balls (20).
constexpr int kDotDepth = 19;

constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

}  // namespace

IngameGuide::Parts IngameGuide::Build(engine::Scene& scene, Node* field, Node* arrow) {
  Parts parts;
  scene.BeginBuild();
  Node* guide = scene.CreateNode("AimGuide", field);

  // The ray source's right axis points up the arrow.
  Node* source = scene.CreateNode("RaySource", arrow);
  source->SetLocalRotation(90);
  parts.caster = guide->AddComponent<_2D_Reflection>();
  parts.caster->ray_source = source;
  parts.caster->rad = IngameField::kBallRadius;
  // Walls and the catcher (tagged "Bottom", where the guide ends); the long guide adds the bricks.
  // The items and the floor line are passed, as the balls pass them.
  parts.caster->reflection_layers = LayerBit(IngameField::kWallLayer);
  parts.caster->sweetAim_layers = LayerBit(IngameField::kBrickLayer);

  // The template comes first: it takes the ball's look on the first frame before the pool copies it.
  Node* dotTemplate = scene.CreateNode("DotTemplate", guide);
  auto* look = dotTemplate->AddComponent<engine::Sprite>();
  look->SetSize({kDotSize, kDotSize});
  look->depth = kDotDepth;
  dotTemplate->AddComponent<DotSetting>()->sprite_ = look;

  Node* line = scene.CreateNode("DottedLine", guide);
  Node* idle = scene.CreateNode("IdleDots", guide);
  idle->SetActive(false);
  parts.dots = line->AddComponent<DottedLineNgui>();
  parts.dots->forParents = idle;
  parts.dots->dotRealObj = [look](engine::Scene& s, Node* parent) {
    Node* dot = s.CreateNode("Dot", parent);
    auto* sprite = dot->AddComponent<engine::Sprite>();
    sprite->spriteName = look->spriteName;
    sprite->SetSize(look->Size());
    sprite->depth = look->depth;
    return dot;
  };
  scene.EndBuild();
  return parts;
}
