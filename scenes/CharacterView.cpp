/*
 * Builds the ball collection: a grid of ball buttons, one shared detail popup and, on demand, a
 * dressed character. Buttons and popup both point back to the BallViewControl, which in turn holds
 * the buttons and the popup, so clicks travel through these links. The popup makes its character
 * through a callback that runs Showcase for the ball it displays. CharBallDataManager::instance
 * must exist before Build, since each button reads its ball's data while it is made.
 */
#include "scenes/CharacterView.h"

#include <fmt/format.h>

#include <array>

#include "data/CharBallDataManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/BallNCharAniControl.h"
#include "lobby/BallSelectBtn.h"
#include "lobby/BallSkillInfoPupControl.h"
#include "lobby/BallViewControl.h"
#include "lobby/SetCharacterCostume.h"
#include "popups/PopupBGClick.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/CollectionArt.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

constexpr int kColumns = 4;
// The step from one button to the next; with cards of 150 by 118 it leaves a gap of 10 both ways.
constexpr Vec2 kCell{160, 128};
constexpr Vec2 kCard{150, 118};
constexpr Vec2 kDetailCard{600, 860};

// One ball's button: the ball on a card, under it its price (or the housing it comes from), "Owned",
// or the in-use frame; the trial's video button in the corner.
BallSelectBtn* BallButton(engine::Scene& scene, Node* grid, int ball, BallViewControl* view,
                          engine::ScrollView* scroll) {
  // Row by row from the top left. Ball 7 gets row 1, column 3, so it stands at x = 160 * 1.5 = 240
  // and y = -128. The 1.5 is the middle of columns 0 to 3 and has to change together with
  // kColumns.
  const int r = ball / kColumns, c = ball % kColumns;
  Node* node = K::Child(scene, CharacterView::ButtonName(ball).c_str(), grid,
                        {kCell.x * (static_cast<float>(c) - 1.5f), -kCell.y * static_cast<float>(r)});
  auto* button = node->AddComponent<BallSelectBtn>();
  button->myIdx = ball;
  button->ballView = view;
  K::AddSprite(node, CollectionArt::kBallCard, kCard, 3, true);
  K::AddSprite(K::Child(scene, "Ball", node, {0, 14}), BallArt::CharacterBallName(ball).c_str(), {70, 70}, 5);
  // A nonzero lock means the ball comes from a housing, so it shows a house and a caption where
  // others show a coin and a price.
  const bool housing = CharBallDataManager::instance->GetCBData(ball).housingLock != 0;
  Node* sale = K::Child(scene, "ForSale", node, {0, -38});
  if (housing) {
    K::AddSprite(K::Child(scene, "House", sale, {-44, 0}), CollectionArt::kHouseIcon, {30, 30}, 6);
    K::TextNode(scene, "Text", sale, {14, 0}, "Char_Housing", 22, Color::FromHex(K::kCardInk), 6, 90, false);
  } else {
    K::AddSprite(K::Child(scene, "Coin", sale, {-42, 0}), "ig_coin", {28, 28}, 6);
    // Created empty, and only for balls sold for coins: a housing ball's button gets no price
    // label here.
    button->myPrice = K::TextNode(scene, "Price", sale, {12, 0}, "", 26, Color::FromHex(K::kCardInk), 6, 90, false);
  }
  Node* owned = K::Child(scene, "Owned", node, {0, -38});
  K::TextNode(scene, "Text", owned, {0, 0}, "Char_Owned", 24, Color::FromHex(0x2f9e44), 6, 130, false);
  Node* inUse = K::Child(scene, "InUse", node, {0, 0});
  K::AddSprite(inUse, CollectionArt::kInUseFrame, {kCard.x + 8, kCard.y + 8}, 4, true);
  K::AddSprite(K::Child(scene, "Check", inUse, {-52, 38}), "ig_check", {34, 34}, 7);
  K::TextNode(scene, "Text", inUse, {0, -38}, "Char_InUse", 24, Color::FromHex(0xd0560e), 6, 130, false);
  // Sale, owned, in use: the popup's myStateBtnObj lists its matching buttons in the same order,
  // so change both together.
  button->BtnObjSets = {sale, owned, inUse};
  K::MakeButton(node);
  K::OnClick(node, [button] { button->OnClick(); });
  // The buttons cover much of the view, so a drag that begins on one has to be handed on to the
  // lobby's scroll view.
  node->AddComponent<engine::DragScrollView>()->scrollView = scroll;
  Node* trial = K::GlossyButton(scene, "Trial", node, {54, 40}, "ig_btn_green", {48, 44}, nullptr, "");
  K::AddSprite(K::Child(scene, "Icon", trial, {0, 2}), "ig_icon_video", {28, 28}, 8);
  // The trial button has its own click handler and calls a different method from the card it sits
  // on.
  K::OnClick(trial, [button] { button->ClickPreCharBall(); });
  button->AdsBtn = trial;
  return button;
}

BallSkillInfoPupControl* DetailPopup(engine::Scene& scene, Node* layer, PopupBGClick* background,
                                     BallViewControl* view) {
  // Filled in by PopupKit::Popup through a reference; the popup's contents hang from it, so that
  // call has to come first.
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<BallSkillInfoPupControl>(scene, layer, "BallDetail", kDetailCard, "ig_ribbon",
                                                         "Char_Detail", false, card);
  popup->BGClick = background;
  popup->ballView = view;
  K::AddSprite(K::Child(scene, "Stage", card, {0, 80}), CollectionArt::kShowcaseStage, {460, 460}, 2);
  popup->showcaseParent = K::Child(scene, "Showcase", card, {0, 70});
  // The scene is captured by reference and must outlive the popup. The ball number is copied into
  // the inner template, so each call builds the character for the ball it was given.
  popup->showcase = [&scene](Node* parent, int ball) {
    return scene.Instantiate([ball](engine::Scene& s, Node* p) { return CharacterView::Showcase(s, p, ball); }, parent);
  };
  constexpr float y = -300;
  Node* buy = K::GlossyButton(scene, "Buy", card, {-130, y}, "ig_btn_orange", {250, 100}, nullptr, "");
  K::AddSprite(K::Child(scene, "Coin", buy, {-82, 3}), "ig_coin", {50, 50}, 7);
  // The button is made with an empty caption, and its text node is then found by name, moved 28 to
  // the right to make room for the coin, and kept as the price label.
  Node* price = buy->Find("Text");
  price->SetLocalPosition(price->localPosition() + Vec2{28, 0});
  popup->myPriceTxt = price->GetComponent<engine::Label>();
  K::OnClick(buy, [popup] { popup->ClickBuyBtn(); });
  Node* use = PopupKit::Answer(scene, card, "Use", {0, y}, "ig_btn_green", {280, 100}, "Char_Use",
                               [popup] { popup->ClickUseBtn(); });
  Node* inUse = K::Child(scene, "InUse", card, {0, y});
  K::AddSprite(inUse, CollectionArt::kInUsePill, {280, 100}, 6, true);
  K::TextNode(scene, "Text", inUse, {20, 2}, "Char_InUse", 40, Color::White(), 7, 200);
  K::AddSprite(K::Child(scene, "Check", inUse, {-100, 2}), "ig_check", {48, 48}, 7);
  // One entry for each state: for sale, owned, in use. Use and InUse share the centre of the row
  // and the same size, so one can replace the other without a shift.
  popup->myStateBtnObj = {buy, use, inUse};
  Node* trial = PopupKit::Answer(scene, card, "Trial", {140, y}, "ig_btn_green", {230, 100}, "Char_Try",
                                 [popup] { popup->ClickPreCharBall(); });
  Node* tried = K::Child(scene, "Tried", card, {140, y});
  K::AddSprite(tried, "ig_btn_grey", {230, 100}, 6, true);
  K::TextNode(scene, "Text", tried, {0, 2}, "Char_Tried", 34, Color::White(), 7, 200);
  popup->AdsBtns = {trial, tried};
  // Two places for the trial button: beside Buy, which ends at x = -5 while the trial starts at
  // 25, or alone in the middle of the row.
  popup->AdsBtnPos = {Vec2{140, y}, Vec2{0, y}};
  PopupKit::Answer(scene, card, "Close", {kDetailCard.x / 2 - 60, kDetailCard.y / 2 - 40}, "ig_btn_orange", {80, 70},
                   "X", [popup] { popup->ClosePupTPTS(); });
  return popup;
}

// The parts of one kind, all hidden until the costume shows one: `count` of them, `art` numbered.
std::vector<Node*> Parts(engine::Scene& scene, Node* character, const char* kind, int count, Vec2 at, Vec2 size,
                         int depth) {
  // A part's place in the list is its art number, so the costume can pick by index. Both ears, and
  // both arms, use the same art names under one parent, so the lists, not the node names, tell
  // left from right.
  std::vector<Node*> parts;
  for (int i = 0; i < count; ++i) {
    const std::string art = CollectionArt::PartName(kind, i);
    Node* part = K::Child(scene, art.c_str(), character, at);
    K::AddSprite(part, art.c_str(), size, depth);
    part->SetActive(false);
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

std::string CharacterView::ButtonName(int ball) { return fmt::format("Ball{:02}", ball); }

// Builds the figure in a fixed order: part lists first, then the costume chosen from them, then
// the animation. It stands still until BallNCharAniControl fires the trigger.
Node* CharacterView::Showcase(engine::Scene& scene, Node* parent, int ball) {
  Node* root = K::Child(scene, "Character", parent, {0, 0});
  // The animation moves this inner node and leaves the root's position, scale and rotation to
  // whoever places the character.
  Node* body = K::Child(scene, "Body", root, {0, 0});
  using A = CollectionArt;
  auto* costume = root->AddComponent<SetCharacterCostume>();
  // Ears behind the ball, the clothes and the hat over it.
  costume->earRObj = Parts(scene, body, A::kEar, A::kEars, {78, 92}, {80, 80}, 10);
  costume->earLObj = Parts(scene, body, A::kEar, A::kEars, {-78, 92}, {80, 80}, 10);
  K::AddSprite(K::Child(scene, "Ball", body, {0, 0}), BallArt::CharacterPortraitName(ball).c_str(), {230, 230}, 11);
  costume->bodyObj = Parts(scene, body, A::kBody, A::kBodies, {0, -92}, {190, 90}, 12);
  costume->armRObj = Parts(scene, body, A::kArm, A::kArms, {122, -20}, {70, 70}, 12);
  costume->armLObj = Parts(scene, body, A::kArm, A::kArms, {-122, -20}, {70, 70}, 12);
  costume->headObj = Parts(scene, body, A::kHead, A::kHeads, {0, 118}, {170, 110}, 13);
  costume->accObj = Parts(scene, body, A::kAcc, A::kAccs, {-70, 60}, {70, 70}, 14);
  // Left arms reuse the right arms' pictures, so they are mirrored here; the ears are not.
  for (Node* arm : costume->armLObj) arm->SetLocalScale({-1, 1});
  // Has to follow the lists above: it works on parts that must already exist, and they all start
  // hidden.
  costume->SetCostume(ball);
  // A hop, a squash on landing and a little sway, over and over once the trigger fires.
  auto* anim = root->AddComponent<engine::Animator>();
  // Keeps the character moving even when game time is stopped.
  anim->updateMode = engine::Animator::UpdateMode::RealTime;
  anim->AddState("Idle", 1);
  using P = engine::Animator::Property;
  // The hop peaks at 46 after 0.35 s and lands at 0.7 s, when the squash is deepest and the sway
  // begins. Each track ends on the value it starts from, so the 1.4 s loop has no visible jump.
  anim->AddState("Play", 1.4f, true)
      .AddTrack(P::Position, "Body", {{0, Vec2{0, 0}}, {0.35f, Vec2{0, 46}}, {0.7f, Vec2{0, 0}}, {1.4f, Vec2{0, 0}}})
      .AddTrack(P::Scale, "Body",
                {{0, Vec2{1.08f, 0.92f}},
                 {0.15f, Vec2{0.96f, 1.05f}},
                 {0.7f, Vec2{1.1f, 0.9f}},
                 {0.85f, Vec2{1, 1}},
                 {1.4f, Vec2{1.08f, 0.92f}}})
      .AddTrack(P::Rotation, "Body",
                {{0.7f, Vec2{0, 0}}, {0.95f, Vec2{-6, 0}}, {1.2f, Vec2{6, 0}}, {1.4f, Vec2{0, 0}}});
  // There is no way back to Idle, so one trigger is enough to keep it bouncing. The trigger name
  // must match aniPara below.
  anim->AddTransition("Idle", "Play").OnTrigger("Play");
  auto* play = root->AddComponent<BallNCharAniControl>();
  play->myAni = anim;
  play->aniPara = "Play";
  return root;
}

BallViewControl* CharacterView::Build(engine::Scene& scene, Node* view, Node* layer, PopupBGClick* background,
                                      engine::ScrollView* scroll) {
  auto* control = view->AddComponent<BallViewControl>();
  K::TextNode(scene, "Title", view, {0, 405}, "Char_Title", 52, Color::FromHex(K::kGold), 2, 600);
  Node* grid = K::Child(scene, "Balls", view, {0, 300});
  for (int ball = 0; ball < CharBallDataManager::maxShopNum; ++ball) {
    // Added in ball order, so a button's index in the array is its ball number.
    control->ballBtnArr.push_back(BallButton(scene, grid, ball, control, scroll));
  }
  // The popup goes under `layer`, not under the view, and its link is set only after the buttons
  // are made, so they reach it later through the control.
  control->ballSkill = DetailPopup(scene, layer, background, control);
  return control;
}
