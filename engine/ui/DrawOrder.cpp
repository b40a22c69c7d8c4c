#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"

namespace engine {

DrawOrder DrawOrder::Of(const Node& node, int depth) {
  DrawOrder order;
  order.depth = depth;
  if (const Panel* panel = node.GetComponentInParent<Panel>()) order.panelDepth = panel->depth;
  for (const Node* n = &node; n->parent(); n = n->parent()) order.treePath.push_back(n->SiblingIndex());
  // The lasting scene holds overlays (fades, toasts), so it goes over the active scene.
  order.treePath.push_back(&node.scene() == &node.scene().world().LastingScene() ? 1 : 0);
  std::reverse(order.treePath.begin(), order.treePath.end());
  return order;
}

}  // namespace engine
