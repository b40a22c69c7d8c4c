/*
 * Assembles the gacha popup as a node tree and hands its parts to a GaChaManager, which runs the
 * game on them. Build makes the popup and its manager first, since the helpers store node and
 * label pointers in the manager's fields as they go. Machine adds the stand, globe, balls and
 * lever, Build itself the coin count and buttons, and Prize and Notice the popups that open on
 * top. Clicks come back as calls on the manager, so no game rule lives here.
 */
#include "scenes/GachaPanel.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "lobby/GaChaMachine.h"
#include "lobby/GaChaManager.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "scenes/art/BallArt.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

// The close button is placed from this size too: 40 units in from the top right corner, at {290,
// 500}.
constexpr Vec2 kPanelCard{660, 1080};
constexpr size_t kMostBalls = 9;

// A small popup over the panel with a text and its OK.
PopupBase* Notice(engine::Scene& scene, Node* layer, const char* name, const char* title, const char* text) {
  // Popup fills this in, and everything the popup shows is hung under it.
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<PopupBase>(scene, layer, name, {520, 420}, "ig_ribbon_blue", title, true, card);
  // The label starts as a one-line box, so both the wrap mode and the taller size are needed for a
  // text of several lines.
  engine::Label* content =
      K::TextNode(scene, "Content", card, {0, 40}, text, 32, Color::FromHex(K::kCardInk), 3, 440, false);
  content->overflow = engine::Label::Overflow::Wrap;
  content->SetSize({440, 150});
  PopupKit::Answer(scene, card, "OK", {0, -120}, "ig_btn_green", {260, 96}, "Common_OK",
                   [popup] { popup->ClosePupTPTS(); });
  return popup;
}

// One popup serves all the grades and balls: the parts that differ per prize are stored in the
// manager to be changed before showing.
void Prize(engine::Scene& scene, Node* layer, GaChaManager* gacha) {
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<PopupBase>(scene, layer, "Prize", {520, 620}, "ig_ribbon", "Gacha_Prize", true, card);
  for (size_t g = 0; g < GaChaManager::kGrades.size(); ++g) {
    // The term is built from the grade's sprite name, so a new grade needs a matching "Gacha_"
    // entry in the localization, or the raw key is displayed.
    const std::string term = std::string("Gacha_") + GaChaManager::kGrades[g].sprite;
    // The grade labels share one spot and are stored by grade index, in the order of kGrades; they
    // can be read only when one is active at a time.
    gacha->gradeLabels[g] = K::TextNode(scene, GaChaManager::kGrades[g].sprite, card, {0, 190}, term, 40,
                                        Color::FromHex(0xe0548a), 4, 400, false)
                                ->node();
  }
  K::AddSprite(K::Child(scene, "Rays", card, {0, 40}), "ig_rays", {320, 320}, 3)->color =
      Color::FromHex(K::kGold, 0.6f);
  // Ball 1 and the empty name below are just the starting contents.
  gacha->gachaBall_ =
      K::AddSprite(K::Child(scene, "Ball", card, {0, 40}), BallArt::GachaBallName(1).c_str(), {170, 170}, 4);
  gacha->ballName_ = K::TextNode(scene, "Name", card, {0, -110}, "", 44, Color::FromHex(K::kCardInk), 4, 440, false);
  // OK goes through the manager instead of closing the popup directly, unlike the OK of a Notice.
  PopupKit::Answer(scene, card, "OK", {0, -220}, "ig_btn_green", {260, 96}, "Common_OK",
                   [gacha] { gacha->GetballInfoOff(); });
  gacha->getballpop = popup;
}

// Sizes the drawn globe from GaChaMachine's own constants, so that a change of radius there moves
// the glass, stand and lever together.
void Machine(engine::Scene& scene, Node* card, GaChaManager* gacha) {
  constexpr float r = GaChaMachine::kGlassRadius;
  // The stand and its chute under the globe.
  constexpr float standY = GachaPanel::kGlassY - r - 95;
  K::AddSprite(K::Child(scene, "Stand", card, {0, standY}), "ig_plaque", {420, 150}, 2, true);
  K::AddSprite(K::Child(scene, "Chute", card, {0, standY - 15}), "ig_slot_off", {110, 90}, 3, true);
  Node* glass = K::Child(scene, "Glass", card, {0, GachaPanel::kGlassY});
  // The extra 24 leaves a 12-unit rim around the circle of radius r.
  K::AddSprite(glass, "ig_slot", {2 * r + 24, 2 * r + 24}, 2, true)->color = Color::FromHex(0x9fd8ff, 0.55f);
  // The catch and the balls are children of the glass, so their positions count from the globe's
  // centre and not from the card's.
  K::AddSprite(K::Child(scene, "Catch", glass, GaChaMachine::kCatchCentre), "ig_glow", {110, 70}, 3)->color =
      Color::FromHex(K::kGold, 0.7f);
  // The ball nodes are named from Ball1 up to Ball9 but stored from index 0; they start stacked at
  // the globe's centre.
  for (size_t i = 0; i < kMostBalls; ++i) {
    Node* ball = K::Child(scene, ("Ball" + std::to_string(i + 1)).c_str(), glass, {0, 0});
    K::AddSprite(ball, BallArt::GachaBallName(1).c_str(),
                 {2 * GaChaMachine::kBallRadius, 2 * GaChaMachine::kBallRadius}, 4);
    gacha->gaChaBall.push_back(ball);
  }
  // The shine on the glass, over the balls.
  K::AddSprite(K::Child(scene, "Shine", glass, {-90, 110}), "ig_glow", {140, 90}, 5)->color =
      Color::FromHex(0xffffff, 0.45f);
  gacha->glass = glass;
  // The lever's node sits at the badge and the stick hangs 40 above it, so turning the node swings
  // the stick about the badge.
  Node* lever = K::Child(scene, "Lever", card, {150, standY});
  K::AddSprite(K::Child(scene, "Stick", lever, {0, 40}), "ig_btn_orange", {26, 90}, 4, true);
  K::AddSprite(lever, "ig_badge", {60, 60}, 5);
  gacha->stick_ = lever;
  // The dropped ball waits inactive at the chute's own position, at a depth above the stand and
  // the chute.
  Node* drop = K::Child(scene, "DownBall", card, {0, standY - 15});
  K::AddSprite(drop, BallArt::GachaBallName(1).c_str(), {70, 70}, 6);
  drop->SetActive(false);
  gacha->getDownBall_ = drop;
}

}  // namespace

GaChaManager* GachaPanel::Build(engine::Scene& scene, Node* layer) {
  Node* card = nullptr;
  auto* gacha =
      PopupKit::Popup<GaChaManager>(scene, layer, "Gacha", kPanelCard, "ig_ribbon", "Gacha_Title", true, card);
  gacha->BindInstance(GaChaManager::instance);  // the panel starts hidden, before its Awake
  Node* coins = K::Child(scene, "Coins", card, {0, 440});
  K::AddSprite(K::Child(scene, "Icon", coins, {-90, 0}), "ig_coin", {48, 48}, 4);
  gacha->coinLabel = K::TextNode(scene, "Count", coins, {30, 2}, "", 38, Color::FromHex(K::kCardInk), 4, 200, false);
  Machine(scene, card, gacha);
  // The node names Kick, Draw, Close, Popups, Prize and OK are spelled out in GachaPanel's path
  // constants, so a rename here must be made there as well.
  K::GlossyButton(scene, "Kick", card, {-150, -380}, "ig_btn_blue", {290, 110}, nullptr, "Gacha_Kick")
      ->GetComponent<engine::Button>()
      ->onClick.push_back([gacha] { gacha->DrawKick(); });
  gacha->getButton_ =
      K::GlossyButton(scene, "Draw", card, {150, -380}, "ig_btn_green", {290, 110}, nullptr, "Gacha_Draw");
  gacha->getButton_->GetComponent<engine::Button>()->onClick.push_back([gacha] { gacha->BallDraw(); });
  engine::Label* hint =
      K::TextNode(scene, "Hint", card, {0, -290}, "Gacha_Hint", 26, Color::FromHex(K::kCardInk), 3, 600, false);
  hint->overflow = engine::Label::Overflow::Wrap;
  hint->SetSize({600, 80});
  Node* close = K::Child(scene, "Close", card, {kPanelCard.x / 2 - 40, kPanelCard.y / 2 - 40});
  K::AddSprite(close, "ig_tuto_close", {72, 72}, 6);
  K::MakeButton(close)->onClick.push_back([gacha] { gacha->ClosePupTPTS(); });
  // The popups open over the panel.
  Node* popups = K::Child(scene, "Popups", card, {0, 20});
  // The popups are centred 20 above the card's middle and come last, when the manager's other
  // fields are already filled.
  Prize(scene, popups, gacha);
  gacha->noBallPop_ = Notice(scene, popups, "NoBall", "Gacha_NoBallTitle", "Gacha_NoBall");
  gacha->checkPop = Notice(scene, popups, "NoCoins", "Title_Money", "Gacha_NoCoins");
  return gacha;
}
