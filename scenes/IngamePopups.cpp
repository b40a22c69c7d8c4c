#include "scenes/IngamePopups.h"

#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "lobby/AdsMessagePupControl.h"
#include "lobby/CommonPupControl.h"
#include "lobby/LoadingPupControl.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"

using namespace engine;

namespace {

using K = HudKit;

// A full bar pays one of its two rewards: claimed as it is, or more of it for a video.
void RewardPopup(Scene& scene, Node* layer, LobbyController* controller, UIManager* ui) {
  Node* card = nullptr;
  auto* popup =
      PopupKit::Popup<CommonPupControl>(scene, layer, "RewardPopup", {540, 640}, "ig_ribbon", "Reward!", true, card);
  popup->isReward = true;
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
  const Reward rewards[] = {{"Coins", "Bonus bar halfway!", "ig_coin", "+5", "+50", &UIManager::ClickRewardAdBtn1},
                            {"Bomb", "Bonus bar full!", "ig_icon_bomb", "+1", "+2", &UIManager::ClickRweardAdBtn2}};
  for (size_t i = 0; i < 2; ++i) {
    const Reward& r = rewards[i];
    Node* picture = K::Child(scene, r.name, card, {0, 60});
    K::AddSprite(picture, r.icon, {150, 150}, 3);
    K::TextNode(scene, "Caption", picture, {0, 145}, r.caption, 34, Color::FromHex(K::kCardInk), 3, 460, false);
    K::TextNode(scene, "Amount", picture, {60, -60}, r.amount, 56, Color::FromHex(K::kGold), 4, 160);
    picture->SetActive(false);
    ui->rewardObj3[i] = picture;
    Node* video = K::GlossyButton(scene, "Video", card, {0, -235}, "ig_btn_blue", {380, 100}, "ig_icon_video",
                                  std::string(r.videoAmount) + " Watch");
    video->GetComponent<Button>()->onClick.push_back([ui, v = r.video] { (ui->*v)(); });
    video->SetActive(false);
    ui->rewardObj4[i] = video;
  }
  PopupKit::Answer(scene, card, "Claim", {0, -115}, "ig_btn_green", {380, 108}, "Claim",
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
  ui->myCommonPup = common;
  controller->noticePup[0] = common;
  AdsMessagePupControl* ads = PopupKit::AdsMessage(scene, popups);
  ui->myAdsMessPup = ads;
  controller->adsPup = ads;
  // The plus-ball offer: a common popup of its own, so that the gift's can stand beside it.
  CommonPupControl* plusBall = PopupKit::CommonPopup(scene, popups, false);
  plusBall->contentTexts = {{CommonPupControl::kPlusBallOffer, "Watch a video for 20 more balls this turn?"}};
  plusBall->node()->name = "PlusBallPopup";
  ui->plusBallPup = plusBall;
  controller->noticePup[2] = plusBall;
  Node* overlay = K::Child(scene, "LoadingLayer", root, {0, 0});
  overlay->AddComponent<Panel>()->depth = 40;
  ui->loading = PopupKit::Loading(scene, overlay);
}
