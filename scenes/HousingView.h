#pragma once

namespace engine {
class Node;
class Scene;
class ScrollView;
}  // namespace engine
class LobbyManager;
class PopupBGClick;

// The housing's scene content: the Housing view with a page per set (its picture assembled from the
// pieces earned, the count, the lock and the hint), the completion popup with its animation, the
// reward popup and the help popup.
class HousingView {
 public:
  // Fills `view` and puts the popups under `layer`; the view's buttons also drag the lobby's views.
  static void Build(engine::Scene& scene, engine::Node* view, engine::Node* layer, PopupBGClick* background,
                    engine::ScrollView* scroll, LobbyManager* manager);
};
