#pragma once
#include <compare>
#include <vector>

namespace engine {

class Node;

// The one ordering rule shared by the UI drawer and by pointer hit testing: first the depth of the
// nearest Panel ancestor, then the widget's own depth, then the position in the tree (pre-order, the
// active scene before the lasting scene). Greater is drawn later, so it is on top.
struct DrawOrder {
  int panelDepth = 0;
  int depth = 0;
  std::vector<int> treePath;  // scene rank, then sibling indices from the root down

  auto operator<=>(const DrawOrder&) const = default;
  bool operator==(const DrawOrder&) const = default;

  // The order of something drawn at `depth` on `node`.
  static DrawOrder Of(const Node& node, int depth);
  // The same into `into`, whose path keeps its room (the hit test asks this for every hit, per move).
  static void Of(const Node& node, int depth, DrawOrder& into);
};

}  // namespace engine
