#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"

namespace engine {

DrawOrder DrawOrder::Of(const Node& node, int depth) {
  DrawOrder order;
  Of(node, depth, order);
  return order;
}

void DrawOrder::Of(const Node& node, int depth, DrawOrder& into) {
  into.depth = depth;
  const Panel* panel = node.GetComponentInParent<Panel>();
  into.panelDepth = panel ? panel->depth : 0;
  into.treePath.clear();
  for (const Node* n = &node; n->parent(); n = n->parent()) into.treePath.push_back(n->SiblingIndex());
  // The lasting scene holds overlays (fades, toasts), so it goes over the active scene.
  into.treePath.push_back(&node.scene() == &node.scene().world().LastingScene() ? 1 : 0);
  std::reverse(into.treePath.begin(), into.treePath.end());
}

}  // namespace engine
