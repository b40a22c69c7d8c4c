/*
 * Builds the housing's pages and popups and links them to the components that run them. Build puts
 * a PuzzleSetItemControl on the view, fills it with one page per set, then creates the completion,
 * reward and help popups and stores them in the LobbyManager. The lists made along the way (pages,
 * characters, reward displays) are indexed by set number, so they must be filled in set order.
 * Most of these alternatives lie on the same spot, with one meant to be seen at a time.
 */
#include "scenes/HousingView.h"

#include <string>

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "lobby/BallNCharAniControl.h"
#include "lobby/HouCompleteControl.h"
#include "lobby/HouInfoControl.h"
#include "lobby/HousingObjectControl.h"
#include "lobby/HousingSetControl.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzlePupControl.h"
#include "lobby/PuzzleRewardPupControl.h"
#include "lobby/PuzzleSetItemControl.h"
#include "popups/PopupBGClick.h"
#include "scenes/CharacterView.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/HousingArt.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using K = HudKit;

namespace {

// Shared by the picture, its lock and the two arrows, so that they stay on one line.
constexpr float kPictureY = 70;
// Localization terms by set number. A larger kSets would still compile and leave null names at the
// end, so the two must grow together.
constexpr const char* kSetNames[HousingArt::kSets] = {"House_Set0", "House_Set1", "House_Set2", "House_Set3",
                                                      "House_Set4"};

// The two balls a set gives, side by side.
void RewardBalls(engine::Scene& scene, Node* parent, int set, Vec2 at, float size) {
  // The offsets are plus and minus 0.6 of the ball's size about the given point: at size 64 the
  // centres are 38.4 to either side, leaving a gap of 12.8.
  for (int i = 0; i < 2; ++i) {
    const int ball = DataManager::housingRewardBalls[set][i];
    K::AddSprite(K::Child(scene, ("Ball" + std::to_string(i)).c_str(), parent,
                          {at.x + (static_cast<float>(i) - 0.5f) * size * 1.2f, at.y}),
                 BallArt::CharacterPortraitName(ball).c_str(), {size, size}, 6);
  }
}

// One set's page: the picture (each missing piece a faint shadow of itself), the completed ribbon,
// the count and its bar, what the set gives, the hint, the lock.
HousingSetControl* SetPage(engine::Scene& scene, Node* view, int set) {
  // Every page is placed at the view's origin, and the set number in its name tells them apart.
  Node* node = K::Child(scene, ("Set" + std::to_string(set)).c_str(), view, {0, 0});
  auto* page = node->AddComponent<HousingSetControl>();
  page->myHousingIdx = set;
  K::TextNode(scene, "Name", node, {0, 345}, kSetNames[set], 36, Color::White(), 3, 440);
  Node* picture = K::Child(scene, "Picture", node, {0, kPictureY});
  K::AddSprite(picture, HousingArt::BackdropName(set).c_str(), {HousingArt::kWidth, HousingArt::kHeight}, 2);
  for (int p = 0; p < HousingArt::kPieces; ++p) {
    // The art gives a piece's rectangle from the picture's top left corner with y downwards, while
    // nodes are placed by their centre from the picture's centre with y upwards. A piece in the
    // exact middle thus comes out at {0, 0}.
    const engine::Rect place = HousingArt::PiecePlace(set, p);
    const Vec2 at{place.x + place.w / 2 - HousingArt::kWidth / 2, HousingArt::kHeight / 2 - (place.y + place.h / 2)};
    const std::string art = HousingArt::PieceName(set, p);
    Node* slot = K::Child(scene, ("Piece" + std::to_string(p)).c_str(), picture, at);
    // The shadow is a child of its own beside Obj, so it stays when the piece itself is hidden. It
    // uses the same art and size, and therefore disappears behind the piece once that is shown.
    engine::Sprite* shadow = K::AddSprite(K::Child(scene, "Shadow", slot, {0, 0}), art.c_str(), {place.w, place.h}, 3);
    shadow->color = Color::FromHex(0x1b2452, 0.28f);
    Node* obj = K::Child(scene, "Obj", slot, {0, 0});
    // Later pieces are drawn over earlier ones, so the piece order in the art decides what
    // overlaps what.
    K::AddSprite(obj, art.c_str(), {place.w, place.h}, 4 + p);
    auto* piece = slot->AddComponent<HousingObjectControl>();
    // A running number over all sets: piece 2 of set 1 is housingItem + 2. The numbers stay
    // distinct as long as kPieces is no larger than housingItem.
    piece->idx = DataManager::housingItem * set + p;
    piece->obj = obj;
    page->HousingObjects.push_back(piece);
  }
  // The completed ribbon hangs over the picture's lower edge, clear of its pieces.
  page->fin_obj = K::Child(scene, "Complete", picture, {0, -HousingArt::kHeight / 2 - 14});
  // Depth 20 keeps the ribbon above the pieces, which take 4 + p, for sets of up to 16 pieces.
  K::AddSprite(page->fin_obj, "ig_ribbon", {340, 84}, 20, true);
  K::TextNode(scene, "Text", page->fin_obj, {0, 6}, "House_Complete", 36, Color::White(), 21, 260);
  Node* bar = K::Child(scene, "Bar", node, {-60, -250});
  K::AddSprite(bar, "ig_bar_bg", {440, 30}, 3, true);
  Node* fill = K::Child(scene, "Fill", bar, {-220, 0});
  engine::Sprite* fg = K::AddSprite(fill, "ig_bar_fill", {440, 30}, 4, true);
  // The fill's node sits on the bar's left edge (-220, half of 440) and its pivot is its own left
  // edge, so a change of width grows it to the right instead of from the middle.
  fg->pivot = {0, 0.5f};
  page->prograss = bar->AddComponent<engine::ProgressBar>();
  page->prograss->foreground = fg;
  page->prograss->mode = engine::ProgressBar::Mode::Width;
  K::AddSprite(K::Child(scene, "Piece", node, {190, -250}), "lb_piece", {48, 48}, 5);
  page->RewardCount = K::TextNode(scene, "Count", node, {270, -250}, "", 34, Color::White(), 5, 120);
  Node* reward = K::Child(scene, "Reward", node, {0, -330});
  K::TextNode(scene, "Text", reward, {-110, 0}, "House_Reward", 30, Color::FromHex(K::kGold), 5, 300);
  RewardBalls(scene, reward, set, {150, 0}, 64);
  page->noticeObj = K::Child(scene, "Notice", node, {0, -405});
  auto* notice = K::TextNode(scene, "Text", page->noticeObj, {0, 0}, "House_Notice", 26, Color::White(), 5, 640);
  notice->overflow = engine::Label::Overflow::Wrap;
  notice->SetSize({640, 76});
  page->lockObj = K::Child(scene, "Lock", node, {0, kPictureY});
  // The dark sheet covers the picture's exact area; depth 30 puts it over the pieces and the
  // ribbon, with the padlock and text at 31 on top.
  K::AddSprite(page->lockObj, "ig_white", {HousingArt::kWidth, HousingArt::kHeight}, 30)->color =
      Color::FromHex(0x0b1030, 0.72f);
  K::AddSprite(K::Child(scene, "Padlock", page->lockObj, {0, 50}), "lb_lock", {140, 140}, 31);
  auto* lockText = K::TextNode(scene, "Text", page->lockObj, {0, -70}, "House_Locked", 32, Color::White(), 31, 520);
  lockText->overflow = engine::Label::Overflow::Wrap;
  lockText->SetSize({520, 120});
  // Pages overlap completely, so each starts hidden and has to be switched on to be seen.
  node->SetActive(false);
  return page;
}

// The completion: rays spin up behind the set's character, who pops out; then the reward button.
PuzzlePupControl* CompletionPopup(engine::Scene& scene, Node* layer, PopupBGClick* background) {
  // The animation lives on the Show node inside the card, so the card and its ribbon stay still
  // while Show's children move.
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<PuzzlePupControl>(scene, layer, "HousingComplete", {620, 780}, "ig_ribbon",
                                                  "House_CompleteTitle", false, card);
  popup->BGClick = background;
  Node* show = K::Child(scene, "Show", card, {0, 0});
  K::AddSprite(K::Child(scene, "Rays", show, {0, 90}), "ig_rays", {560, 560}, 3)->alpha = 0;
  Node* cast = K::Child(scene, "Cast", show, {0, 80});
  auto* event = show->AddComponent<HouCompleteControl>();
  // Each set is represented by the second of its two reward balls. The character is stored in both
  // lists under the set's index, and starts hidden until its set is chosen.
  for (int set = 0; set < HousingArt::kSets; ++set) {
    Node* character = CharacterView::Showcase(scene, cast, DataManager::housingRewardBalls[set][1]);
    character->SetActive(false);
    event->cha.push_back(character);
    popup->cha.push_back(character);
  }
  K::TextNode(scene, "Text", show, {0, -210}, "House_Done", 34, Color::FromHex(K::kCardInk), 6, 540, false);
  // The button belongs under Show and not under the card, because the animation tracks below find
  // it there by the name "Get", as they do Cast and Rays.
  Node* get = PopupKit::Answer(scene, show, "Get", {0, -300}, "ig_btn_green", {320, 100}, "House_GetReward",
                               [popup] { popup->ClickRewardGet(); });
  get->SetActive(false);
  popup->aniEvent = event;
  auto* anim = show->AddComponent<engine::Animator>();
  anim->updateMode = engine::Animator::UpdateMode::RealTime;
  using P = engine::Animator::Property;
  // Idle also switches the button off, so returning to it leaves the popup ready for the next
  // completion.
  anim->AddState("Idle", 1).AddTrack(P::Active, "Get", {{0, Vec2{0, 0}}});
  // The cast is held at a tenth of its size until 0.5 s, when PlayAni is called, then swells to
  // 1.2 at 0.9 s and settles at 1 by 1.2 s. The rays fade in and turn 70 degrees over the whole
  // 1.8 s. The reward button waits until 1.7 s, so it can't be pressed before the character has
  // settled.
  anim->AddState(PuzzlePupControl::kStartTrigger, 1.8f)
      .AddTrack(P::Active, "Get", {{0, Vec2{0, 0}}, {1.7f, Vec2{1, 0}}})
      .AddTrack(P::Scale, "Cast",
                {{0, Vec2{0.1f, 0.1f}}, {0.5f, Vec2{0.1f, 0.1f}}, {0.9f, Vec2{1.2f, 1.2f}}, {1.2f, Vec2{1, 1}}})
      .AddTrack(P::Alpha, "Rays", {{0, Vec2{0, 0}}, {0.8f, Vec2{0.9f, 0}}, {1.8f, Vec2{0.7f, 0}}})
      .AddTrack(P::Rotation, "Rays", {{0, Vec2{0, 0}}, {1.8f, Vec2{70, 0}}})
      .AddEvent(0.5f, [event] { event->PlayAni(); })
      .AddEvent(1.7f, [event] {
        // The character in front keeps bouncing while the player reads.
        for (Node* character : event->cha) {
          // The list holds the characters of all sets; the check leaves those that are hidden
          // alone.
          if (character->activeSelf()) character->GetComponent<BallNCharAniControl>()->SetPlay();
        }
      });
  // The start trigger's name doubles as the name of the state it leads to, so both come from the
  // same constant. The way back needs the end trigger; the state does not return by itself when
  // its 1.8 s are over.
  anim->AddTransition("Idle", PuzzlePupControl::kStartTrigger).OnTrigger(PuzzlePupControl::kStartTrigger);
  anim->AddTransition(PuzzlePupControl::kStartTrigger, "Idle").OnTrigger(PuzzlePupControl::kEndTrigger);
  popup->myAnim = anim;
  return popup;
}

// One popup covers all sets: their displays are stacked at the same place and stored by set index,
// for the popup to pick from.
PuzzleRewardPupControl* RewardPopup(engine::Scene& scene, Node* layer, PuzzleSetItemControl* housing) {
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<PuzzleRewardPupControl>(scene, layer, "HousingReward", {560, 560}, "ig_ribbon",
                                                        "House_RewardTitle", true, card);
  // The popup keeps a pointer to the housing control, which therefore must exist before this is
  // called.
  popup->myHousingView = housing;
  for (int set = 0; set < HousingArt::kSets; ++set) {
    Node* display = K::Child(scene, ("Reward" + std::to_string(set)).c_str(), card, {0, 40});
    K::AddSprite(K::Child(scene, "Glow", display, {0, 30}), "ig_glow", {420, 260}, 3)->color = Color::FromHex(0xffe066);
    RewardBalls(scene, display, set, {0, 30}, 150);
    auto* text = K::TextNode(scene, "Text", display, {0, -110}, "House_RewardText", 30, Color::FromHex(K::kCardInk), 6,
                             480, false);
    text->overflow = engine::Label::Overflow::Wrap;
    text->SetSize({480, 90});
    popup->RewardObjSetArr.push_back(display);
  }
  PopupKit::Answer(scene, card, "OK", {0, -190}, "ig_btn_green", {260, 96}, "Common_OK",
                   [popup] { popup->ClosePupTPTS(); });
  return popup;
}

// The explanation is common to all sets, while the name and the reward balls below it are made
// once per set, stacked, and stored by set index in rewardList.
HouInfoControl* HelpPopup(engine::Scene& scene, Node* layer, PopupBGClick* background, PuzzleSetItemControl* housing) {
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<HouInfoControl>(scene, layer, "HousingHelp", {600, 640}, "ig_ribbon_blue",
                                                "House_HelpTitle", false, card);
  popup->BGClick = background;
  popup->housingView = housing;
  auto* text = K::TextNode(scene, "Text", card, {0, 120}, "House_Help", 30, Color::FromHex(K::kCardInk), 3, 500, false);
  text->overflow = engine::Label::Overflow::Wrap;
  text->SetSize({500, 200});
  for (int set = 0; set < HousingArt::kSets; ++set) {
    Node* reward = K::Child(scene, ("Reward" + std::to_string(set)).c_str(), card, {0, -80});
    K::TextNode(scene, "Text", reward, {0, 80}, kSetNames[set], 32, Color::FromHex(K::kCardInk), 4, 480, false);
    RewardBalls(scene, reward, set, {0, -20}, 110);
    popup->rewardList.push_back(reward);
  }
  PopupKit::Answer(scene, card, "Close", {240, 280}, "ig_btn_orange", {80, 70}, "X",
                   [popup] { popup->ClosePupTPTS(); });
  return popup;
}

}  // namespace

// The order matters: the housing control comes first because two of the popups point to it, and
// the completion popup must be stored before the reward popup can be attached to it.
void HousingView::Build(engine::Scene& scene, Node* view, Node* layer, PopupBGClick* background,
                        engine::ScrollView* scroll, LobbyManager* manager) {
  auto* housing = view->AddComponent<PuzzleSetItemControl>();
  K::TextNode(scene, "Title", view, {0, 405}, "House_Title", 52, Color::FromHex(K::kGold), 2, 500);
  // A page's place in HousingList equals its myHousingIdx.
  for (int set = 0; set < HousingArt::kSets; ++set) housing->HousingList.push_back(SetPage(scene, view, set));
  housing->btns[0] = K::GlossyButton(scene, "Prev", view, {-320, kPictureY}, "ig_btn_blue", {64, 110}, nullptr, "<");
  // btns[0] goes back and btns[1] goes forward. Their captions are plain signs and no localization
  // terms, so they are displayed as written.
  K::OnClick(housing->btns[0], [housing] { housing->ClickPrev(); });
  housing->btns[1] = K::GlossyButton(scene, "Next", view, {320, kPictureY}, "ig_btn_blue", {64, 110}, nullptr, ">");
  K::OnClick(housing->btns[1], [housing] { housing->ClickNext(); });
  Node* help = K::GlossyButton(scene, "Help", view, {300, 405}, "ig_btn_orange", {70, 70}, nullptr, "?");
  // Help goes through the manager, which is given the help popup further down; the pointer is
  // needed only when the button is clicked.
  K::OnClick(help, [manager] { manager->HousingHelp(); });
  // These buttons lie on a view that is itself scrolled by dragging, so each one passes its drags
  // on to that scroll view.
  for (Node* button : {housing->btns[0], housing->btns[1], help}) {
    button->AddComponent<engine::DragScrollView>()->scrollView = scroll;
  }
  manager->housingList = housing;
  manager->housingPup = CompletionPopup(scene, layer, background);
  manager->housingPup->RewardPup = RewardPopup(scene, layer, housing);
  manager->houInfo = HelpPopup(scene, layer, background, housing);
}
