/*
 * Builds the upgrade popup from a small table, one row per upgrade, and connects each row to the
 * GroupContents component that owns the levels and prices. The labels are handed over by row
 * index, and each buy button calls that row's member function on the panel.
 */
#include "scenes/GroupContentsPopup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/GroupContents.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"

using namespace engine;

namespace {

using K = HudKit;

// What differs between rows; title and detail are localization terms, y is the row's centre on the
// card, and step is the member function its button calls. Rows are 200 tall, so centres at 150 and
// -90 leave 40 units between them.
struct Row {
  const char* name;
  const char* icon;
  const char* title;
  const char* detail;
  float y;
  void (GroupContents::*step)();
};

}  // namespace

GroupContents* GroupContentsPopup::Build(Scene& scene, Node* layer) {
  Node* card = nullptr;
  auto* panel = PopupKit::Popup<GroupContents>(scene, layer, "Upgrades", {600, 720}, "ig_ribbon_blue", "Lobby_Upgrades",
                                               true, card);
  const Row rows[] = {
      {"StartBalls", "ig_icon_double", "Upgrade_StartBalls", "Upgrade_StartBalls_Detail", 150,
       &GroupContents::UpStartBall},
      {"FirePower", "ig_icon_bomb", "Upgrade_FirePower", "Upgrade_FirePower_Detail", -90, &GroupContents::UpFirePower}};
  // The index is also the slot in showUpgradeLabels and upgradeCostLabels, so reordering the rows
  // changes which upgrade each label shows.
  for (size_t i = 0; i < 2; ++i) {
    const Row& r = rows[i];
    Node* row = K::Child(scene, r.name, card, {0, r.y});
    K::AddSprite(row, "ig_bar_bg", {520, 200}, 2, true)->alpha = 0.9f;
    K::AddSprite(K::Child(scene, "Slot", row, {-190, 20}), "ig_slot", {110, 110}, 3);
    K::AddSprite(K::Child(scene, "Icon", row, {-190, 20}), r.icon, {70, 70}, 4);
    K::TextNode(scene, "Title", row, {30, 76}, r.title, 34, Color::White(), 3, 300);
    // Two lines at most, under the title.
    Label* detail =
        K::TextNode(scene, "Detail", row, {30, 30}, r.detail, K::kSmallestText, Color::FromHex(0x9fb4ff), 3, 300);
    detail->outlineWidth = 0;
    detail->overflow = Label::Overflow::Wrap;
    detail->SetSize({300, 76});
    K::TextNode(scene, "LvCaption", row, {-215, -58}, "Upgrade_Lv", K::kSmallestText, Color::FromHex(0x9fb4ff), 3, 60);
    panel->showUpgradeLabels[i] = K::TextNode(scene, "Level", row, {-160, -58}, "1", 28, Color::White(), 3, 80);
    // Laid out for the widest price; the panel writes the price itself.
    Node* buy = K::GlossyButton(scene, "Buy", row, {80, -50}, "ig_btn_green", {250, 84}, "ig_coin", "00,000");
    // The price label is the child that GlossyButton names "Text".
    panel->upgradeCostLabels[i] = buy->Find("Text")->GetComponent<Label>();
    // The step is copied into the action because rows is a local array, gone once Build returns.
    buy->GetComponent<Button>()->onClick.push_back([panel, step = r.step] { (panel->*step)(); });
  }
  PopupKit::Answer(scene, card, "Close", {0, -290}, "ig_btn_orange", {260, 90}, "Common_Close",
                   [panel] { panel->ClosePupTPTS(); });
  return panel;
}
