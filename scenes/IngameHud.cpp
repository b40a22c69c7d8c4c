#include "scenes/IngameHud.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/input/FocusKeys.h"
#include "engine/input/UIFocus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/field/NewCurrentShipShow.h"
#include "play/hud/BottomBtnSet.h"
#include "play/hud/BottomItemBtn.h"
#include "play/hud/GameControls.h"
#include "play/hud/IngameNativeAdControl.h"
#include "play/hud/LobbyButton.h"
#include "play/hud/LobbyController.h"
#include "play/hud/LobbyLabel.h"
#include "play/hud/TweenbundleManager.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"
#include "scenes/IngamePopups.h"
#include "scenes/ResultPanels.h"
#include "scenes/TutorialPages.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

constexpr uint32_t kCaption = 0x9fb4ff;  // small captions of the top bar
constexpr uint32_t kGold = 0xffe066;     // the score and the coins

// The bars under the field: the aiming bar's boosters stand this far apart about the middle, the
// volley's recall (this wide) and undo this far out on the right and on the left.
constexpr float kBoosterSpacing = 150;
constexpr float kRecallWidth = 140;
constexpr float kVolleyBarX = 275;

// The score bar of the stage bar: fills towards the third star; its stars sit at the shares of the
// third star's score that light them (the first is lit from the first point on).
constexpr float kBarWidth = 206;
constexpr std::array<float, 3> kStarShares{0.1f, 0.6f, 1.0f};

void BuildBest(Scene& scene, Node* hud) {
  HudKit::TextNode(scene, "BestCaption", hud, {150, 26}, "Hud_Best", HudKit::kSmallestText, Color::FromHex(kCaption), 3,
                   120);
  Label* best = HudKit::TextNode(scene, "Best", hud, {150, -8}, "0", 28, Color::White(), 3, 130);
  best->node()->AddComponent<LobbyLabel>()->state_ = UIState::BestScore;
}

void BuildScoreBar(Scene& scene, Node* hud, UIManager* ui) {
  Node* bar = HudKit::Child(scene, "ScoreBar", hud, {-8, -30});
  HudKit::AddSprite(bar, "ig_bar_bg", {kBarWidth + 10, 30}, 3, true);
  Sprite* fill = HudKit::AddSprite(HudKit::Child(scene, "Fill", bar, {-kBarWidth / 2, 0}), "ig_bar_fill",
                                   {kBarWidth, 22}, 4, true);
  // With the pivot on its left edge, and the node at -103, the fill grows to the right only. A
  // centred pivot would make it spread both ways from the bar's left end.
  fill->pivot = {0, 0.5f};
  ui->ScoreProgressBar = bar->AddComponent<ProgressBar>();
  ui->ScoreProgressBar->foreground = fill;
  ui->ScoreProgressBar->mode = ProgressBar::Mode::Width;
  ui->ScoreProgressBar->fullWidth = kBarWidth;
  ui->ScoreProgressBar->SetValue(0);

  Node* glow = HudKit::Child(scene, "Glow", bar, {0, 0});
  // The glow starts clear because its tween, which fades from 0.9 to 0, is disabled until
  // something starts it.
  HudKit::AddSprite(glow, "ig_bar_glow", {kBarWidth + 60, 64}, 2, true)->alpha = 0;
  ui->scoreGlowTA = glow->AddComponent<TweenAlpha>();
  ui->scoreGlowTA->from = 0.9f;
  ui->scoreGlowTA->to = 0;
  ui->scoreGlowTA->duration = 0.45f;
  ui->scoreGlowTA->curve = Tweener::Curve::EaseOut;
  ui->scoreGlowTA->SetEnabled(false);

  for (size_t i = 0; i < kStarShares.size(); ++i) {
    // The stars stand where the fill will be when their share is reached. Along the 206 unit bar,
    // 0.1 gives -103 + 20.6 = -82.4, 0.6 gives 20.6 and 1.0 gives 103, the right end.
    Node* star = HudKit::Child(scene, ("Star" + std::to_string(i)).c_str(), bar,
                               {-kBarWidth / 2 + kBarWidth * kStarShares[i], 0});
    HudKit::AddSprite(star, "ig_star_slot", {38, 38}, 5);
    Node* lit = HudKit::Child(scene, "Lit", star, {0, 0});
    HudKit::AddSprite(lit, "ig_star", {42, 42}, 6);
    lit->SetActive(i == 0);  // the first star is lit from the start
    ui->ScoreStarImgs[i] = lit;
    auto* sparkle = star->AddComponent<ParticleEmitter>();
    sparkle->spriteName = "Sprite_StarParticle";
    sparkle->playOnStart = false;
    sparkle->ignoreTimeScale = true;
    sparkle->burstCount = 6;
    sparkle->lifetimeMin = 0.3f;
    sparkle->lifetimeMax = 0.5f;
    sparkle->speedMin = 40;
    sparkle->speedMax = 110;
    sparkle->startSize = 14;
    sparkle->endSize = 2;
    sparkle->spinMin = -270;
    sparkle->spinMax = 270;
    sparkle->SetSize({20, 20});
    sparkle->depth = 7;
    ui->starFx[i] = sparkle;
  }
}

// The stage bar: the stage (or boss stage) number, the score over its score bar with the three stars.
Node* BuildStageHud(Scene& scene, Node* bar, UIManager* ui) {
  Node* hud = HudKit::Child(scene, "Stage", bar, {0, 0});
  DataManager* data = DataManager::instance;
  bool boss =
      data && LobbyController::KeepsBossMarker(data->CurGameMode(), data->CurGameStage()) && data->IsBossStage();
  HudKit::TextNode(scene, "Caption", hud, {-178, 28}, boss ? "Hud_Boss" : "Hud_Stage", HudKit::kSmallestText,
                   Color::FromHex(boss ? 0xff8fa8 : kCaption), 3, 120);
  ui->stageLabel.push_back(HudKit::TextNode(scene, "Number", hud, {-178, -6}, "1", 40, Color::White(), 3, 120));
  ui->scoreLabelList.push_back(HudKit::TextNode(scene, "Score", hud, {-8, 20}, "0", 40, Color::FromHex(kGold), 3, 200));
  BuildScoreBar(scene, hud, ui);
  BuildBest(scene, hud);
  return hud;
}

// The bar of an endless, hundred-ball or shooting game: the mode's name on its plaque, the score, the best.
Node* BuildModeHud(Scene& scene, Node* bar, UIManager* ui, const char* name, const char* title) {
  Node* hud = HudKit::Child(scene, name, bar, {0, 0});
  Node* plaque = HudKit::Child(scene, "Plaque", hud, {-172, 0});
  HudKit::AddSprite(plaque, "ig_plaque", {160, 52}, 2, true);
  HudKit::TextNode(scene, "Mode", plaque, {0, 3}, title, 26, Color::White(), 3, 140);
  HudKit::TextNode(scene, "ScoreCaption", hud, {-8, 30}, "Hud_Score", HudKit::kSmallestText, Color::FromHex(kCaption),
                   3, 140);
  ui->scoreLabelList.push_back(HudKit::TextNode(scene, "Score", hud, {-8, -6}, "0", 48, Color::FromHex(kGold), 3, 200));
  BuildBest(scene, hud);
  return hud;
}

void BuildTopBar(Scene& scene, Node* root, LobbyController* controller, UIManager* ui) {
  Node* banner = HudKit::Child(scene, "FakeBanner", root, {0, 590});
  HudKit::AddSprite(banner, "ig_banner", {720, 100}, 1, true);
  HudKit::TextNode(scene, "Text", banner, {0, 0}, "Hud_Banner", 30, Color::White(), 2, 640);
  controller->fakeBannerObj = banner;

  Node* bar = HudKit::Child(scene, "TopBar", root, {0, 478});
  HudKit::AddSprite(bar, "ig_topbar", {720, 124}, 1, true);
  Node* pause = HudKit::Child(scene, "PauseButton", bar, {-300, 0});
  HudKit::AddSprite(pause, "ig_btn_pause", {84, 84}, 3);
  HudKit::MakeButton(pause);
  auto* pauseAction = pause->AddComponent<LobbyButton>();
  pauseAction->state_ = UIState::Pause;
  pauseAction->btnState_ = LobbyButton::ButtonState::TweenBtn;

  // One bar per mode; the HUD shows the one of the game being played.
  ui->TopHud = {BuildStageHud(scene, bar, ui), BuildModeHud(scene, bar, ui, "Classic", "Hud_Classic"),
                BuildModeHud(scene, bar, ui, "Ball100", "Hud_Ball100"),
                BuildModeHud(scene, bar, ui, "Shooting", "Hud_Shooting")};
  for (Node* hud : ui->TopHud) hud->SetActive(false);

  Node* coins = HudKit::Child(scene, "Coins", bar, {288, 0});
  HudKit::AddSprite(HudKit::Child(scene, "Icon", coins, {-40, 0}), "ig_coin", {44, 44}, 3);
  Label* coin = HudKit::TextNode(scene, "Coin", coins, {16, 0}, "0", 26, Color::FromHex(kGold), 3, 86);
  coin->node()->AddComponent<LobbyLabel>()->state_ = UIState::Coin;
  ui->coinLabelList.push_back(coin);
}

// The centre label: a destroyed brick's points pop up over the field and fade.
void BuildVolumeScore(Scene& scene, Node* root, UIManager* ui) {
  Label* volume = HudKit::TextNode(scene, "VolumeScore", root, {0, 120}, "", 64, Color::FromHex(0xfff3b0), 8, 300);
  volume->bold = true;
  volume->outlineWidth = 3;
  volume->outlineColor = Color::FromHex(0x5a2d00);
  // Clear until a score is shown. Both tweens are meant to run together: the label pops from 0.6
  // to full size in 0.2 seconds, while the fade takes 0.6 and starts slowly, so the number is
  // readable first.
  volume->alpha = 0;
  ui->volumeLabel = volume;
  ui->volumeFade = volume->node()->AddComponent<TweenAlpha>();
  ui->volumeFade->from = 1;
  ui->volumeFade->to = 0;
  ui->volumeFade->duration = 0.6f;
  ui->volumeFade->curve = Tweener::Curve::EaseIn;
  ui->volumeFade->SetEnabled(false);
  ui->volumeScale = volume->node()->AddComponent<TweenScale>();
  ui->volumeScale->from = {0.6f, 0.6f};
  ui->volumeScale->to = {1, 1};
  ui->volumeScale->duration = 0.2f;
  ui->volumeScale->curve = Tweener::Curve::BackOut;
  ui->volumeScale->SetEnabled(false);
}

void BuildPlayMarks(Scene& scene, Node* root, UIManager* ui, IngameHud::Parts& parts) {
  Node* row = HudKit::Child(scene, "LaunchRow", root, {0, IngameHud::kLaunchY});
  parts.launchRow = row;

  Node* arrow = HudKit::Child(scene, "AimArrow", row, {0, 0});
  HudKit::AddSprite(arrow, "ig_arrow", {48, 150}, 4)->pivot = {0.5f, 0};
  ui->arrowSprite = arrow;

  Node* character = HudKit::Child(scene, "Character", row, {0, 0});
  HudKit::AddSprite(HudKit::Child(scene, "Body", character, {0, 0}), "ig_char", {72, 72}, 5);
  ui->charNode = character;
  ui->charTween = character->AddComponent<TweenPosition>();
  ui->charTween->curve = Tweener::Curve::EaseOut;
  ui->charTween->SetEnabled(false);
  ui->ballCount = HudKit::TextNode(scene, "BallCount", character, {0, -44}, "x 1", 24, Color::White(), 6, 120);
  ui->ballCount->SetEnabled(false);

  Node* touch = HudKit::Child(scene, "TouchMarker", root, {1000, 1000});
  ui->touchSprite = HudKit::AddSprite(touch, "ig_touch", {96, 96}, 7);
  ui->touchSprite->SetEnabled(false);

  Node* floor = HudKit::Child(scene, "BottomWall", root, {0, IngameHud::kLaunchY - 26});
  HudKit::AddSprite(floor, "ig_floor", {660, 16}, 2, true);
  ui->BottomWall = floor;

  Node* hint = HudKit::Child(scene, "StartHint", root, {0, IngameHud::kLaunchY + 190});
  HudKit::AddLabel(hint, "Hud_Hint", 26, Color::White(), 3, 600)->alpha = 0.85f;
  ui->startPlayObj[1] = hint;

  Node* speed = HudKit::Child(scene, "SpeedUp", root, {0, 120});
  HudKit::AddSprite(speed, "ig_speed", {200, 120}, 8, true);
  ui->speedUpLabel = HudKit::AddLabel(HudKit::Child(scene, "Text", speed, {0, 2}),
                                      "\xC3\x97"
                                      "2",
                                      58, Color::White(), 9, 180);
  speed->SetActive(false);
  ui->speedUpPanel = speed;
}

// The end-of-turn cheer: characters that hop up in the field's lower corners, one for a cleared row,
// a pair for two or three, the band of four for more.
void BuildCheer(Scene& scene, Node* root, UIManager* ui) {
  Node* cheer = HudKit::Child(scene, "Cheer", root, {0, 0});
  auto* show = cheer->AddComponent<NewCurrentShipShow>();
  ui->shipShow = show;
  // Returns the picture together with its resting place, because the position tracks below need
  // that place as the base of each hop.
  auto slot = [&](const char* name, Vec2 at) {
    Node* n = HudKit::Child(scene, name, cheer, at);
    Sprite* picture = HudKit::AddSprite(n, "", {64, 64}, 19);
    n->SetActive(false);
    return std::pair{picture, at};
  };
  const auto single0 = slot("Single0", {-140, -350}), single1 = slot("Single1", {140, -350});
  const auto pairA0 = slot("PairA0", {-290, -360}), pairA1 = slot("PairA1", {-215, -360});
  const auto pairB0 = slot("PairB0", {215, -360}), pairB1 = slot("PairB1", {290, -360});
  show->chearCostume = {single0.first, single1.first};
  show->comboCostume_1 = {pairA0.first, pairA1.first};
  show->comboCostume_2 = {pairB0.first, pairB1.first};
  auto* anim = cheer->AddComponent<Animator>();
  show->charAnim = anim;
  anim->AddState("Idle", 1);
  using P = Animator::Property;
  for (const char* kind : {"Marlo", "Tibby"}) {
    const auto& single = std::string(kind) == "Tibby" ? single1 : single0;
    // The level picks the crowd: 0 shows the single character, 1 the left pair, and 2 the single
    // one with both pairs, five pictures in all. The two kinds differ in which single slot they
    // use and share the pairs.
    const std::vector<std::vector<std::pair<Sprite*, Vec2>>> levels{
        {single}, {pairA0, pairA1}, {single, pairA0, pairA1, pairB0, pairB1}};
    for (size_t level = 0; level < levels.size(); ++level) {
      // Gives names such as Marlo_00 or Tibby_02. The trigger that starts a state has the same
      // name, so code that fires it must build the name in the same way.
      const std::string state = std::string(kind) + "_0" + std::to_string(level);
      Animator::State& s = anim->AddState(state, 1.2f);
      float delay = 0;
      for (const auto& [picture, at] : levels[level]) {
        // The tracks find their picture by node name, so the slot names under the cheer node have
        // to stay different from one another.
        const std::string target = picture->node()->name;
        s.AddTrack(P::Active, target, {{0, Vec2{1, 0}}, {1.2f, Vec2{0, 0}}})
            .AddTrack(P::Scale, target,
                      {{0, Vec2{0, 0}},
                       {delay + 0.15f, Vec2{1.25f, 1.25f}},
                       {delay + 0.3f, Vec2{1, 1}},
                       {1.0f, Vec2{1, 1}},
                       {1.2f, Vec2{0, 0}}})
            .AddTrack(P::Position, target,
                      {{0, at},
                       {delay + 0.35f, at + Vec2{0, 46}},
                       {delay + 0.6f, at},
                       {delay + 0.8f, at + Vec2{0, 24}},
                       {delay + 1.0f, at}});
        // Each picture starts 0.05 seconds after the one before. The fifth has a delay of 0.2 and
        // its last position key at 0.2 + 1.0 = 1.2, exactly the state's length. A sixth picture
        // would run past the end, so it would need a longer state or a smaller step.
        delay += 0.05f;
      }
      anim->AddTransition("Idle", state).OnTrigger(state);
      anim->AddTransition(state, "Idle").AtExitTime(1);
    }
  }
}

// A booster button: its active and disabled looks, the stock badge with its count, the price tag
// and the lock, with the caption under it.
BottomItemBtn* BoosterButton(Scene& scene, Node* parent, const char* name, InstanceItem item, const char* icon,
                             const char* caption, float x) {
  Node* slot = HudKit::Child(scene, name, parent, {x, 30});
  slot->AddComponent<UICollider>()->size = {96, 96};
  slot->AddComponent<Button>();  // its press feedback, and the keys and the pad can reach it
  auto* button = slot->AddComponent<BottomItemBtn>();
  button->itemState = item;
  auto look = [&](const char* lookName, const char* face, Color tint) {
    Node* n = HudKit::Child(scene, lookName, slot, {0, 0});
    HudKit::AddSprite(n, face, {78, 78}, 2);
    HudKit::AddSprite(HudKit::Child(scene, "Icon", n, {0, 0}), icon, {54, 54}, 3)->color = tint;
    return n;
  };
  button->showObj[3] = look("Active", "ig_slot", Color::White());
  button->showObj[2] = look("Disabled", "ig_slot_off", Color::FromHex(0x8a8fa0));
  Node* badge = HudKit::Child(scene, "Stock", slot, {30, 30});
  HudKit::AddSprite(badge, "ig_badge", {52, 38}, 5);
  button->showObj[0] = badge;
  Node* count = HudKit::Child(scene, "Count", badge, {0, 1});
  button->cntLabel[0] = HudKit::AddLabel(count, "x0", HudKit::kSmallestText, Color::White(), 6, 48);
  button->showObj[4] = count;
  // The price stands where the stock badge does (it shows only once the stock is out), clear of the
  // caption under the button and of the lock at its lower corner.
  Node* price = HudKit::Child(scene, "Price", slot, {22, 34});
  HudKit::AddSprite(price, "ig_bar_bg", {86, 28}, 5, true);
  HudKit::AddSprite(HudKit::Child(scene, "Coin", price, {-26, 0}), "ig_coin", {24, 24}, 6);
  HudKit::TextNode(scene, "Amount", price, {10, 0}, std::to_string(BottomItemBtn::kCoinPrice), HudKit::kSmallestText,
                   Color::FromHex(HudKit::kGold), 6, 56);
  button->showObj[1] = price;
  Node* lock = HudKit::Child(scene, "Lock", slot, {26, -22});
  HudKit::AddSprite(lock, "ig_icon_lock", {40, 40}, 7);
  button->showObj[5] = lock;
  HudKit::TextNode(scene, "Caption", slot, {0, -48}, caption, HudKit::kSmallestText, Color::FromHex(0xcfdaff), 3, 140);
  for (Node* n : button->showObj) n->SetActive(false);
  return button;
}

void BuildBottomBar(Scene& scene, Node* root, UIManager* ui, GameControls* controls) {
  // Low enough to leave room for the aim slider between the launch row and the bar.
  Node* bar = HudKit::Child(scene, "BottomBar", root, {0, -598});
  HudKit::AddSprite(bar, "ig_bottombar", {720, 128}, 1, true);

  // While the player aims: double balls, the bomb and the plus-ball offer, in the middle. The
  // volley's bar keeps to the ends, so that no button of one bar stands where a button of the other
  // does: a tap meant for the recall or the undo as the last ball lands presses nothing.
  Node* boosters = HudKit::Child(scene, "Boosters", bar, {0, 0});
  BottomItemBtn* twice = BoosterButton(scene, boosters, "DoubleBall", InstanceItem::DoubleBall, "ig_icon_double",
                                       "Booster_Double", -kBoosterSpacing);
  BottomItemBtn* bomb =
      BoosterButton(scene, boosters, "AllBlockDamage", InstanceItem::AllBlockDamage, "ig_icon_bomb", "Booster_Bomb", 0);
  BottomItemBtn* plus = BoosterButton(scene, boosters, "ADBall", InstanceItem::AdBall, "ig_icon_video",
                                      "Booster_AdBall", kBoosterSpacing);
  plus->showObj[0] = nullptr;  // a video pays for it: no stock to show
  plus->showObj[4] = nullptr;
  plus->cntLabel[0] = nullptr;
  plus->node()->Find("Stock")->SetActive(false);
  auto* group = boosters->AddComponent<BottomBtnSet>();
  group->btns = {twice, bomb, plus};
  ui->bottomBtnSet = group;
  ui->showPlayObj[1] = boosters;

  // While the volley flies: the recall, and undo, which takes the turn back.
  Node* volley = HudKit::Child(scene, "Volley", bar, {0, 0});
  Node* recall = HudKit::Child(scene, "Recall", volley, {kVolleyBarX, 4});
  HudKit::AddSprite(recall, "ig_btn_orange", {kRecallWidth, 88}, 2, true);
  HudKit::AddSprite(HudKit::Child(scene, "Icon", recall, {-40, 2}), "ig_icon_recall", {40, 40}, 3);
  HudKit::TextNode(scene, "Text", recall, {18, 4}, "Hud_Recall", 28, Color::White(), 3, 92);
  HudKit::MakeButton(recall);
  recall->AddComponent<LobbyButton>()->state_ = UIState::DownBall;
  BottomItemBtn* undo =
      BoosterButton(scene, volley, "Undo", InstanceItem::Undo, "ig_icon_undo", "Booster_Undo", -kVolleyBarX);
  volley->SetActive(false);
  ui->showPlayObj[0] = volley;
  controls->recallButton = recall;
  controls->boosterButtons = {twice->node(), bomb->node(), undo->node()};
  ui->showPlayItem = {twice, bomb, undo, plus};
  // Hidden where they do not belong: the undo (it gives back bricks, never a boss's points) and the
  // plus-ball offer in boss stages and the hundred-ball game, double balls in the hundred-ball game
  // too, whose one volley has no turn to undo or to add balls to. The bomb stays in every game.
  ui->showPlayObj[2] = undo->node();
  ui->showPlayObj[3] = plus->node();
  ui->showPlayObj[4] = twice->node();
}

// A mute switch: on while its sound is off (its "off" mark shows then); a tap flips it and the
// LobbyButton beside it applies it.
Node* BuildSoundToggle(Scene& scene, Node* parent, const char* name, Vec2 at, const char* icon, const char* caption,
                       bool muted, UIState state) {
  Node* n = HudKit::Child(scene, name, parent, at);
  HudKit::AddSprite(n, "ig_btn_blue", {150, 140}, 3, true);
  HudKit::AddSprite(HudKit::Child(scene, "Icon", n, {0, 6}), icon, {72, 72}, 4)->color = Color::White();
  Node* off = HudKit::Child(scene, "Off", n, {0, 6});
  HudKit::AddSprite(off, "ig_icon_off", {72, 72}, 5);
  HudKit::TextNode(scene, "Caption", n, {0, -100}, caption, 28, Color::FromHex(0x2b3f7a), 4, 180)->outlineWidth = 0;
  n->AddComponent<UICollider>();
  auto* t = n->AddComponent<Toggle>();
  t->checkmark = off;
  t->Set(muted, false);
  n->AddComponent<LobbyButton>()->state_ = state;  // after the toggle, which flips first
  return n;
}

// The keys and the pad, one row each: what is done, and with what.
void BuildControlsPage(Scene& scene, Node* panel, LobbyController* controller) {
  Node* page = HudKit::Child(scene, "ControlsPage", panel, {0, 0});
  page->AddComponent<Panel>()->depth = 25;  // over the pause panel's buttons
  HudKit::AddSprite(page, "ig_card", {600, 760}, 1, true);
  page->AddComponent<UICollider>();  // the pause panel's buttons under it take no presses
  Node* ribbon = HudKit::Child(scene, "Ribbon", page, {0, 360});
  HudKit::AddSprite(ribbon, "ig_ribbon_blue", {400, 110}, 2, true);
  HudKit::TextNode(scene, "Title", ribbon, {0, 8}, "Pause_Controls", 52, Color::White(), 3, 340);

  struct ControlRow {
    const char* what;
    const char* keys;
    const char* pad;
  };
  const ControlRow rows[] = {{"Controls_Aim", "Controls_AimKeys", "Controls_AimPad"},
                             {"Controls_AimFiner", "Controls_FinerKeys", ""},
                             {"Controls_Shoot", "Controls_ShootKeys", "A"},
                             {"Controls_Recall", "R", "X"},
                             {"Controls_Boosters", "B  N  U", "LB  RB  RT"},
                             {"Controls_Pause", "Controls_PauseKeys", "Controls_PausePad"},
                             {"Controls_Menus", "Controls_MenusKeys", "Controls_MenusPad"},
                             {"Controls_Mute", "M", ""},
                             {"Controls_Fullscreen", "F11", ""}};
  const Color ink = Color::FromHex(HudKit::kCardInk), soft = Color::FromHex(0x5d6fa8);
  // A text starting at `x`.
  auto cell = [&](const char* name, Node* row, float x, const char* text, Color color, float width) {
    Label* label = HudKit::TextNode(scene, name, row, {x + width / 2, 0}, text, 26, color, 3, width, false);
    label->alignment = Label::Alignment::Left;
  };
  Node* head = HudKit::Child(scene, "Head", page, {0, 270});
  cell("Keys", head, -85, "Controls_Keys", soft, 200);
  cell("Pad", head, 135, "Controls_Pad", soft, 160);
  for (size_t i = 0; i < std::size(rows); ++i) {
    Node* row = HudKit::Child(scene, rows[i].what, page, {0, 222 - 46.0f * static_cast<float>(i)});
    cell("What", row, -265, rows[i].what, ink, 175);
    cell("Keys", row, -85, rows[i].keys, ink, 200);
    cell("Pad", row, 135, rows[i].pad, ink, 160);
  }
  Node* back = HudKit::GlossyButton(scene, "Back", page, {0, -300}, "ig_btn_green", {260, 96}, nullptr, "Common_Back");
  back->GetComponent<Button>()->onClick.push_back([page] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    page->SetActive(false);
  });
  page->SetActive(false);
  controller->controlsPage = page;
}

// Under the pause card, a medium rectangle with a house ad for the shooting mode.
void BuildPauseAd(Scene& scene, Node* panel, UIManager* ui) {
  Node* place = HudKit::Child(scene, "PauseAd", panel, {0, -500});
  auto* control = place->AddComponent<IngameNativeAdControl>();
  Node* rect = HudKit::Child(scene, "MediumRectangle", place, {0, 0});
  HudKit::AddSprite(rect, "ig_card", {500, 300}, 1, true)->color = Color::FromHex(0x5a1f7a);
  HudKit::AddSprite(HudKit::Child(scene, "Rays", rect, {-150, 10}), "ig_rays", {260, 260}, 2)->alpha = 0.4f;
  HudKit::Spin(rect->Find("Rays"), 12);
  HudKit::AddSprite(HudKit::Child(scene, "Mode", rect, {-150, 10}), "ig_mode_shooting", {160, 160}, 3);
  HudKit::TextNode(scene, "Title", rect, {75, 85}, "Ads_Spot_Shooting", 24, Color::FromHex(HudKit::kGold), 3, 300);
  Label* caption =
      HudKit::TextNode(scene, "Caption", rect, {75, 10}, "Ads_Spot_Shooting_Caption", 22, Color::White(), 3, 290);
  caption->overflow = Label::Overflow::Wrap;
  caption->SetSize({290, 110});
  Node* play = HudKit::Child(scene, "PlayNow", rect, {75, -90});
  HudKit::AddSprite(play, "ig_btn_green", {220, 64}, 3, true);
  HudKit::TextNode(scene, "Text", play, {0, 3}, "Ads_PlayNow", 28, Color::White(), 4, 200);
  HudKit::AddSprite(HudKit::Child(scene, "Tag", rect, {-215, 125}), "ig_badge", {76, 38}, 4, true);
  HudKit::TextNode(scene, "TagText", rect, {-215, 126}, "Ads_Tag", 20, Color::White(), 5, 50);
  control->NativeObj = rect;
  rect->SetActive(false);
  ui->nativeAd = control;
}

void BuildPause(Scene& scene, Node* overlay, LobbyController* controller, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = HudKit::StatePanel(scene, "PausePanel", overlay, {0, 30}, UIState::Pause, bundle);
  HudKit::AddSprite(panel, "ig_card", {560, 640}, 1, true);
  Node* ribbon = HudKit::Child(scene, "Ribbon", panel, {0, 300});
  HudKit::AddSprite(ribbon, "ig_ribbon", {400, 110}, 2, true);
  HudKit::TextNode(scene, "Title", ribbon, {0, 8}, "Pause_Title", 56, Color::White(), 3, 340);

  Node* resume = HudKit::Child(scene, "Resume", panel, {0, 165});
  HudKit::AddSprite(resume, "ig_btn_green", {380, 116}, 3, true);
  HudKit::TextNode(scene, "Text", resume, {0, 4}, "Pause_Resume", 46, Color::White(), 4, 320);
  HudKit::MakeButton(resume);
  auto* resumeAction = resume->AddComponent<LobbyButton>();
  resumeAction->state_ = UIState::Pause;
  resumeAction->btnState_ = LobbyButton::ButtonState::TweenBtn;
  resumeAction->isPlay = false;

  SoundManager* sound = SoundManager::instance;
  ui->soundToggles_[0] = BuildSoundToggle(scene, panel, "Music", {-100, 10}, "ig_icon_music", "Pause_Music",
                                          sound && !sound->BGMSoundState(), UIState::SoundMute)
                             ->GetComponent<Toggle>();
  ui->soundToggles_[1] = BuildSoundToggle(scene, panel, "Sound", {100, 10}, "ig_icon_sound", "Pause_Sound",
                                          sound && !sound->FXSoundState(), UIState::EffectSoundMute)
                             ->GetComponent<Toggle>();

  // Play the same game again, or leave it for the lobby.
  Node* retry = HudKit::GlossyButton(scene, "Retry", panel, {-125, -168}, "ig_btn_blue", {230, 96}, "ig_icon_retry",
                                     "Common_Retry");
  retry->AddComponent<LobbyButton>()->state_ = UIState::ReStartGame;
  Node* lobby = HudKit::GlossyButton(scene, "Lobby", panel, {125, -168}, "ig_btn_orange", {230, 96}, "ig_icon_home",
                                     "Common_Lobby");
  lobby->AddComponent<LobbyButton>()->state_ = UIState::Exit;

  BuildPauseAd(scene, panel, ui);
  BuildControlsPage(scene, panel, controller);
  Node* controls =
      HudKit::GlossyButton(scene, "Controls", panel, {0, -256}, "ig_btn_blue", {300, 64}, nullptr, "Pause_Controls");
  controls->GetComponent<Button>()->onClick.push_back([page = controller->controlsPage] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    page->SetActive(true);
  });
}

// The ring around the button that the keys or the pad would press, over every panel and popup.
GameControls* BuildControls(Scene& scene, Node* root, Node* controllers) {
  auto* controls = controllers->AddComponent<GameControls>();
  controls->focus = HudKit::FocusRing(scene, root, 35, false);
  controls->keys = controls->focus->GetComponent<engine::FocusKeys>();
  return controls;
}

// The view: a short, fading shake (real time) when something explodes, and the shock waves.
void BuildCamera(Scene& scene, UIManager* ui) {
  Node* view = scene.CreateNode("Camera");
  ui->thisCamera = view->AddComponent<Camera>();
  ui->cameraTP = view->AddComponent<TweenPosition>();
  ui->cameraTP->from = {0, 0};
  ui->cameraTP->to = {10, 14};
  ui->cameraTP->duration = 0.4f;
  ui->cameraTP->curve = Tweener::Curve::Custom;
  ui->cameraTP->customCurve = [](float t) {
    // Makes seven full swings that shrink as t grows. At t = 0.25 the sine is -1 and the fade 0.75
    // x 0.75 = 0.5625, so the view stands at about (-5.6, -7.9). At t = 1 the result is 0, which
    // brings the camera back to `from` although `to` is (10, 14).
    return std::sin(t * 7 * 2 * std::numbers::pi_v<float>) * (1 - t) * (1 - t);
  };
  ui->cameraTP->SetEnabled(false);
}

}  // namespace

IngameHud::Parts IngameHud::Build(Scene& scene) {
  Parts parts;
  scene.BeginBuild();
  Node* root = scene.CreateNode("UIRoot");
  root->AddComponent<Panel>()->depth = 10;
  parts.root = root;

  // The controllers come before any visible part because the builders below write straight into
  // them. They share one node, and the LobbyController gets the same bundle that the panels are
  // registered with.
  Node* controllers = HudKit::Child(scene, "Controllers", root, {0, 0});
  parts.controller = controllers->AddComponent<LobbyController>();
  auto* bundle = controllers->AddComponent<TweenbundleManager>();
  parts.controller->tweens_ = bundle;
  parts.ui = controllers->AddComponent<UIManager>();

  GameControls* controls = BuildControls(scene, root, controllers);
  BuildTopBar(scene, root, parts.controller, parts.ui);
  BuildPlayMarks(scene, root, parts.ui, parts);
  BuildCheer(scene, root, parts.ui);
  BuildVolumeScore(scene, root, parts.ui);
  BuildBottomBar(scene, root, parts.ui, controls);

  // The overlay's Panel at depth 20 lies above the root's at 10, so the dimming backdrop covers
  // the whole play HUD. Inside the overlay the backdrop has depth 0, below the cards that start at
  // 1.
  Node* overlay = HudKit::Child(scene, "Overlay", root, {0, 0});
  overlay->AddComponent<Panel>()->depth = 20;
  Node* backdrop = HudKit::Child(scene, "BackBG", overlay, {0, 0});
  Sprite* dim = HudKit::AddSprite(backdrop, "ig_white", {720, 1280}, 0);
  dim->color = Color::FromHex(0x070b1c, 0.72f);
  backdrop->AddComponent<UICollider>();  // the play field under an open panel takes no touches
  backdrop->SetActive(false);
  bundle->backBG = backdrop;
  BuildPause(scene, overlay, parts.controller, parts.ui, bundle);
  ResultPanels::Build(scene, overlay, parts.ui, bundle);
  TutorialPages::Build(scene, overlay, parts.controller, parts.ui, bundle);
  IngamePopups::Build(scene, root, parts.controller, parts.ui);
  BuildCamera(scene, parts.ui);
  scene.EndBuild();
  return parts;
}
