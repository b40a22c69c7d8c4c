/*
 * Builds the cleared, failed and end-of-game panels and the continue offer, each tied to a UIState
 * through StatePanel. Small helpers make the shared pieces, and what has to change during play
 * (labels, stars, bars, marks, gifts) is stored in the UIManager, which works on those nodes
 * later. Where the UIManager keeps one entry per result panel, the index `a` is 0 for cleared, 1
 * for failed and 2 for the end of a game. The buttons act through LobbyButton and ResultButton
 * components or call the UIManager directly.
 */
#include "scenes/ResultPanels.h"

#include <array>
#include <string>

#include "core/UIState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/hud/LobbyButton.h"
#include "play/hud/ResultButton.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"
#include "services/CustomUILocalize.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

using K = HudKit;

// The heights below are measured from the panel's centre, so the card reaches from -430 to 430.
// The lowest buttons, 98 high at -335, end at -384, still on the card.
constexpr Vec2 kCardSize{600, 860};
constexpr float kStarsY = 235;
constexpr float kScoreY = 80;
constexpr float kPillY = 8;
constexpr float kRewardY = -88;
constexpr float kMainButtonY = -210;
constexpr float kSmallButtonY = -335;
constexpr Vec2 kMainButton{380, 112};
// Two of these side by side at -135 and 135 leave a gap of 20 between them and end at 260 on
// either side, inside the card's half width of 300.
constexpr Vec2 kSmallButton{250, 98};

// Slow turning rays behind the stars or the mode's picture.
void Rays(Scene& scene, Node* panel, float y) {
  Node* rays = K::Child(scene, "Rays", panel, {0, y});
  // Depth 2 keeps the rays under the star slots (3), the stars (4) and the mode's picture (3).
  K::AddSprite(rays, "ig_rays", {380, 380}, 2)->alpha = 0.8f;
  K::Spin(rays, 14);
}

// The three stars: empty slots with the earned stars over them (the HUD lights them with the score).
void Stars(Scene& scene, Node* panel, std::array<Node*, 3>& images) {
  struct Place {
    Vec2 at;
    float size;
  };
  // The middle star is larger and stands higher: y is 247 for it and 215 for its neighbours.
  const Place places[] = {{{-150, kStarsY - 20}, 118}, {{0, kStarsY + 12}, 150}, {{150, kStarsY - 20}, 118}};
  for (size_t i = 0; i < images.size(); ++i) {
    Node* slot = K::Child(scene, ("Star" + std::to_string(i)).c_str(), panel, places[i].at);
    K::AddSprite(slot, "ig_star_slot", {places[i].size, places[i].size}, 3);
    Node* star = K::Child(scene, "On", slot, {0, 0});
    K::AddSprite(star, "ig_star", {places[i].size, places[i].size}, 4);
    // Only the first star starts lit. `images` gets the "On" nodes and not the slots, so switching
    // a star off leaves its empty slot in view.
    star->SetActive(i == 0);
    images[i] = star;
  }
}

// "SCORE" and the score, large.
Label* Score(Scene& scene, Node* panel) {
  K::TextNode(scene, "ScoreCaption", panel, {0, kScoreY + 52}, "Hud_Score", 26, Color::FromHex(0x6d7fb8), 3, 300,
              false);
  // Only the number's label goes back to the caller, which decides where the UIManager keeps it.
  return K::TextNode(scene, "Score", panel, {0, kScoreY}, "0", 66, Color::FromHex(K::kGold), 3, 420);
}

// A dark pill with an icon and a value: the total stars, or the best score.
Label* Pill(Scene& scene, Node* panel, const char* name, const char* icon, const std::string& caption) {
  Node* pill = K::Child(scene, name, panel, {0, kPillY});
  K::AddSprite(pill, "ig_bar_bg", {280, 56}, 3, true);
  K::AddSprite(K::Child(scene, "Icon", pill, {-112, 2}), icon, {44, 44}, 4);
  K::TextNode(scene, "Caption", pill, {-40, 0}, caption, K::kSmallestText, Color::FromHex(0x9fb4ff), 4, 90);
  Label* value = K::TextNode(scene, "Value", pill, {58, 0}, "0", 30, Color::White(), 4, 150);
  return value;
}

// A bar of `size` on `row` that fills from its left end, at `value`.
ProgressBar* Bar(Scene& scene, Node* row, Vec2 size, float value) {
  K::AddSprite(row, "ig_bar_bg", size, 3, true);
  // The fill is 12 shorter than its background, a margin of 6 at each end. For a bar 440 wide it
  // starts at -214 and is 428 wide when full.
  Node* fill = K::Child(scene, "Fill", row, {-(size.x - 12) / 2, 0});
  Sprite* fg = K::AddSprite(fill, "ig_bar_fill", {size.x - 12, size.y - 12}, 4, true);
  // The left pivot holds that end still while the width changes; a centred one would make the bar
  // shrink from both ends.
  fg->pivot = {0, 0.5f};
  auto* bar = row->AddComponent<ProgressBar>();
  bar->foreground = fg;
  bar->mode = ProgressBar::Mode::Width;
  bar->fullWidth = size.x - 12;
  // Set last, since the value is turned into a width using the foreground, mode and full width
  // given above. The reward bars start at 0, the countdown's at 1.
  bar->SetValue(value);
  return bar;
}

// The reward bar of panel `a`, filling towards the second reward, with the two rewards on it (the
// first halfway) and their marks once reached.
void RewardBar(Scene& scene, Node* panel, UIManager* ui, size_t a) {
  // Fills slot `a` of rewardBar, rewardObj1 and rewardObj2, so each of the three result panels has
  // its own bar and marks.
  Node* row = K::Child(scene, "RewardBar", panel, {0, kRewardY});
  K::TextNode(scene, "Caption", row, {-170, 40}, "Result_Bonus", K::kSmallestText, Color::FromHex(0x6d7fb8), 4, 160,
              false);
  ui->rewardBar[a] = Bar(scene, row, {440, 40}, 0);

  // `reached` points at the UIManager's array for this reward, which lets one loop body fill both
  // arrays.
  struct Mark {
    const char* name;
    float x;
    const char* icon;
    std::array<Node*, 3>* reached;
  };
  // The places follow from the bar's size: 0 is the middle of the fill, and 214 = (440 - 12) / 2
  // is its right end.
  for (const Mark& m :
       {Mark{"Reward1", 0, "ig_coin", &ui->rewardObj1}, Mark{"Reward2", 214, "ig_icon_bomb", &ui->rewardObj2}}) {
    Node* mark = K::Child(scene, m.name, row, {m.x, 0});
    K::AddSprite(mark, "ig_slot", {66, 66}, 5);
    K::AddSprite(K::Child(scene, "Icon", mark, {0, 0}), m.icon, {40, 40}, 6);
    Node* check = K::Child(scene, "Reached", mark, {22, -20});
    K::AddSprite(check, "ig_check", {32, 32}, 7);
    // Hidden until the reward is reached; the slot and its icon stay in view either way.
    check->SetActive(false);
    (*m.reached)[a] = check;
  }
}

// The gift button of panel `a`, bobbing in the corner while the gift is ready.
void Gift(Scene& scene, Node* panel, UIManager* ui, size_t a) {
  // The tween takes 0.6 s each way, so a full bob lasts 1.2 s. All three gifts call the same
  // ClickGiftBtn, which isn't told the panel.
  Node* gift = K::Child(scene, "Gift", panel, {232, 118});
  K::AddSprite(gift, "ig_gift", {100, 100}, 6);
  K::TextNode(scene, "Free", gift, {0, -48}, "Result_Free", K::kSmallestText, Color::White(), 7, 140);
  auto* bob = gift->AddComponent<TweenScale>();
  bob->from = {0.92f, 0.92f};
  bob->to = {1.06f, 1.06f};
  bob->duration = 0.6f;
  bob->style = Tweener::Style::PingPong;
  bob->curve = Tweener::Curve::EaseInOut;
  gift->AddComponent<UICollider>();
  auto* button = gift->AddComponent<Button>();
  button->feedback = Button::Feedback::None;  // it bobs already
  button->onClick.push_back([ui] { ui->ClickGiftBtn(); });
  // Starts hidden; the UIManager finds it in GiftBtnArr under the same index as the panel's bar.
  gift->SetActive(false);
  ui->GiftBtnArr[a] = gift;
}

// `from` tells LobbyButton which panel the retry came from: 1 failed, 2 cleared, 3 end of game.
// These numbers aren't the array index `a`, so the two must not be mixed up.
Node* Retry(Scene& scene, Node* panel, Vec2 at, Vec2 size, const char* face, int from) {
  Node* retry = K::GlossyButton(scene, "Retry", panel, at, face, size, "ig_icon_retry", "Common_Retry");
  auto* action = retry->AddComponent<LobbyButton>();
  action->state_ = UIState::ReStartGame;
  action->idx = from;
  return retry;
}

// ResultButton tells its actions apart by idx: 1 here for the lobby, 2 for the next stage and 7
// for continuing.
void Lobby(Scene& scene, Node* panel, Vec2 at, Vec2 size) {
  Node* lobby = K::GlossyButton(scene, "Lobby", panel, at, "ig_btn_orange", size, "ig_icon_home", "Common_Lobby");
  lobby->AddComponent<ResultButton>()->idx = 1;
}

// What the cleared and failed panels share: title, stars, score, total stars, reward bar and gift.
Node* StagePanel(Scene& scene, Node* overlay, const char* name, UIState state, const char* ribbon, const char* title,
                 std::array<Node*, 3>& stars, size_t a, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = K::StatePanel(scene, name, overlay, {0, -10}, state, bundle);
  K::Card(scene, panel, kCardSize, ribbon, title);
  Rays(scene, panel, kStarsY);
  Stars(scene, panel, stars);
  // Appended, not stored by index, so the order of the list is the order of building: cleared
  // first, then failed. The star label beside it uses `a`.
  ui->scoreLabelList.push_back(Score(scene, panel));
  ui->starLabelList[a] = Pill(scene, panel, "TotalStars", "ig_star", "Result_Stars");
  RewardBar(scene, panel, ui, a);
  Gift(scene, panel, ui, a);
  return panel;
}

// Uses index 0 and its own set of stars. The next stage has the large button, with retry and lobby
// sharing the row below.
void Cleared(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = StagePanel(scene, overlay, "ResultSuc", UIState::ResultSuc, "ig_ribbon", "Result_Clear",
                           ui->ScoreStarImgsSuc, 0, ui, bundle);
  Node* next = K::GlossyButton(scene, "Next", panel, {0, kMainButtonY}, "ig_btn_green", kMainButton, "ig_icon_next",
                               "Result_Next");
  next->AddComponent<ResultButton>()->idx = 2;
  Retry(scene, panel, {-135, kSmallButtonY}, kSmallButton, "ig_btn_blue", 2);
  Lobby(scene, panel, {135, kSmallButtonY}, kSmallButton);
}

// Uses index 1. With no next stage to offer, retry takes the large green button and the lobby has
// the lower row to itself, hence its width of 320.
void Failed(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = StagePanel(scene, overlay, "ResultFailed", UIState::ResultFailed, "ig_ribbon_blue", "Result_Failed",
                           ui->ScoreStarImgsFail, 1, ui, bundle);
  Retry(scene, panel, {0, kMainButtonY}, kMainButton, "ig_btn_green", 1);
  Lobby(scene, panel, {0, kSmallButtonY}, {320, kSmallButton.y});
}

// Shares index 2 of the bars, marks and gifts but has no stars. Its score goes to endScoreLabel,
// which keeps scoreLabelList to the two stage panels.
void EndOfGame(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = K::StatePanel(scene, "BestScore", overlay, {0, -10}, UIState::BestScore, bundle);
  K::Card(scene, panel, kCardSize, "ig_ribbon", "Result_GameOver");
  Rays(scene, panel, kStarsY);
  // In the order of modeImg. The loop runs over modeImg's size, so each of its slots needs a
  // picture here.
  const char* pictures[] = {"ig_mode_ball100", "ig_mode_classic", "ig_mode_shooting"};
  for (size_t i = 0; i < ui->modeImg.size(); ++i) {
    Node* picture = K::Child(scene, "Mode", panel, {0, kStarsY});
    K::AddSprite(picture, pictures[i], {180, 180}, 3);
    // All pictures lie on the same spot and start hidden, so only the one for the mode played
    // should be switched on.
    picture->SetActive(false);
    ui->modeImg[i] = picture;
  }
  ui->endScoreLabel = Score(scene, panel);
  ui->bestScoreLabel = Pill(scene, panel, "Best", "ig_star", "Hud_Best");
  RewardBar(scene, panel, ui, 2);
  Gift(scene, panel, ui, 2);
  // The one-more chance is paid with a video.
  Node* oneMore = K::GlossyButton(scene, "OneMore", panel, {0, kMainButtonY}, "ig_btn_blue", kMainButton,
                                  "ig_icon_video", "Result_OneMore");
  // The sound manager is looked up at the tap, and without one the tap is silent but the video is
  // still asked for.
  oneMore->GetComponent<Button>()->onClick.push_back([ui] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    ui->ShowVideo(adsType::oneMore);
  });
  ui->oneMoreBtn = oneMore;
  Retry(scene, panel, {-135, kSmallButtonY}, kSmallButton, "ig_btn_green", 3);
  Lobby(scene, panel, {135, kSmallButtonY}, kSmallButton);
}

// The continue offer: a countdown with its bar, the continue for coins (or for today's free video)
// and the refusal.
void ContinueOffer(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = K::StatePanel(scene, "Continue", overlay, {0, 20}, UIState::ReStartGame, bundle);
  K::Card(scene, panel, {560, 660}, "ig_ribbon", "Continue_Title");
  K::TextNode(scene, "Caption", panel, {0, 200}, "Continue_Caption", 30, Color::FromHex(K::kCardInk), 3, 480, false);
  Node* clock = K::Child(scene, "Countdown", panel, {0, 70});
  K::AddSprite(clock, "ig_slot", {170, 170}, 3);
  ui->restartTimeLabel = K::TextNode(scene, "Seconds", clock, {0, 2}, "7", 84, Color::White(), 4, 150);
  Node* row = K::Child(scene, "TimeBar", panel, {0, -50});
  ui->restartTimeBar = Bar(scene, row, {420, 34}, 1);

  // This button and the video one have the same place and size, so only one of them may be active
  // at a time. The coins are the one shown at first.
  Node* coins =
      K::GlossyButton(scene, "Coins", panel, {0, -150}, "ig_btn_green", {400, 110}, "ig_coin", "Continue_Coins");
  // The price is a number put into the localized text, taken from the UIManager's constant so that
  // the caption follows it. Without a localizer on the text this step is skipped.
  if (CustomUILocalize* price = K::Localized(coins->Find("Text"))) price->AddDataInt = UIManager::kContinueCoins;
  coins->AddComponent<ResultButton>()->idx = 7;
  Node* video =
      K::GlossyButton(scene, "Video", panel, {0, -150}, "ig_btn_blue", {400, 110}, "ig_icon_video", "Continue_Free");
  auto* videoAction = video->AddComponent<ResultButton>();
  // Both buttons continue the game with idx 7; isAD is what marks this one as the free video.
  videoAction->idx = 7;
  videoAction->isAD = true;
  video->SetActive(false);
  // Coins first, video second: the position in continueObj1 is all that tells them apart there.
  ui->continueObj1 = {coins, video};
  Node* no = K::GlossyButton(scene, "NoThanks", panel, {0, -262}, "ig_btn_grey", {260, 76}, nullptr, "Continue_No");
  no->GetComponent<Button>()->onClick.push_back([ui] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    // The tap sounds either way, but the refusal goes through only while isContinueGame is set.
    if (ui->isContinueGame) ui->FalseContinue();
  });
}

}  // namespace

// Cleared has to come before Failed, since scoreLabelList is filled in that order. The other
// fields are set by index or by name and don't depend on the order.
void ResultPanels::Build(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Cleared(scene, overlay, ui, bundle);
  Failed(scene, overlay, ui, bundle);
  EndOfGame(scene, overlay, ui, bundle);
  ContinueOffer(scene, overlay, ui, bundle);
}
