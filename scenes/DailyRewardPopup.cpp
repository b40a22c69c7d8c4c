/*
 * Builds the daily reward popup and the notice that shows what was won, and registers both with
 * the LobbyManager. Each slot and the notice's tables take picture and count from the same
 * DailyRewardCycle step through the same two helpers, so they agree. The controls receive their
 * nodes in arrays indexed by slot or by button, and they decide later which of the overlapping
 * looks is visible.
 */
#include "scenes/DailyRewardPopup.h"

#include <string>

#include "data/DailyRewardCycle.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"
#include "lobby/DailyRewardControl.h"
#include "lobby/DailyRewardNoticePupControl.h"
#include "lobby/LobbyManager.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "services/CustomUILocalize.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

constexpr Vec2 kDailyCard{640, 940};
constexpr Vec2 kDailySlot{180, 220};
constexpr Vec2 kDailyButton{250, 100};

// The picture of a step: a coin, or the booster's icon.
const char* Picture(const DailyRewardCycle::Step& step) {
  // A step without a booster is a coin step, so this test must come before the booster is read.
  if (!step.booster) return "ig_coin";
  switch (*step.booster) {
    case InstanceItem::AllBlockDamage:
      return "ig_icon_bomb";
    case InstanceItem::Undo:
      return "ig_icon_undo";
    // Any booster not named above gets this icon, so a new kind needs its own case to look
    // different.
    default:
      return "ig_icon_double";
  }
}

// "×1" for a booster, the coins for coins.
std::string Count(const DailyRewardCycle::Step& step) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // the 1 would become part of the second escape.
  return step.booster ? "\xC3\x97"
                        "1"
                      : engine::TextFormat::N0(step.coins);
}

void Slot(engine::Scene& scene, Node* card, DailyRewardControl* popup, int a) {
  const auto i = static_cast<size_t>(a);
  const DailyRewardCycle::Step& step = DailyRewardCycle::At(a);
  // Three to a row, with names counted from 1 and indices from 0. Index 4 becomes "Slot5" at x =
  // -200 + 200 * 1 = 0 and y = 190 - 240 * 1 = -50.
  Node* slot = K::Child(scene, ("Slot" + std::to_string(a + 1)).c_str(), card,
                        {-200.0f + 200.0f * static_cast<float>(a % 3), 190.0f - 240.0f * static_cast<float>(a / 3)});
  popup->rewardSlot[i] = slot;
  Node* on = K::Child(scene, "On", slot, {0, 0});
  // Larger than the slot by 20 on each side and one depth below its face, so only a golden rim
  // shows.
  K::AddSprite(on, "ig_glow", {kDailySlot.x + 40, kDailySlot.y + 40}, 3)->color = Color::FromHex(K::kGold);
  K::AddSprite(K::Child(scene, "Face", on, {0, 0}), "ig_slot", kDailySlot, 4, true);
  Node* off = K::Child(scene, "Off", slot, {0, 0});
  K::AddSprite(off, "ig_slot_off", kDailySlot, 4, true);
  popup->rewardOn[i] = on;
  popup->rewardOff[i] = off;
  CustomUILocalize& day =
      CustomUILocalize::Of(*K::TextNode(scene, "Day", slot, {0, 78}, "", 28, Color::White(), 6, 160));
  day.key = "Daily_Day";
  day.AddCenterData = a + 1;
  // Called last because the text depends on both the key and the day number set just before.
  day.OnLocalize();
  K::AddSprite(K::Child(scene, "Picture", slot, {0, 5}), Picture(step), {90, 90}, 5);
  K::TextNode(scene, "Count", slot, {0, -75}, Count(step), 32, Color::White(), 6, 160);
  Node* taken = K::Child(scene, "Taken", slot, {0, 0});
  // A dark, half transparent cover at depth 7 dims the picture and texts at 5 and 6, while the
  // check mark at 8 stays bright.
  K::AddSprite(taken, "ig_slot", kDailySlot, 7, true)->color = Color::FromHex(0x070b1c, 0.55f);
  K::AddSprite(K::Child(scene, "Check", taken, {0, 0}), "ig_check", {110, 110}, 8);
  popup->rewardClear[i] = taken;
  engine::Button* button = K::MakeButton(slot);
  // MakeButton has to run first, since the collider is fetched from the slot afterwards. The slot
  // node has no sprite of its own, so the touch area is set by hand to the whole slot, above all
  // its layers.
  auto* area = slot->GetComponent<engine::UICollider>();
  area->size = kDailySlot;
  area->depth = 9;
  // No slot number is passed: every slot calls the same handler, and the control works out what
  // the click means.
  button->onClick.push_back([popup] { popup->ClickRewardSlot(); });
  popup->rewardSlotBtn[i] = slot;
}

// A button and, in its place, its grey disabled look.
void ButtonPair(engine::Scene& scene, Node* card, size_t i, const char* name, Vec2 at, const char* face,
                const char* icon, const char* caption, DailyRewardControl* popup) {
  Node* on = K::GlossyButton(scene, name, card, at, face, kDailyButton, icon, caption);
  Node* off =
      K::GlossyButton(scene, (std::string(name) + "Off").c_str(), card, at, "ig_btn_grey", kDailyButton, icon, caption);
  // The grey twin lies exactly over the working button and gets no click handler; Build attaches
  // handlers only to the nodes in rewardButtonArr.
  off->GetComponent<engine::Button>()->SetIsEnabled(false);
  popup->rewardButtonArr[i] = on;
  popup->rewardOffArr[i] = off;
}

void Notice(engine::Scene& scene, Node* layer, LobbyManager* manager) {
  Node* card = nullptr;
  auto* notice = PopupKit::Popup<DailyRewardNoticePupControl>(scene, layer, "DailyNotice", {500, 520}, "ig_ribbon",
                                                              "Daily_Notice", true, card);
  notice->lobby = manager;
  K::AddSprite(K::Child(scene, "Rays", card, {0, 60}), "ig_rays", {300, 300}, 3)->color =
      Color::FromHex(K::kGold, 0.6f);
  // The coin and the empty count are only starting values, to be replaced from the two tables
  // filled below.
  notice->myRewardImg = K::AddSprite(K::Child(scene, "Picture", card, {0, 60}), "ig_coin", {140, 140}, 4);
  notice->myRewardCount =
      K::TextNode(scene, "Count", card, {0, -70}, "", 48, Color::FromHex(K::kCardInk), 4, 300, false);
  for (int a = 0; a < DailyRewardCycle::kSlots; ++a) {
    // Indexed by slot like the popup's arrays, so a slot's number also finds its picture and count
    // here.
    notice->myImgArrr[static_cast<size_t>(a)] = Picture(DailyRewardCycle::At(a));
    notice->RewardCountArr[static_cast<size_t>(a)] = Count(DailyRewardCycle::At(a));
  }
  PopupKit::Answer(scene, card, "OK", {0, -170}, "ig_btn_green", {260, 96}, "Common_OK",
                   [notice] { notice->YesBtnClick(); });
  manager->myDRCommonPup = notice;
}

}  // namespace

// The card comes back through the last argument of Popup and must be set before slots and buttons
// are placed on it. Slots and button pairs are made before any handler is attached, because the
// handlers go onto nodes that ButtonPair has stored.
void DailyRewardPopup::Build(engine::Scene& scene, Node* layer, LobbyManager* manager) {
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<DailyRewardControl>(scene, layer, "DailyReward", kDailyCard, "ig_ribbon", "Daily_Title",
                                                    true, card);
  popup->lobby = manager;
  for (int a = 0; a < DailyRewardControl::kSlots; ++a) Slot(scene, card, popup, a);
  K::TextNode(scene, "NextIn", card, {0, -200}, "Daily_NextIn", 30, Color::FromHex(K::kCardInk), 3, 500, false);
  popup->coolTimeLabel =
      K::TextNode(scene, "CoolTime", card, {0, -245}, "", 44, Color::FromHex(K::kCardInk), 3, 300, false);
  // Index 0 is the claim and 1 the video; the handlers below rely on this numbering.
  ButtonPair(scene, card, 0, "Claim", {-140, -350}, "ig_btn_green", "ig_gift", "Daily_Claim", popup);
  ButtonPair(scene, card, 1, "Video", {140, -350}, "ig_btn_orange", "ig_icon_video", "Daily_OneMore", popup);
  popup->rewardButtonArr[0]->GetComponent<engine::Button>()->onClick.push_back(
      [popup] { popup->ClickDailyRewardGet(); });
  popup->rewardButtonArr[1]->GetComponent<engine::Button>()->onClick.push_back([popup] { popup->ClickADRewardGet(); });
  // Placed from the card's size, 40 in from its top right corner: x = 320 - 40 = 280, y = 470 - 40
  // = 430.
  Node* close = K::Child(scene, "Close", card, {kDailyCard.x / 2 - 40, kDailyCard.y / 2 - 40});
  K::AddSprite(close, "ig_tuto_close", {72, 72}, 6);
  K::MakeButton(close)->onClick.push_back([popup] { popup->ClosePupTPTS(); });
  manager->dailyPup = popup;
  Notice(scene, layer, manager);
}
