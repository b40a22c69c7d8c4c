/*
 * Builds the popups that scenes share out of HudKit parts and connects their buttons to the
 * control component of each popup. A popup is a root node with a card on it and, where it does not
 * rely on the shared background, a dim of its own. The roots start inactive, and the control is
 * returned so that the scene can add its own actions and open it. The loading overlay is the
 * exception in shape, with a spinner and text in place of a card and buttons.
 */
#include "scenes/PopupKit.h"

#include <utility>

#include "core/PopupTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICollider.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "popups/LoadingPupControl.h"
#include "popups/PopupBGClick.h"
#include "scenes/HudKit.h"
#include "services/CustomUILocalize.h"

using namespace engine;

namespace {

using K = HudKit;

constexpr Vec2 kScreen{720, 1280};
// Yes and No stand at -115 and 115, so at 200 wide they cover -215 to -15 and 15 to 215, with 30
// between them.
constexpr Vec2 kYesNo{200, 96};
constexpr Vec2 kOk{260, 96};

// The dim is drawn at depth 0, under the parts of its popup. The collider makes it a target for
// touches as well as a picture.
Node* Dim(Scene& scene, Node* parent, float alpha, const char* name = "Dim") {
  Node* dim = K::Child(scene, name, parent, {0, 0});
  K::AddSprite(dim, "ig_white", kScreen, 0)->color = Color::FromHex(0x070b1c, alpha);
  dim->AddComponent<UICollider>();
  return dim;
}

// The box is 460 wide on cards of 540, which leaves 40 at each side. The caller picks the height
// so that wrapped text keeps clear of the buttons.
Label* Content(Scene& scene, Node* card, const std::string& text, float height) {
  Label* label = K::TextNode(scene, "Content", card, {0, 50}, text, 34, Color::FromHex(K::kCardInk), 3, 460, false);
  label->overflow = Label::Overflow::Wrap;
  label->SetSize({460, height});
  return label;
}

}  // namespace

// Returns the root and hands the card back through `card`, since callers put their content on the
// card but show and hide the root. Pass false for `ownDim` when the popup uses the shared
// background; otherwise the screen would be darkened twice.
Node* PopupKit::PopupRoot(Scene& scene, Node* layer, const char* name, Vec2 size, const char* ribbon,
                          const std::string& title, bool ownDim, Node*& card) {
  Node* root = K::Child(scene, name, layer, {0, 0});
  if (ownDim) Dim(scene, root, 0.7f);
  card = K::Child(scene, "Card", root, {0, -20});
  K::Card(scene, card, size, ribbon, title);
  root->SetActive(false);
  return root;
}

// The popup's control must already be on the root, because the tween is stored in its PopupBase
// part.
void PopupKit::PopIn(Node* root, Node* card) { root->GetComponent<PopupBase>()->myTs = K::PopIn(card, 0.5f); }

Node* PopupKit::Answer(Scene& scene, Node* card, const char* name, Vec2 at, const char* face, Vec2 size,
                       const std::string& caption, std::function<void()> action) {
  Node* button = K::GlossyButton(scene, name, card, at, face, size, nullptr, caption);
  button->GetComponent<Button>()->onClick.push_back(std::move(action));
  return button;
}

// The fade is prepared but left disabled, and the node inactive, so nothing plays while the scene
// is built. PopupBGClick receives the tween as BackBg and can run it when a popup needs the
// background.
PopupBGClick* PopupKit::SharedBackground(Scene& scene, Node* layer) {
  Node* node = Dim(scene, layer, 0.7f, "PopupBG");
  auto* background = node->AddComponent<PopupBGClick>();
  auto* fade = node->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.2f;
  fade->curve = Tweener::Curve::EaseOut;
  fade->SetEnabled(false);
  background->BackBg = fade;
  node->SetActive(false);
  return background;
}

CommonPupControl* PopupKit::CommonPopup(Scene& scene, Node* layer, bool isLobby) {
  Node* card = nullptr;
  auto* popup =
      Popup<CommonPupControl>(scene, layer, "CommonPopup", {540, 460}, "ig_ribbon", "Common_Notice", true, card);
  popup->isLobby = isLobby;
  // The label starts empty and gets a localising component, because its text depends on the
  // purpose the popup is opened for.
  popup->myContentTxt = Content(scene, card, "", 160)->node()->AddComponent<CustomUILocalize>();
  // Each purpose's text is the term named after it.
  popup->contentTerms = {
      {static_cast<int>(CommonState::coinLack), "coinLack"},
      {static_cast<int>(CommonState::buyBall), "buyBall"},
      {static_cast<int>(CommonState::GetCoinAds), "GetCoinAds"},
      {static_cast<int>(CommonState::GetGift), "GetGift"},
      {static_cast<int>(CommonState::GetDailyReward), "GetDailyReward"},
      {static_cast<int>(CommonState::PreBall), "PreBall"},
      {static_cast<int>(CommonState::InternetConnect), "InternetConnect"},
      {static_cast<int>(CommonState::GameCenterLogin), "GameCenterLogin"},
      {static_cast<int>(CommonState::buyMonster), "buyMonster"},
      {CommonPupControl::kPlusBallOffer, "PlusBallOffer"},
  };
  // The slots are fixed: 0 is Yes, 1 is No, 2 is OK. OK lies across the inner parts of the other
  // two, so a question shows the pair and a notice shows OK alone. OK also calls YesBtnClick, so
  // confirming a notice takes the same path as a Yes.
  popup->myBtnArr[0] =
      Answer(scene, card, "Yes", {-115, -130}, "ig_btn_green", kYesNo, "Common_Yes", [popup] { popup->YesBtnClick(); });
  popup->myBtnArr[1] =
      Answer(scene, card, "No", {115, -130}, "ig_btn_orange", kYesNo, "Common_No", [popup] { popup->NoBtnClick(); });
  popup->myBtnArr[2] =
      Answer(scene, card, "OK", {0, -130}, "ig_btn_green", kOk, "Common_OK", [popup] { popup->YesBtnClick(); });
  return popup;
}

ExitPupControl* PopupKit::ExitPopup(Scene& scene, Node* layer, PopupBGClick* background) {
  Node* card = nullptr;
  auto* popup =
      Popup<ExitPupControl>(scene, layer, "ExitPopup", {540, 420}, "ig_ribbon_blue", "Quit_Title", false, card);
  Content(scene, card, "Quit_Ask", 120);
  // This popup is built without its own dim, so it depends on the background passed in, which must
  // live as long as the popup.
  popup->BGClick = background;
  Answer(scene, card, "Yes", {-115, -110}, "ig_btn_orange", kYesNo, "Common_Yes", [popup] { popup->ClickYesBtn(); });
  Answer(scene, card, "No", {115, -110}, "ig_btn_green", kYesNo, "Common_No", [popup] { popup->ClickNoBtn(); });
  return popup;
}

AdsMessagePupControl* PopupKit::AdsMessage(Scene& scene, Node* layer) {
  Node* card = nullptr;
  auto* popup =
      Popup<AdsMessagePupControl>(scene, layer, "AdsMessage", {540, 420}, "ig_ribbon_blue", "Common_Sorry", true, card);
  Label* text =
      K::TextNode(scene, "Content", card, {0, 40}, "Ads_NoVideo", 32, Color::FromHex(K::kCardInk), 3, 460, false);
  text->overflow = Label::Overflow::Wrap;
  text->SetSize({460, 140});
  Answer(scene, card, "OK", {0, -120}, "ig_btn_green", {260, 96}, "Common_OK", [popup] { popup->ClosePupTPTS(); });
  return popup;
}

// There is no button here, so the player cannot dismiss the overlay from it; closing is left to
// LoadingPupControl. The dim comes first, and spinner and text lie one depth above it.
LoadingPupControl* PopupKit::Loading(Scene& scene, Node* layer) {
  Node* root = K::Child(scene, "Loading", layer, {0, 0});
  Dim(scene, root, 0.6f);
  Node* spinner = K::Child(scene, "Spinner", root, {0, 30});
  K::AddSprite(spinner, "ig_spinner", {110, 110}, 1);
  K::Spin(spinner, 1);
  K::TextNode(scene, "Text", root, {0, -60}, "Common_Loading", 34, Color::White(), 1, 300);
  auto* loading = root->AddComponent<LoadingPupControl>();
  root->SetActive(false);
  return loading;
}
