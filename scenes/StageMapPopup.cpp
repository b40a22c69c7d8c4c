/*
 * Assembles the stage map's node tree and wires it to the controls that run it. Build makes the
 * popup and its clipped scroll list, ChapterRow fills the list and calls StageButton for each
 * stage, and RewardPopup adds the chapter reward as a second popup on the same layer. The scroll
 * view is passed down through these calls because each stage button needs it for dragging. Most
 * labels start empty and switchable sprites start with the first entry of their control's table;
 * the pointers stored in the controls let them fill these in later.
 */
#include "scenes/StageMapPopup.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/DrawBounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICollider.h"
#include "lobby/StageBtnControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "lobby/StageRewardAnimEnd.h"
#include "lobby/StageSetControl.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

constexpr Vec2 kMapCard{680, 1180};
// The list's window on the card; the 620-wide rows leave 10 units free on each side of it.
constexpr Vec2 kView{640, 900};
constexpr float kViewY = 20;
constexpr float kRowHeight = 420;
// Added to the row height this gives a pitch of 432, so the 900-high view holds two full rows and
// a sliver of a third.
constexpr float kRowGap = 12;
constexpr int kColumns = 5;

// Builds the button of the zero-based stage `k`, laid out row by row from the top left. For k = 7
// the row is 1 and the column 2, so the node "Stage8" sits at x = -232 + 232 = 0 and y = 78 - 84 =
// -6.
StageBtnControl* StageButton(engine::Scene& scene, Node* row, int k, engine::ScrollView* scroll) {
  const int r = k / kColumns, c = k % kColumns;
  Node* node = K::Child(scene, ("Stage" + std::to_string(k + 1)).c_str(), row,
                        {-232.0f + 116.0f * static_cast<float>(c), 78.0f - 84.0f * static_cast<float>(r)});
  auto* button = node->AddComponent<StageBtnControl>();
  // The glow is larger than the 100 x 76 face and lies one depth under it, so only a rim of 25
  // units at the sides and 22 above and below shows. Its alpha swings between 1 and 0.35, taking
  // 0.6 s each way.
  Node* glow = K::Child(scene, "Glow", node, {0, 0});
  K::AddSprite(glow, "ig_glow", {150, 120}, 3)->color = Color::FromHex(0xffe066);
  button->glowImg = glow;
  button->bgTA = glow->AddComponent<engine::TweenAlpha>();
  button->bgTA->from = 1;
  button->bgTA->to = 0.35f;
  button->bgTA->duration = 0.6f;
  button->bgTA->style = engine::Tweener::Style::PingPong;
  button->mySprite = K::AddSprite(node, StageBtnControl::bgSprTxts[0], {100, 76}, 4);
  button->myLabel = K::TextNode(scene, "Label", node, {0, 10}, "", 30, Color::White(), 6, 90, false);
  button->lockImg =
      K::AddSprite(K::Child(scene, "Lock", node, {30, -20}), StageBtnControl::lockSprTxts[0], {26, 26}, 6);
  button->bossStage_Icon = K::Child(scene, "Boss", node, {40, 30});
  K::AddSprite(button->bossStage_Icon, "lb_boss_mark", {34, 34}, 7);
  // Each star shares its slot's position and lies one depth above it, so a visible star covers the
  // empty slot. The three sit at x = -24, 0 and 24.
  for (size_t i = 0; i < 3; ++i) {
    const Vec2 at{-24.0f + 24.0f * static_cast<float>(i), -22};
    button->StarBgArr[i] = K::Child(scene, ("StarSlot" + std::to_string(i)).c_str(), node, at);
    K::AddSprite(button->StarBgArr[i], "ig_star_slot", {24, 24}, 6);
    button->StarImgArr[i] = K::Child(scene, ("Star" + std::to_string(i)).c_str(), node, at);
    K::AddSprite(button->StarImgArr[i], "ig_star", {24, 24}, 7);
  }
  button->myBoxColl = node->AddComponent<engine::UICollider>();
  button->myBoxColl->size = {100, 76};
  node->AddComponent<engine::Button>();  // its press feedback, and the keys and the pad can reach it
  // The button has a collider of its own on top of the list, so it needs the scroll view to pass
  // on a drag that begins on it.
  node->AddComponent<engine::DragScrollView>()->scrollView = scroll;
  return button;
}

// A page button of the map: an arrow and its caption ("Prev" with the arrow turned back), on a blue
// face; its "...Off" twin, shown at the first and the last page, is the same in grey with the arrow
// and the caption faded, and takes no tap.
Node* PageButton(engine::Scene& scene, Node* card, const char* name, float x, float y, bool back) {
  // The end of the node's name is the only switch between a live button and its grey twin, so
  // renaming one also changes its look and whether it takes taps.
  const bool off = std::string_view(name).ends_with("Off");
  Node* button = K::GlossyButton(scene, name, card, {x, y}, off ? "ig_btn_grey" : "ig_btn_blue", {160, 70},
                                 "ig_icon_next", back ? "Map_Prev" : "Map_Next");
  // The icon and the caption are looked up by name, which relies on GlossyButton calling its
  // children "Icon" and "Text".
  auto* icon = button->Find("Icon")->GetComponent<engine::Sprite>();
  if (back) icon->flip = engine::Sprite::Flip::Horizontal;
  if (off) {
    icon->alpha = 0.35f;
    auto* caption = button->Find("Text")->GetComponent<engine::Label>();
    caption->color = Color::FromHex(0xd6dbe8);
    caption->outlineColor = Color::FromHex(0x8a90a3);
    button->GetComponent<engine::Button>()->SetEnabled(false);
    button->GetComponent<engine::UICollider>()->SetEnabled(false);
  }
  return button;
}

// Builds chapter row `t` of the page, counted from zero at the top. The content's origin is the
// view's centre, so row 0 is centred at 450 - 210 = 240, its top edge level with the view's, and
// row 1 at 240 - 432 = -192.
StageSetControl* ChapterRow(engine::Scene& scene, Node* content, int t, engine::ScrollView* scroll) {
  const float y = kView.y / 2 - kRowHeight / 2 - static_cast<float>(t) * (kRowHeight + kRowGap);
  Node* node = K::Child(scene, ("Row" + std::to_string(t)).c_str(), content, {0, y});
  auto* row = node->AddComponent<StageSetControl>();
  // Everything of a row, its buttons' glows and presses included, stays well inside this: the map
  // draws only the rows in sight.
  node->AddComponent<engine::DrawBounds>()->rect = {-340, -280, 680, 560};
  row->stageSetBG = K::AddSprite(node, StageSetControl::bgImgArr[0], {620, kRowHeight}, 2, true);
  row->LevelNums = K::TextNode(scene, "Title", node, {-130, 180}, "", 34, Color::FromHex(K::kCardInk), 5, 320, false);
  Node* bar = K::Child(scene, "StarBar", node, {-60, 138});
  K::AddSprite(bar, "ig_bar_bg", {420, 24}, 3, true);
  // The fill's node sits at the bar's left end, half of 420 from the centre, and its sprite is
  // pivoted on its left edge. Changing the width then grows it to the right; with a central pivot
  // it would spread both ways.
  Node* fill = K::Child(scene, "Fill", bar, {-210, 0});
  engine::Sprite* fg = K::AddSprite(fill, "ig_bar_fill", {420, 24}, 4, true);
  fg->pivot = {0, 0.5f};
  row->myStarProgressBar = bar->AddComponent<engine::ProgressBar>();
  row->myStarProgressBar->foreground = fg;
  row->myStarProgressBar->mode = engine::ProgressBar::Mode::Width;
  row->StarCountNum = K::TextNode(scene, "Stars", node, {225, 138}, "", 28, Color::FromHex(K::kCardInk), 5, 130, false);
  // The reward part: a padlock while collecting, the reward button, the completed mark.
  row->RewardBtnObjs[0] = K::Child(scene, "Collecting", node, {225, 180});
  K::AddSprite(row->RewardBtnObjs[0], "lb_lock", {44, 44}, 5);
  row->RewardBtnObjs[1] =
      K::GlossyButton(scene, "Reward", node, {225, 180}, "ig_btn_orange", {150, 60}, nullptr, "Map_Reward");
  // The handler keeps a plain pointer to the row control, which sits on the button's parent node,
  // so the button must not outlive it.
  row->RewardBtnObjs[1]->GetComponent<engine::Button>()->onClick.push_back([row] { row->GetRewardBtns(); });
  row->RewardBtnObjs[2] = K::Child(scene, "Completed", node, {225, 180});
  K::AddSprite(row->RewardBtnObjs[2], "ig_check", {48, 48}, 5);
  // The chapter's housing piece, earned with its 60 stars.
  K::AddSprite(K::Child(scene, "Piece", node, {130, 180}), "lb_piece", {44, 44}, 5);
  // The index is both the place in the grid and the slot in StageBtnList, so the list's order
  // matches what the player sees.
  for (int k = 0; k < StageSetControl::kStages; ++k) {
    row->StageBtnList[static_cast<size_t>(k)] = StageButton(scene, node, k, scroll);
  }
  return row;
}

// The chapter reward: the piece flies in spinning, swells, settles and shines; the last frame ends
// the reward.
StagePuzzleRewardPupControl* RewardPopup(engine::Scene& scene, Node* layer, StagePupControl* map) {
  // Popup fills this in through its last argument; the nodes below hang from it.
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<StagePuzzleRewardPupControl>(scene, layer, "ChapterReward", {560, 560}, "ig_ribbon",
                                                             "Map_ChapterReward", true, card);
  popup->myStage = map;
  Node* show = K::Child(scene, "Show", card, {0, 40});
  // The rays start invisible, and since Idle has no track for them, only the start state brings
  // them up.
  K::AddSprite(K::Child(scene, "Rays", show, {0, 0}), "ig_rays", {420, 420}, 4)->alpha = 0;
  Node* piece = K::Child(scene, "Piece", show, {0, 0});
  popup->myImg = K::AddSprite(piece, "lb_piece", {200, 200}, 6);
  popup->myPieceTxt =
      K::TextNode(scene, "Caption", card, {0, -170}, "", 32, Color::FromHex(K::kCardInk), 6, 480, false);
  auto* anim = show->AddComponent<engine::Animator>();
  anim->updateMode = engine::Animator::UpdateMode::RealTime;
  // Idle holds the piece at the scale of the start state's first key, so the piece does not jump
  // in size when the animation begins.
  anim->AddState("Idle", 1).AddTrack(engine::Animator::Property::Scale, "Piece", {{0, Vec2{0.2f, 0.2f}}});
  auto* end = show->AddComponent<StageRewardAnimEnd>();
  end->pupControl = popup;
  using P = engine::Animator::Property;
  // The piece overshoots to 1.25 times its size and 10 degrees at 0.6 s, then settles by 0.9 s,
  // just as the rays are brightest. The event comes 0.05 s before the 1.6 s state runs out, so it
  // fires while that state is still playing.
  anim->AddState(StagePuzzleRewardPupControl::kStartTrigger, 1.6f)
      .AddTrack(P::Scale, "Piece", {{0, Vec2{0.2f, 0.2f}}, {0.6f, Vec2{1.25f, 1.25f}}, {0.9f, Vec2{1, 1}}})
      .AddTrack(P::Rotation, "Piece", {{0, Vec2{-200, 0}}, {0.6f, Vec2{10, 0}}, {0.9f, Vec2{0, 0}}})
      .AddTrack(P::Alpha, "Rays", {{0, Vec2{0, 0}}, {0.9f, Vec2{0.9f, 0}}, {1.6f, Vec2{0.6f, 0}}})
      .AddTrack(P::Rotation, "Rays", {{0, Vec2{0, 0}}, {1.6f, Vec2{60, 0}}})
      .AddEvent(1.55f, [end] { end->RewardFinished(); });
  // One constant names both the state and the trigger that enters it, so the two stay in step.
  anim->AddTransition("Idle", StagePuzzleRewardPupControl::kStartTrigger)
      .OnTrigger(StagePuzzleRewardPupControl::kStartTrigger);
  // Going back to Idle makes the animator ready for the next trigger.
  anim->AddTransition(StagePuzzleRewardPupControl::kStartTrigger, "Idle").AtExitTime(1);
  popup->myAni = anim;
  return popup;
}

}  // namespace

// The popup control comes first because the page handlers and the reward popup keep pointers to
// it.
StagePupControl* StageMapPopup::Build(engine::Scene& scene, Node* layer) {
  Node* card = nullptr;
  auto* map =
      PopupKit::Popup<StagePupControl>(scene, layer, "StageMap", kMapCard, "ig_ribbon_blue", "Map_Title", true, card);
  Node* rows = K::Child(scene, "Rows", card, {0, kViewY});
  auto* clip = rows->AddComponent<engine::Panel>();
  clip->depth = 31;
  clip->clipping = true;
  clip->clipRect = {-kView.x / 2, -kView.y / 2, kView.x, kView.y};
  // Catches touches over the whole view, so the gaps between rows can be dragged as well.
  auto* area = rows->AddComponent<engine::UICollider>();
  area->size = kView;
  area->depth = 1;
  auto* scroll = rows->AddComponent<engine::ScrollView>();
  scroll->focusScrolls = true;  // the keys go down the list stage by stage
  scroll->content = K::Child(scene, "Content", rows, {0, 0});
  map->myPanel = scroll;
  for (int t = 0; t < StagePupControl::kRows; ++t) {
    map->myStageSetList[static_cast<size_t>(t)] = ChapterRow(scene, scroll->content, t, scroll);
  }
  // The page controls are centred at y = -530. The view ends at 20 - 450 = -430 and the 70-high
  // buttons reach up to -495, which leaves 65 units between them.
  const float y = -kMapCard.y / 2 + 60;
  map->btns[0] = PageButton(scene, card, "Prev", -210, y, true);
  map->btns[0]->GetComponent<engine::Button>()->onClick.push_back([map] { map->PrevBtn(); });
  map->btns[1] = PageButton(scene, card, "Next", 210, y, false);
  map->btns[1]->GetComponent<engine::Button>()->onClick.push_back([map] { map->NextBtn(); });
  // The grey twins lie exactly on their live buttons and get no handler. The order in btns is
  // fixed: live Prev and Next, then the same two in grey.
  map->btns[2] = PageButton(scene, card, "PrevOff", -210, y, true);
  map->btns[3] = PageButton(scene, card, "NextOff", 210, y, false);
  map->stagePage = K::TextNode(scene, "Page", card, {0, y}, "1 / 5", 38, Color::FromHex(K::kCardInk), 6, 200, false);
  PopupKit::Answer(scene, card, "Close", {kMapCard.x / 2 - 60, kMapCard.y / 2 - 40}, "ig_btn_orange", {80, 70}, "X",
                   [map] { map->ClosePupTPTS(); });
  // Placed under the layer, not the card, so it is a popup of its own beside the map.
  map->myHousingRewardPup = RewardPopup(scene, layer, map);
  return map;
}
