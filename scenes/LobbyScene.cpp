/*
 * Builds the lobby as one node tree and connects its buttons, labels and popups to LobbyManager.
 * Build goes from back to front: background, the scrolled views, the bars and tabs, the popups,
 * the loading layer. Helpers store the nodes they make in the manager's fields, and clicks mostly
 * call back into the manager. The view and mode tables drive both the construction and the path
 * lookups, so the two agree. When the scene starts, Start applies a pending FirstGame request to
 * DataManager and only then writes the caption of the game that Play will start.
 */
#include "scenes/LobbyScene.h"

#include <array>
#include <initializer_list>
#include <string>

#include "core/GameMode.h"
#include "core/LobbyState.h"
#include "core/PopupTypes.h"
#include "core/ServiceTypes.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"
#include "lobby/GameStartBtn.h"
#include "lobby/GroupContents.h"
#include "lobby/LobbyManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "popups/LoadingPupControl.h"
#include "scenes/CharacterView.h"
#include "scenes/FirstGame.h"
#include "scenes/GroupContentsPopup.h"
#include "scenes/HousingView.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "scenes/StageMapPopup.h"
#include "services/CustomUILocalize.h"
#include "services/SoundManager.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

// With its centre at 20 and a height of 920, the view area runs from -440 to 480. Its top meets
// the lower edge of the top bar (centre 520, height 80), and its bottom stays clear of the tabs,
// which end at -530.
constexpr float kViewWidth = 720;
constexpr float kViewHeight = 920;
constexpr float kViewsY = 20;  // the views sit between the top bar and the tabs

// The node name is used twice, for the view under Content and for its tab under Tabs. The other
// two strings are localisation terms.
struct ViewInfo {
  const char* node;
  const char* tab;
  const char* waiting;  // what a view without content yet will hold; nullptr for a built view
};
// The order must match the values of LobbyState: Tabs casts the index to a LobbyState, and TabPath
// and Build index by one. It is also the left-to-right order of the views and the tabs, with Home
// in the middle.
constexpr std::array<ViewInfo, 5> kViews{{
    {"Shop", "Lobby_Tab_Shop", "Lobby_Soon_Shop"},
    {"Character", "Lobby_Tab_Balls", nullptr},
    {"Home", "Lobby_Tab_Home", nullptr},
    {"Housing", "Lobby_Tab_Housing", nullptr},
    {"Mode", "Lobby_Tab_Modes", nullptr},
}};

// `node` names the mode's row and becomes part of the path that ModeButtonPath returns, so
// renaming it changes that path.
struct ModeInfo {
  GameMode mode;
  const char* node;
  const char* picture;
  const char* title;
};
// The rows of the mode view appear from top to bottom in this order. STAGEBOSS has no row of its
// own, because it belongs to the stage mode.
constexpr std::array<ModeInfo, 4> kModes{{
    {GameMode::STAGE, "Stage", "lb_mode_stage", "Mode_Stages"},
    {GameMode::BALL100, "Ball100", "ig_mode_ball100", "Mode_Ball100"},
    {GameMode::CLASSIC, "Classic", "ig_mode_classic", "Mode_Classic"},
    {GameMode::SHOOTING, "Shooting", "ig_mode_shooting", "Mode_Shooting"},
}};

// The home view's caption of the game Play starts: "Stage 12", "100 Balls" …
void ShowModeCaption(engine::Label& caption, GameMode mode, int stage) {
  // The two stage modes leave the switch for the one caption that takes a number; the others
  // return with a fixed term. `stage` is ignored for them.
  switch (mode) {
    case GameMode::BALL100:
      return CustomUILocalize::Show(caption, "Mode_Ball100");
    case GameMode::CLASSIC:
      return CustomUILocalize::Show(caption, "Mode_Classic");
    case GameMode::SHOOTING:
      return CustomUILocalize::Show(caption, "Mode_Shooting");
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      break;
  }
  CustomUILocalize::Show(caption, "Lobby_Tab_Stage", stage);
}

// A button inside a view also drags the views.
void Draggable(Node* button, engine::ScrollView* scroll) {
  button->AddComponent<engine::DragScrollView>()->scrollView = scroll;
}

// Our own strip where a banner advertisement would be; no advertising network is connected.
void Banner(engine::Scene& scene, Node* root, LobbyManager* manager) {
  // The strip covers 560 to 640, directly above the top bar, which covers 480 to 560.
  Node* banner = K::Child(scene, "FakeBanner", root, {0, 600});
  K::AddSprite(banner, "ig_banner", {720, 80}, 10, true);
  K::TextNode(scene, "Text", banner, {0, 0}, "Lobby_Banner", 28, Color::White(), 11, 640);
  manager->fakeBannerObj = banner;
}

void TopBar(engine::Scene& scene, Node* root, LobbyManager* manager) {
  Node* bar = K::Child(scene, "TopBar", root, {0, 520});
  K::AddSprite(bar, "ig_topbar", {720, 80}, 5, true);
  K::AddSprite(K::Child(scene, "CoinIcon", bar, {-310, 0}), "ig_coin", {48, 48}, 11);
  // The coin and star labels start empty; the manager holds them and supplies their text.
  manager->myCoin = K::TextNode(scene, "Coins", bar, {-195, 2}, "", 36, Color::White(), 11, 180);
  // Coins for a video.
  Node* video = K::GlossyButton(scene, "CoinVideo", bar, {-50, 0}, "ig_btn_green", {84, 60}, "ig_icon_video", "");
  video->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->ClickWatchAdsBtn(); });
  K::AddSprite(K::Child(scene, "StarIcon", bar, {70, 0}), "ig_star", {52, 52}, 11);
  manager->TotalStarCountTxt = K::TextNode(scene, "Stars", bar, {190, 2}, "", 36, Color::White(), 11, 180);
}

// A new sign in the corner of a button, hidden until its news comes.
Node* NewSign(engine::Scene& scene, Node* button, Vec2 at) {
  Node* sign = K::Child(scene, "NewSign", button, at);
  K::AddSprite(sign, "lb_new", {44, 44}, 8);
  sign->SetActive(false);
  return sign;
}

constexpr int kTabCaption = 28;

void Tabs(engine::Scene& scene, Node* root, LobbyManager* manager) {
  Node* tabs = K::Child(scene, "Tabs", root, {0, -585});
  K::AddSprite(tabs, "ig_bottombar", {720, 110}, 4, true);
  for (size_t i = 0; i < kViews.size(); ++i) {
    // Five tabs at a step of 144 stand at -288, -144, 0, 144 and 288. Each is 136 wide, which
    // leaves a gap of 8.
    Node* tab = K::GlossyButton(scene, kViews[i].node, tabs, {-288.0f + 144.0f * static_cast<float>(i), 0},
                                LobbyManager::kTabFace, {136, 90}, nullptr, kViews[i].tab);
    // The manager keeps the face sprite of each tab under the same index as its view.
    manager->tabFaces[i] = tab->GetComponent<engine::Sprite>();
    // One size for every tab's caption, which the longest ("Housing") fits at: none shrinks alone.
    auto* caption = tab->Find("Text")->GetComponent<engine::Label>();
    caption->fontSize = kTabCaption;
    caption->maxWidth = 124;
    const auto view = static_cast<LobbyState>(i);
    // Slot 0 of NewSignObj is the sign on the Housing tab; slot 1 is filled in HomeView with the
    // one on the map button.
    if (view == LobbyState::Housing) manager->NewSignObj[0] = NewSign(scene, tab, {52, 30});
    // `view` is captured by value, so each tab keeps its own view after the loop has moved on.
    tab->GetComponent<engine::Button>()->onClick.push_back([manager, view] { manager->ShowView(view); });
  }
}

void HomeView(engine::Scene& scene, Node* view, LobbyScene* lobby, LobbyManager* manager, engine::ScrollView* scroll,
              engine::Label*& modeCaption) {
  K::TextNode(scene, "Title", view, {0, 310}, "Game_Title", 84, Color::FromHex(K::kGold), 2, 660);
  // `modeCaption` is a reference to the scene's own label pointer, so this assignment is what
  // gives LobbyScene::Start a label to write to. The text stays empty until then.
  modeCaption = K::TextNode(scene, "Mode", view, {0, 120}, "", 44, Color::White(), 2, 600);
  Node* start = K::GlossyButton(scene, "Start", view, {0, -60}, "ig_btn_green", {360, 120}, nullptr, "Lobby_Play");
  start->GetComponent<engine::Button>()->onClick.push_back([lobby] { lobby->ClickStart(); });
  Draggable(start, scroll);
  Node* map = K::GlossyButton(scene, "Map", view, {0, -170}, "ig_btn_blue", {300, 90}, nullptr, "Lobby_StageMap");
  map->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->ClickStageMapBtn(); });
  Draggable(map, scroll);
  manager->NewSignObj[1] = NewSign(scene, map, {135, 30});
  // The star gift: its goal until it is met, then the gift button.
  Node* goal = K::Child(scene, "StarGoal", view, {0, -260});
  K::AddSprite(K::Child(scene, "Star", goal, {-250, 0}), "ig_star", {56, 56}, 3);
  manager->StarRewardCountTxt = K::TextNode(scene, "Text", goal, {30, 0}, "", 32, Color::White(), 3, 500);
  Node* gift =
      K::GlossyButton(scene, "StarGift", view, {0, -260}, "ig_btn_orange", {380, 100}, "ig_gift", "Lobby_StarGift");
  gift->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->ClickStarCollectReward(); });
  Draggable(gift, scroll);
  // Goal and gift button stand at the same place, so only one of them should show at a time. The
  // order matters to whoever indexes the list: 0 is the goal, 1 the gift.
  manager->StarRewardBtnObjs = {goal, gift};
  // The developer's language button (test mode only): its caption is the language's own name.
  Node* language = K::GlossyButton(scene, "Language", view, {250, 420}, "ig_btn_orange", {170, 60}, nullptr, "");
  language->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->TestLocalizationButtonClick(); });
  manager->testLanguageBtn = language;
  manager->testLanguageTxt = language->Find("Text")->GetComponent<engine::Label>();
  // Hidden by default, so the button appears only if something switches its node on.
  language->SetActive(false);
}

void ModeView(engine::Scene& scene, Node* view, LobbyManager* manager, engine::ScrollView* scroll) {
  K::TextNode(scene, "Title", view, {0, 400}, "Lobby_GameModes", 56, Color::FromHex(K::kGold), 2, 600);
  for (size_t i = 0; i < kModes.size(); ++i) {
    const ModeInfo& m = kModes[i];
    // The four rows stand at 240, 50, -140 and -330. At 170 high and a step of 190 they leave gaps
    // of 20, and the last ends at -415, inside the view's lower edge of -460.
    Node* row = K::Child(scene, m.node, view, {0, 240.0f - 190.0f * static_cast<float>(i)});
    K::AddSprite(row, "ig_card", {620, 170}, 1, true);
    K::AddSprite(K::Child(scene, "Picture", row, {-220, 0}), m.picture, {140, 140}, 2);
    K::TextNode(scene, "Title", row, {-20, 38}, m.title, 40, Color::FromHex(K::kCardInk), 2, 260, false);
    engine::Label* detail =
        K::TextNode(scene, "Detail", row, {-20, -22}, "", 28, Color::FromHex(K::kCardInk), 2, 260, false);
    // The stage row needs room for two buttons, so its Play button is lower in height and moved
    // up: it covers -8 to 68, and the map button below it covers -75 to -13. The other rows have
    // one centred button.
    const bool stage = m.mode == GameMode::STAGE;
    Node* play = K::GlossyButton(scene, "Play", row, {200, stage ? 30.0f : 0.0f}, "ig_btn_green",
                                 {170, stage ? 76.0f : 90.0f}, nullptr, "Lobby_Play");
    Draggable(play, scroll);
    if (stage) {
      // The stage mode plays the furthest open stage, or its map to pick another.
      manager->startButtonLabel = detail;
      play->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->StartStageGame(); });
      Node* map = K::GlossyButton(scene, "Map", row, {200, -44}, "ig_btn_blue", {170, 62}, nullptr, "Lobby_Map");
      map->GetComponent<engine::Button>()->onClick.push_back([manager] { manager->ClickStageMapBtn(); });
      Draggable(map, scroll);
    } else {
      // These buttons get no click handler here; GameStartBtn is told its mode through myIdx. The
      // conditional expression that follows selects one of the manager's three score fields and
      // stores this row's detail label in it. A fourth such mode would fall into the shooting
      // field unless a case is added.
      play->AddComponent<GameStartBtn>()->myIdx = m.mode;
      (m.mode == GameMode::BALL100   ? manager->Ball100BestScore
       : m.mode == GameMode::CLASSIC ? manager->ClassicBestScore
                                     : manager->ShootingBestScore) = detail;
    }
  }
}

// A view whose content is still to come says what it will hold.
void WaitingView(engine::Scene& scene, Node* view, const char* text) {
  // The text wraps inside a fixed box, so a long translation grows downwards in lines and not past
  // the view's sides.
  auto* label = K::TextNode(scene, "Soon", view, {0, 0}, text, 36, Color::White(), 2, 560);
  label->overflow = engine::Label::Overflow::Wrap;
  label->SetSize({560, 300});
}

// The shared popups in the lobby: the ones that become the current popup (the back key's), what
// the common popup's answers do here, and the loading overlay's end of the lobby's wait.
void AnswerPopups(LobbyManager* manager) {
  // The manager's popup pointers must be set by now, as they are dereferenced here. All three
  // popups share one slot, manager->curPopup.
  for (PopupBase* popup :
       std::initializer_list<PopupBase*>{manager->exitPup, manager->commonPup, manager->myAdsMessPup}) {
    popup->currentPopup = &manager->curPopup;
  }
  manager->commonPup->afterYes = [manager] { manager->CallLoadingPup(1); };
  // The star gift is paid however its notice closes: by its button or by the back key.
  manager->commonPup->closeActions[static_cast<int>(CommonState::GetGift)] = [manager] {
    if (SoundManager::instance) SoundManager::instance->ChangeEffects(8, 0.5f);
    manager->GetGiftCoin();
    DataManager::instance->LogAnalyticsEvent(AnalyticsType::menu, 4);
  };
  // The end of the loading overlay clears isLoad; without this the manager would keep the flag set
  // after the overlay is gone.
  manager->loadingPup->closed = [manager] { manager->isLoad = false; };
  CommonPupControl* common = manager->commonPup;
  // SetData and SubData are read when Yes is pressed, not now. Whoever opens the popup must
  // therefore set them before the answer, and they must still hold the same ball at that point.
  common->yesActions[static_cast<int>(CommonState::buyBall)] = [manager, common] {
    manager->BuyCharBall(common->SetData, common->SubData);
  };
  common->yesActions[static_cast<int>(CommonState::PreBall)] = [manager, common] {
    manager->WatchPreCharBallAds(common->SetData);
  };
}

}  // namespace

// The Housing view, for example, gives "Lobby/Tabs/Housing". The value is used as an index without
// a check, so it must be one of the five views.
std::string LobbyScene::TabPath(LobbyState view) {
  return std::string(kTabs) + "/" + kViews[static_cast<size_t>(view)].node;
}

// CLASSIC gives "Lobby/Views/Content/Mode/Classic/Play". A mode without a row, such as STAGEBOSS,
// gives an empty string.
std::string LobbyScene::ModeButtonPath(GameMode mode) {
  for (const ModeInfo& m : kModes) {
    if (m.mode == mode) return std::string(kModeView) + "/" + m.node + "/Play";
  }
  return {};
}

void LobbyScene::Build(engine::Scene& scene, FirstGame* request) {
  scene.BeginBuild();
  Node* root = scene.CreateNode("Lobby");
  root->AddComponent<engine::Panel>()->depth = 0;
  auto* lobby = root->AddComponent<LobbyScene>();
  // Only the pointer is kept. The request is read in Start, after Build has returned, so the
  // object must live at least that long.
  lobby->request_ = request;
  K::AddSprite(K::Child(scene, "Background", root, {0, 0}), "ig_white", {720, 1280}, 0)->color =
      Color::FromHex(0x1b2452);
  // The manager is created before the views and popups because their click handlers capture this
  // pointer and the helpers fill its fields.
  auto* manager = root->AddComponent<LobbyManager>();

  Node* views = K::Child(scene, "Views", root, {0, kViewsY});
  auto* clip = views->AddComponent<engine::Panel>();
  clip->depth = 1;
  clip->clipping = true;
  // The rectangle is centred on the node: x from -360 to 360, y from -460 to 460. Exactly one view
  // fits in it, and its neighbours are cut off.
  clip->clipRect = {-kViewWidth / 2, -kViewHeight / 2, kViewWidth, kViewHeight};
  // The collider covers the same area as the clip, so a drag can begin on any free spot of a view.
  // Buttons lie over it and pass their drags on through Draggable.
  auto* area = views->AddComponent<engine::UICollider>();
  area->size = {kViewWidth, kViewHeight};
  area->depth = 1;
  auto* scroll = views->AddComponent<engine::ScrollView>();
  scroll->movement = engine::ScrollView::Movement::Horizontal;
  scroll->onDragFinished.push_back([manager] { manager->CallScrollView(); });
  scroll->content = K::Child(scene, "Content", views, {0, 0});
  manager->mainScroll = scroll;
  for (size_t i = 0; i < kViews.size(); ++i) {
    // The views stand one width apart at -1440, -720, 0, 720 and 1440. With the content at 0, the
    // third view, Home, is the one in sight.
    Node* view = K::Child(scene, kViews[i].node, scroll->content, {kViewWidth * (static_cast<float>(i) - 2), 0});
    K::AddSprite(view, "lb_view", {kViewWidth, kViewHeight}, 1, true);
    manager->mainViews[i] = view;
    if (kViews[i].waiting) WaitingView(scene, view, kViews[i].waiting);
  }
  HomeView(scene, manager->mainViews[static_cast<size_t>(LobbyState::Lobby)], lobby, manager, scroll, lobby->mode_);
  ModeView(scene, manager->mainViews[static_cast<size_t>(LobbyState::Mode)], manager, scroll);

  Banner(scene, root, manager);
  TopBar(scene, root, manager);
  Tabs(scene, root, manager);
  auto* problem = K::TextNode(scene, "Problem", root, {0, -420}, "", 28, Color::White(), 12, 640);
  problem->overflow = engine::Label::Overflow::Wrap;
  problem->SetSize({640, 200});
  // The label is hidden by disabling the component while its node stays active, so showing it
  // means enabling the label again.
  problem->SetEnabled(false);
  manager->startProblem = problem;

  Node* popups = K::Child(scene, "Popups", root, {0, 0});
  // The panels are layered by depth: views 1, popups 30, loading overlay 40, focus ring 45. The
  // overlay therefore covers an open popup too.
  popups->AddComponent<engine::Panel>()->depth = 30;
  // One dimmed background serves the exit popup and those of the character and housing views. It
  // is made first because each of them is handed the pointer.
  PopupBGClick* background = PopupKit::SharedBackground(scene, popups);
  manager->exitPup = PopupKit::ExitPopup(scene, popups, background);
  manager->stagePup = StageMapPopup::Build(scene, popups);
  manager->commonPup = PopupKit::CommonPopup(scene, popups, true);
  manager->myAdsMessPup = PopupKit::AdsMessage(scene, popups);
  manager->myBallView = CharacterView::Build(scene, manager->mainViews[static_cast<size_t>(LobbyState::Character)],
                                             popups, background, scroll);
  HousingView::Build(scene, manager->mainViews[static_cast<size_t>(LobbyState::Housing)], popups, background, scroll,
                     manager);
  // The Upgrades button belongs to the home view but is added here, because its click needs the
  // upgrades popup, and that needs the popup layer.
  GroupContents* upgrades = GroupContentsPopup::Build(scene, popups);
  Node* upgrade = K::GlossyButton(scene, "Upgrades", manager->mainViews[static_cast<size_t>(LobbyState::Lobby)],
                                  {0, -375}, "ig_btn_blue", {300, 90}, "ig_icon_double", "Lobby_Upgrades");
  upgrade->GetComponent<engine::Button>()->onClick.push_back([upgrades] { upgrades->CallPupTPTS(); });
  Draggable(upgrade, scroll);
  Node* overlay = K::Child(scene, "LoadingLayer", root, {0, 0});
  overlay->AddComponent<engine::Panel>()->depth = 40;
  manager->loadingPup = PopupKit::Loading(scene, overlay);
  // This has to follow the creation of the exit, common, no-video and loading popups, whose
  // pointers it uses.
  AnswerPopups(manager);
  K::FocusRing(scene, root, 45);
  scene.EndBuild();
}

// Without a DataManager the caption stays empty and the request stays pending. Mode and stage are
// applied separately, so a request may carry just one of them. Clearing goes through the pointer,
// so a later lobby built with the same object does not apply it again.
void LobbyScene::Start() {
  DataManager* data = DataManager::instance;
  if (!data) return;
  if (request_) {
    if (request_->mode) data->SetCurGameMode(*request_->mode);
    if (request_->stage) data->SetCurGameStage(*request_->stage);
    *request_ = {};
  }
  // This comes after the request, so the caption already shows the requested mode and stage.
  ShowModeCaption(*mode_, ModeToPlay(), data->CurGameStage());
}

// DataManager must exist here. After a boss stage the stored mode is STAGEBOSS, and Play gets
// STAGE; any other mode passes unchanged.
GameMode LobbyScene::ModeToPlay() const {
  const GameMode mode = DataManager::instance->CurGameMode();
  return mode == GameMode::STAGEBOSS ? GameMode::STAGE : mode;
}

// The mode is read again at the click, so a change made in DataManager since Start counts even
// though the caption was written earlier.
void LobbyScene::ClickStart() {
  if (LobbyManager::instance) LobbyManager::instance->StartGame(ModeToPlay());
}
