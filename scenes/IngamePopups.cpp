#include "scenes/IngamePopups.h"

#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "lobby/AdsMessagePupControl.h"
#include "lobby/CommonPupControl.h"
#include "lobby/LoadingPupControl.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"

using namespace engine;

namespace {

using K = HudKit;

constexpr Vec2 kScreen{720, 1280};
constexpr Vec2 kYesNo{200, 96};

// A popup object of type T: hidden, over a dimmed screen that takes the touches meant for what lies
// under it, with a card of `size` that pops in. Returns the popup; `card` is where its content goes.
template <class T>
T* Popup(Scene& scene, Node* layer, const char* name, Vec2 size, const char* ribbon, const std::string& title,
         Node*& card) {
  Node* root = K::Child(scene, name, layer, {0, 0});
  Node* dim = K::Child(scene, "Dim", root, {0, 0});
  K::AddSprite(dim, "ig_white", kScreen, 0)->color = Color::FromHex(0x070b1c, 0.7f);
  dim->AddComponent<UICollider>();
  card = K::Child(scene, "Card", root, {0, -20});
  K::Card(scene, card, size, ribbon, title);
  auto* popup = root->AddComponent<T>();
  popup->myTs = K::PopIn(card, 0.5f);
  root->SetActive(false);
  return popup;
}

Node* Answer(Scene& scene, Node* card, const char* name, Vec2 at, const char* face, Vec2 size, const char* icon,
             const std::string& caption, std::function<void()> action) {
  Node* button = K::GlossyButton(scene, name, card, at, face, size, icon, caption);
  button->GetComponent<Button>()->onClick.push_back(std::move(action));
  return button;
}

// A full bar pays one of its two rewards: claimed as it is, or more of it for a video.
void RewardPopup(Scene& scene, Node* layer, LobbyController* controller, UIManager* ui) {
  Node* card = nullptr;
  auto* popup = Popup<CommonPupControl>(scene, layer, "RewardPopup", {540, 640}, "ig_ribbon", "Reward!", card);
  popup->isReward = true;
  K::TextNode(scene, "Caption", card, {0, 205}, "Bonus bar full!", 34, Color::FromHex(K::kCardInk), 3, 460, false);
  Node* rays = K::Child(scene, "Rays", card, {0, 60});
  K::AddSprite(rays, "ig_rays", {320, 320}, 2)->alpha = 0.9f;
  K::Spin(rays, 12);

  struct Reward {
    const char* name;
    const char* icon;
    const char* amount;
    const char* videoAmount;
    void (UIManager::*video)();
  };
  const Reward rewards[] = {{"Coins", "ig_coin", "+5", "+50", &UIManager::ClickRewardAdBtn1},
                            {"Bomb", "ig_icon_bomb", "+1", "+2", &UIManager::ClickRweardAdBtn2}};
  for (size_t i = 0; i < 2; ++i) {
    const Reward& r = rewards[i];
    Node* picture = K::Child(scene, r.name, card, {0, 60});
    K::AddSprite(picture, r.icon, {150, 150}, 3);
    K::TextNode(scene, "Amount", picture, {60, -60}, r.amount, 56, Color::FromHex(K::kGold), 4, 160);
    picture->SetActive(false);
    ui->rewardObj3[i] = picture;
    Node* video = Answer(scene, card, "Video", {0, -235}, "ig_btn_blue", {380, 100}, "ig_icon_video",
                         std::string(r.videoAmount) + " Watch", [ui, v = r.video] { (ui->*v)(); });
    video->SetActive(false);
    ui->rewardObj4[i] = video;
  }
  Answer(scene, card, "Claim", {0, -115}, "ig_btn_green", {380, 108}, nullptr, "Claim",
         [popup] { popup->YesBtnClick(); });
  ui->rewardPup = popup;
  controller->noticePup[1] = popup;
}

void CommonPopup(Scene& scene, Node* layer, LobbyController* controller, UIManager* ui) {
  Node* card = nullptr;
  auto* popup = Popup<CommonPupControl>(scene, layer, "CommonPopup", {540, 460}, "ig_ribbon", "Notice", card);
  Label* text = K::TextNode(scene, "Content", card, {0, 50}, "", 34, Color::FromHex(K::kCardInk), 3, 460, false);
  text->overflow = Label::Overflow::Wrap;
  text->SetSize({460, 160});
  popup->myContentTxt = text;
  popup->contentTexts[static_cast<int>(CommonState::GetGift)] = "A free gift for you!\n+30 coins";
  popup->myBtnArr[0] = Answer(scene, card, "Yes", {-115, -130}, "ig_btn_green", kYesNo, nullptr, "Yes",
                              [popup] { popup->YesBtnClick(); });
  popup->myBtnArr[1] =
      Answer(scene, card, "No", {115, -130}, "ig_btn_orange", kYesNo, nullptr, "No", [popup] { popup->NoBtnClick(); });
  popup->myBtnArr[2] =
      Answer(scene, card, "OK", {0, -130}, "ig_btn_green", {260, 96}, nullptr, "OK", [popup] { popup->YesBtnClick(); });
  ui->myCommonPup = popup;
  controller->noticePup[0] = popup;
}

void AdsMessage(Scene& scene, Node* layer, LobbyController* controller, UIManager* ui) {
  Node* card = nullptr;
  auto* popup = Popup<AdsMessagePupControl>(scene, layer, "AdsMessage", {540, 420}, "ig_ribbon_blue", "Sorry", card);
  Label* text =
      K::TextNode(scene, "Content", card, {0, 40}, "No video is available right now.\nPlease try again later.", 32,
                  Color::FromHex(K::kCardInk), 3, 460, false);
  text->overflow = Label::Overflow::Wrap;
  text->SetSize({460, 140});
  Answer(scene, card, "OK", {0, -120}, "ig_btn_green", {260, 96}, nullptr, "OK", [popup] { popup->ClosePupTPTS(); });
  ui->myAdsMessPup = popup;
  controller->adsPup = popup;
}

void Loading(Scene& scene, Node* layer, UIManager* ui) {
  Node* root = K::Child(scene, "Loading", layer, {0, 0});
  Node* dim = K::Child(scene, "Dim", root, {0, 0});
  K::AddSprite(dim, "ig_white", kScreen, 0)->color = Color::FromHex(0x070b1c, 0.6f);
  dim->AddComponent<UICollider>();
  Node* spinner = K::Child(scene, "Spinner", root, {0, 30});
  K::AddSprite(spinner, "ig_spinner", {110, 110}, 1);
  K::Spin(spinner, 1);
  K::TextNode(scene, "Text", root, {0, -60}, "Loading...", 34, Color::White(), 1, 300);
  ui->loading = root->AddComponent<LoadingPupControl>();
  root->SetActive(false);
}

}  // namespace

void IngamePopups::Build(Scene& scene, Node* root, LobbyController* controller, UIManager* ui) {
  Node* popups = K::Child(scene, "Popups", root, {0, 0});
  popups->AddComponent<Panel>()->depth = 30;
  RewardPopup(scene, popups, controller, ui);
  CommonPopup(scene, popups, controller, ui);
  AdsMessage(scene, popups, controller, ui);
  Node* overlay = K::Child(scene, "LoadingLayer", root, {0, 0});
  overlay->AddComponent<Panel>()->depth = 40;
  Loading(scene, overlay, ui);
}
