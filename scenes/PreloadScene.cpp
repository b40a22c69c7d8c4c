/*
 * Builds the start-up scene in code as one tree of nodes under "Preload", between BeginBuild and
 * EndBuild. One helper lays out the splash and its tweens, another the developer's tools, and
 * Build adds the exit popup and the focus ring over them. The PreloadControl on the root is where
 * they meet: the tools leave their nodes in it and call it back, and it opens and closes the popup
 * through showExit.
 */
#include "scenes/PreloadScene.h"

#include <array>

#include "core/GameMode.h"
#include "data/DataManager.h"
#include "data/PreloadControl.h"
#include "data/PreloaderAnimEnd.h"
#include "data/SwitchScenes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "engine/ui/UICollider.h"
#include "popups/ExitPupControl.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"
#include "scenes/art/BallArt.h"
#include "services/SplashSting.h"

using namespace engine;

namespace {

using K = HudKit;

constexpr Vec2 kPreloadScreen{720, 1280};
constexpr float kLoadBarWidth = 440;
// Centre to centre: the bricks are 76 wide, so neighbours stand 8 apart.
constexpr float kBrickStep = 84;
// The row's colours, left to right.
constexpr std::array<uint32_t, 7> kBrickColors{0x8e5bd9, 0x3f8cff, 0x39c46b, 0xffd23f, 0xff9a3c, 0xff5f8f, 0x8e5bd9};

// `from` and `to` are deduced apart from T, and a bare braced list can't be deduced, so callers
// spell out Vec2{...} for positions and scales and pass floats for alpha and width.
template <class T>
T* Tween(Node* node, auto from, auto to, float seconds, float delay, Tweener::Curve curve,
         Tweener::Style style = Tweener::Style::Once) {
  auto* t = node->AddComponent<T>();
  t->from = from;
  t->to = to;
  t->duration = seconds;
  t->delay = delay;
  t->curve = curve;
  t->style = style;
  return t;
}

// The delays make one timeline: the last brick starts at 6 * 0.12 = 0.72 s and lands at 1.17 s,
// the title grows from 0.9 to 1.4 s, and the tagline fades in from 1.3 to 1.8 s.
void Splash(Scene& scene, Node* root) {
  Node* bg = K::Child(scene, "Background", root, {0, 0});
  K::AddSprite(bg, "ig_white", kPreloadScreen, 0)->color = Color::FromHex(0x1b2452);
  Node* glow = K::Child(scene, "Glow", root, {0, 120});
  Sprite* glowArt = K::AddSprite(glow, "ig_glow", {760, 760}, 1);
  glowArt->alpha = 0.35f;
  Tween<TweenAlpha>(glow, 0.2f, 0.45f, 1.6f, 0, Tweener::Curve::EaseInOut, Tweener::Style::PingPong);

  // The bricks fall into their row one after another.
  for (size_t i = 0; i < kBrickColors.size(); ++i) {
    // The 3 is the index of the middle brick of seven, so x runs from -252 through 0 to 252.
    // Another number of colours needs another middle.
    const float x = (static_cast<float>(i) - 3) * kBrickStep;
    Node* brick = K::Child(scene, "Brick", root, {x, 700});
    K::AddSprite(brick, "Sprite_Brick_Bg", {76, 76}, 2, true)->color = Color::FromHex(kBrickColors[i]);
    K::AddSprite(K::Child(scene, "Line", brick, {0, 0}), "Sprite_Brick_Line", {76, 76}, 3, true);
    Tween<TweenPosition>(brick, Vec2{x, 700}, Vec2{x, 330}, 0.45f, 0.12f * static_cast<float>(i),
                         Tweener::Curve::BounceOut);
  }

  Node* title = K::Child(scene, "Title", root, {0, 150});
  K::AddLabel(title, "Game_Title", 92, Color::FromHex(K::kGold), 4, 660);
  // Scale zero from the start, so the title doesn't stand there at full size during its tween's
  // 0.9 s delay. The tagline's alpha of 0 below does the same.
  title->SetLocalScale({0, 0});
  Tween<TweenScale>(title, Vec2{0, 0}, Vec2{1, 1}, 0.5f, 0.9f, Tweener::Curve::BackOut);
  Node* tagline = K::Child(scene, "Tagline", root, {0, 50});
  Label* taglineText = K::AddLabel(tagline, "Preload_Tagline", 34, Color::White(), 4, 600);
  taglineText->alpha = 0;
  Tween<TweenAlpha>(tagline, 0.0f, 1.0f, 0.5f, 1.3f, Tweener::Curve::EaseOut);

  // A ball bounces on the floor line under the title.
  Node* floor = K::Child(scene, "Floor", root, {0, -260});
  K::AddSprite(floor, "ig_white", {560, 6}, 2)->color = Color::FromHex(0x6f7fd8, 0.8f);
  // The ball's radius is 28, so at -232 its lowest point is at -260, on the floor line. Easing out
  // on the way up and playing back on the way down makes it slow at the top and quick at the
  // floor.
  Node* ball = K::Child(scene, "Ball", root, {0, -232});
  K::AddSprite(ball, BallArt::CharacterBallName(0).c_str(), {56, 56}, 3);
  Tween<TweenPosition>(ball, Vec2{0, -232}, Vec2{0, -60}, 0.42f, 0, Tweener::Curve::EaseOut, Tweener::Style::PingPong);

  // The loading bar fills in the splash's three seconds of game time.
  Node* bar = K::Child(scene, "LoadingBar", root, {0, -420});
  K::AddSprite(bar, "ig_bar_bg", {kLoadBarWidth + 16, 34}, 2, true);
  Node* fill = K::Child(scene, "Fill", bar, {-kLoadBarWidth / 2, 0});
  Sprite* fillArt = K::AddSprite(fill, "ig_bar_fill", {0, 22}, 3, true);
  // With the pivot on its left edge the fill grows to the right only: from -220, a width of 440
  // ends at 220, which leaves 8 of the bar's background at each end.
  fillArt->pivot = {0, 0.5f};
  auto* filling = Tween<TweenWidth>(fill, 0.0f, kLoadBarWidth, static_cast<float>(PreloaderAnimEnd::kSplashSeconds), 0,
                                    Tweener::Curve::Linear);
  filling->ignoreTimeScale = false;
  K::TextNode(scene, "Loading", root, {0, -480}, "Common_Loading", 28, Color::FromHex(0xc9d2ff), 4, 400);
}

Toggle* TestSwitch(Scene& scene, Node* parent, const char* name, Vec2 at, const char* caption) {
  Node* node = K::Child(scene, name, parent, at);
  K::AddSprite(node, "ig_slot", {64, 64}, 6);
  node->AddComponent<UICollider>();
  auto* toggle = node->AddComponent<Toggle>();
  Node* check = K::Child(scene, "Check", node, {0, 0});
  K::AddSprite(check, "ig_check", {48, 48}, 7);
  toggle->checkmark = check;
  check->SetActive(false);
  // The caption's box, 220 wide around 150, begins at 40, just past the slot's edge at 32; left
  // alignment keeps the text next to its switch.
  Label* text = K::TextNode(scene, "Caption", node, {150, 0}, caption, 28, Color::White(), 7, 220);
  text->alignment = Label::Alignment::Left;
  return toggle;
}

// The tools are built in every run; the control gets their root node in testTools, so they can be
// shown or hidden as one.
void TestTools(Scene& scene, Node* root, PreloadControl* control) {
  Node* tools = K::Child(scene, "TestTools", root, {0, 0});
  tools->AddComponent<Panel>()->depth = 10;
  control->testTools = tools;
  control->TestModeBtn = TestSwitch(scene, tools, "TestMode", {-280, -560}, "Dev_TestMode");
  control->ResetStageBtn = TestSwitch(scene, tools, "ResetStage", {40, -560}, "Dev_ResetStages");
  control->TestModeTxt = K::TextNode(scene, "ModeText", tools, {0, 560}, "", 36, Color::FromHex(0xff8fb1), 7);
  control->TestModeBtn->onChange.push_back([control](bool) { control->CheckTestModeStart(); });
  control->ResetStageBtn->onChange.push_back([control](bool) { control->CheckTestResetStage(); });
  Node* skip = K::GlossyButton(scene, "Lobby", tools, {270, 560}, "ig_btn_blue", {150, 70}, nullptr, "Common_Lobby");
  skip->AddComponent<SwitchScenes>()->sceneNum = static_cast<int>(SceneType::Lobby);
  // Progress started again with the bonus, straight into the lobby.
  Node* reset = K::GlossyButton(scene, "Reset", tools, {-270, 560}, "ig_btn_orange", {150, 70}, nullptr, "Dev_Reset");
  // The DataManager is looked up at the click, so it has to exist by then, not while the scene is
  // built.
  reset->GetComponent<Button>()->onClick.push_back([] { DataManager::instance->GameResetReward(); });
}

}  // namespace

// The control is added first because the tools and the popup both link to it. Panel depths set
// what covers what: the splash at 0, the tools at 10, the popups at 30 and the focus ring at 35.
void PreloadScene::Build(Scene& scene) {
  scene.BeginBuild();
  Node* root = scene.CreateNode("Preload");
  root->AddComponent<Panel>()->depth = 0;
  auto* control = root->AddComponent<PreloadControl>();
  root->AddComponent<PreloaderAnimEnd>();
  root->AddComponent<SplashSting>();
  Splash(scene, root);
  TestTools(scene, root, control);
  Node* popups = K::Child(scene, "Popups", root, {0, 0});
  popups->AddComponent<Panel>()->depth = 30;
  ExitPupControl* exit = PopupKit::ExitPopup(scene, popups, PopupKit::SharedBackground(scene, popups));
  // The link goes both ways: the popup knows the control, and the control reaches the popup only
  // through the function below.
  exit->PreControl = control;
  control->showExit = [exit](bool open) {
    if (open) {
      exit->CallPupTPTS();
    } else {
      exit->ClosePupTPTS();
    }
  };
  K::FocusRing(scene, root, 35);
  scene.EndBuild();
}
