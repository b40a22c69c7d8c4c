#include "scenes/IngamePopups.h"

#include <string>

#include "core/PopupTypes.h"
#include "core/ServiceTypes.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/LoadingPupControl.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "services/CustomUILocalize.h"

using namespace engine;

namespace {

using K = HudKit;

// The in-game answers of a common popup: the purposes 0 and 2 take the first and the second result
// reward, 4 the gift's coins, 5 the plus-ball video, 1 (coins short) the coin video; every answer
// closes behind the loading overlay but those of a video, which answer at once.
void AnswerInGame(CommonPupControl* popup, UIManager* ui) {
  popup->yesActions = {
      {0, [ui] { ui->ClickRewardBtn1(); }},
      {2, [ui] { ui->ClickRewardBtn2(); }},
      {CommonPupControl::kPlusBallOffer, [ui] { ui->PlusBallAd(); }},
      // Coins for a video, the way a booster out of reach can still be had.
      {static_cast<int>(CommonState::coinLack), [ui] { ui->ShowVideo(adsType::getCoin); }},
      {static_cast<int>(CommonState::GetGift),
       [ui] {
         ui->GetGiftCoin();
         DataManager::instance->LogAnalyticsEvent(AnalyticsType::game_result, 18);
       }},
  };
  popup->afterYes = [ui] { ui->CallLoadingPup(1); };
  popup->answeredAtOnce = {CommonPupControl::kPlusBallOffer, static_cast<int>(CommonState::coinLack)};
}

// A full bar pays one of its two rewards: claimed as it is, or more of it for a video.
void RewardPopup(Scene& scene, Node* layer, LobbyController* controller, UIManager* ui) {
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<CommonPupControl>(scene, layer, "RewardPopup", {540, 640}, "ig_ribbon", "Reward_Title",
                                                  true, card);
  popup->isReward = true;
  AnswerInGame(popup, ui);
  Node* rays = K::Child(scene, "Rays", card, {0, 60});
  K::AddSprite(rays, "ig_rays", {320, 320}, 2)->alpha = 0.9f;
  K::Spin(rays, 12);

  struct Reward {
    const char* name;
    const char* caption;  // which of the bar's two rewards it is
    const char* icon;
    const char* amount;
    const char* videoAmount;
    void (UIManager::*video)();
  };
  const Reward rewards[] = {{"Coins", "Reward_BarHalf", "ig_coin", "+5", "+50", &UIManager::ClickRewardAdBtn1},
                            {"Bomb", "Reward_BarFull", "ig_icon_bomb", "+1", "+2", &UIManager::ClickRweardAdBtn2}};
  for (size_t i = 0; i < 2; ++i) {
    const Reward& r = rewards[i];
    Node* picture = K::Child(scene, r.name, card, {0, 60});
    K::AddSprite(picture, r.icon, {150, 150}, 3);
    K::TextNode(scene, "Caption", picture, {0, 145}, r.caption, 34, Color::FromHex(K::kCardInk), 3, 460, false);
    K::TextNode(scene, "Amount", picture, {60, -60}, r.amount, 56, Color::FromHex(K::kGold), 4, 160);
    picture->SetActive(false);
    ui->rewardObj3[i] = picture;
    Node* video =
        K::GlossyButton(scene, "Video", card, {0, -235}, "ig_btn_blue", {380, 100}, "ig_icon_video", "Reward_Watch");
    if (CustomUILocalize* watch = K::Localized(video->Find("Text"))) {
      watch->AddDataStr = r.videoAmount;  // "+50 Watch"
      watch->isFront = true;
    }
    video->GetComponent<Button>()->onClick.push_back([ui, v = r.video] { (ui->*v)(); });
    video->SetActive(false);
    ui->rewardObj4[i] = video;
  }
  PopupKit::Answer(scene, card, "Claim", {0, -115}, "ig_btn_green", {380, 108}, "Reward_Claim",
                   [popup] { popup->YesBtnClick(); });
  ui->rewardPup = popup;
  controller->noticePup[1] = popup;
}

}  // namespace

void IngamePopups::Build(Scene& scene, Node* root, LobbyController* controller, UIManager* ui) {
  Node* popups = K::Child(scene, "Popups", root, {0, 0});
  popups->AddComponent<Panel>()->depth = 30;
  RewardPopup(scene, popups, controller, ui);
  CommonPupControl* common = PopupKit::CommonPopup(scene, popups, false);
  AnswerInGame(common, ui);
  ui->myCommonPup = common;
  controller->noticePup[0] = common;
  AdsMessagePupControl* ads = PopupKit::AdsMessage(scene, popups);
  ui->myAdsMessPup = ads;
  controller->adsPup = ads;
  ads->openChanged = [controller](bool open) { controller->adsPupOn = open; };
  // The plus-ball offer: a common popup of its own, so that the gift's can stand beside it.
  CommonPupControl* plusBall = PopupKit::CommonPopup(scene, popups, false);
  plusBall->contentTerms = {{CommonPupControl::kPlusBallOffer, "PlusBallOffer_Ingame"}};
  plusBall->node()->name = "PlusBallPopup";
  AnswerInGame(plusBall, ui);
  ui->plusBallPup = plusBall;
  controller->noticePup[2] = plusBall;
  Node* overlay = K::Child(scene, "LoadingLayer", root, {0, 0});
  overlay->AddComponent<Panel>()->depth = 40;
  ui->loading = PopupKit::Loading(scene, overlay);
}
