#include "scenes/IngameHud.h"

#include <string>

#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/hud/LobbyButton.h"
#include "play/hud/LobbyController.h"
#include "play/hud/LobbyLabel.h"
#include "play/hud/LobbyTween.h"
#include "play/hud/TweenbundleManager.h"
#include "play/hud/UIManager.h"
#include "scenes/IngamePopups.h"
#include "scenes/PanelKit.h"
#include "scenes/ResultPanels.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

Node* Child(Scene& scene, const char* name, Node* parent, Vec2 at) { return PanelKit::Child(scene, name, parent, at); }

Sprite* AddSprite(Node* node, const char* art, Vec2 size, int depth, bool sliced = false) {
  return PanelKit::Picture(node, art, size, depth, sliced);
}

Label* AddLabel(Node* node, const std::string& text, int size, Color color, int depth, float width = 300) {
  return PanelKit::AddText(node, text, size, color, depth, width);
}

Label* TextNode(Scene& scene, const char* name, Node* parent, Vec2 at, const std::string& text, int size, Color color,
                int depth, float width = 300) {
  return AddLabel(Child(scene, name, parent, at), text, size, color, depth, width);
}

Button* MakeButton(Node* node) {
  node->AddComponent<UICollider>();
  return node->AddComponent<Button>();
}

std::string StageText() {
  if (!DataManager::instance) return "";
  switch (DataManager::instance->CurGameMode()) {
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      return "STAGE " + std::to_string(DataManager::instance->CurGameStage());
    case GameMode::BALL100:
      return "100 BALLS";
    case GameMode::CLASSIC:
      return "CLASSIC";
    case GameMode::SHOOTING:
      return "SHOOTING";
  }
  return "";
}

void BuildTopBar(Scene& scene, Node* root, LobbyController* controller, IngameHud::Parts& parts) {
  Node* banner = Child(scene, "FakeBanner", root, {0, 590});
  AddSprite(banner, "ig_banner", {720, 100}, 1, true);
  TextNode(scene, "Text", banner, {0, 0}, "Brick Volley  \xE2\x98\x85  Try every mode!", 30, Color::White(), 2, 640);
  controller->fakeBannerObj = banner;

  Node* bar = Child(scene, "TopBar", root, {0, 478});
  AddSprite(bar, "ig_topbar", {720, 124}, 1, true);
  Node* pause = Child(scene, "PauseButton", bar, {-300, 0});
  AddSprite(pause, "ig_btn_pause", {84, 84}, 3);
  MakeButton(pause);
  auto* pauseAction = pause->AddComponent<LobbyButton>();
  pauseAction->state_ = UIState::Pause;
  pauseAction->btnState_ = LobbyButton::ButtonState::TweenBtn;

  parts.stageLabel = TextNode(scene, "Stage", bar, {-165, 0}, StageText(), 30, Color::White(), 3, 170);
  parts.scoreLabel = TextNode(scene, "Score", bar, {0, 2}, "0", 54, Color::FromHex(0xffe066), 3, 180);
  parts.ui->scoreLabel = parts.scoreLabel;

  TextNode(scene, "BestCaption", bar, {150, 26}, "BEST", 20, Color::FromHex(0x9fb4ff), 3, 120);
  Label* best = TextNode(scene, "Best", bar, {150, -8}, "0", 28, Color::White(), 3, 130);
  best->node()->AddComponent<LobbyLabel>()->state_ = UIState::BestScore;

  Node* coins = Child(scene, "Coins", bar, {288, 0});
  AddSprite(Child(scene, "Icon", coins, {-40, 0}), "ig_coin", {44, 44}, 3);
  Label* coin = TextNode(scene, "Coin", coins, {16, 0}, "0", 26, Color::FromHex(0xffe066), 3, 86);
  coin->node()->AddComponent<LobbyLabel>()->state_ = UIState::Coin;
  parts.ui->coinLabelList.push_back(coin);
}

// The centre label: a destroyed brick's points pop up over the field and fade.
void BuildVolumeScore(Scene& scene, Node* root, UIManager* ui) {
  Label* volume = TextNode(scene, "VolumeScore", root, {0, 120}, "", 64, Color::FromHex(0xfff3b0), 8, 300);
  volume->bold = true;
  volume->outlineWidth = 3;
  volume->outlineColor = Color::FromHex(0x5a2d00);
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
  Node* row = Child(scene, "LaunchRow", root, {0, IngameHud::kLaunchY});
  parts.launchRow = row;

  Node* arrow = Child(scene, "AimArrow", row, {0, 0});
  AddSprite(arrow, "ig_arrow", {48, 150}, 4)->pivot = {0.5f, 0};
  ui->arrowSprite = arrow;

  Node* character = Child(scene, "Character", row, {0, 0});
  AddSprite(character, "ig_char", {72, 72}, 5);
  ui->charNode = character;
  ui->charTween = character->AddComponent<TweenPosition>();
  ui->charTween->curve = Tweener::Curve::EaseOut;
  ui->charTween->SetEnabled(false);
  ui->ballCount = TextNode(scene, "BallCount", character, {0, -44}, "x 1", 24, Color::White(), 6, 120);
  ui->ballCount->SetEnabled(false);

  Node* touch = Child(scene, "TouchMarker", root, {1000, 1000});
  ui->touchSprite = AddSprite(touch, "ig_touch", {96, 96}, 7);
  ui->touchSprite->SetEnabled(false);

  Node* floor = Child(scene, "BottomWall", root, {0, IngameHud::kLaunchY - 26});
  AddSprite(floor, "ig_floor", {660, 16}, 2, true);
  ui->BottomWall = floor;

  Node* hint = Child(scene, "StartHint", root, {0, IngameHud::kLaunchY + 190});
  AddLabel(hint, "Drag to aim, release to shoot", 26, Color::White(), 3, 600)->alpha = 0.85f;
  ui->startPlayObj[1] = hint;

  Node* speed = Child(scene, "SpeedUp", root, {0, 120});
  AddSprite(speed, "ig_speed", {200, 120}, 8, true);
  ui->speedUpLabel = AddLabel(Child(scene, "Text", speed, {0, 2}),
                              "\xC3\x97"
                              "2",
                              58, Color::White(), 9, 180);
  speed->SetActive(false);
  ui->speedUpPanel = speed;
}

void BuildBottomBar(Scene& scene, Node* root, UIManager* ui) {
  // Low enough to leave room for the aim slider between the launch row and the bar.
  Node* bar = Child(scene, "BottomBar", root, {0, -598});
  AddSprite(bar, "ig_bottombar", {720, 128}, 1, true);

  // The booster slots; the boosters themselves come with the booster bar.
  Node* boosters = Child(scene, "Boosters", bar, {0, 0});
  struct Slot {
    const char* name;
    const char* icon;
    const char* caption;
    float x;
  };
  for (const Slot& s : {Slot{"DoubleBall", "ig_icon_double", "x2 Balls", -200},
                        Slot{"AllBlockDamage", "ig_icon_bomb", "Bomb", 0}, Slot{"Undo", "ig_icon_undo", "Undo", 200}}) {
    Node* slot = Child(scene, s.name, boosters, {s.x, 16});
    AddSprite(slot, "ig_slot", {80, 80}, 2);
    AddSprite(Child(scene, "Icon", slot, {0, 0}), s.icon, {50, 50}, 3);
    TextNode(scene, "Caption", slot, {0, -48}, s.caption, 18, Color::FromHex(0xcfdaff), 3, 140);
  }
  ui->showPlayObj[1] = boosters;

  Node* recall = Child(scene, "Recall", bar, {0, 4});
  AddSprite(recall, "ig_btn_orange", {280, 88}, 2, true);
  AddSprite(Child(scene, "Icon", recall, {-90, 2}), "ig_icon_recall", {52, 52}, 3);
  TextNode(scene, "Text", recall, {22, 4}, "Recall", 38, Color::White(), 3, 180);
  MakeButton(recall);
  recall->AddComponent<LobbyButton>()->state_ = UIState::DownBall;
  recall->SetActive(false);
  ui->showPlayObj[0] = recall;
}

// A mute switch: on while its sound is off; a tap flips it and the LobbyButton beside it applies it.
Node* BuildSoundToggle(Scene& scene, Node* parent, Vec2 at, const char* icon, const char* caption, bool muted,
                       UIState state) {
  Node* n = Child(scene, caption, parent, at);
  AddSprite(n, "ig_btn_blue", {150, 140}, 3, true);
  AddSprite(Child(scene, "Icon", n, {0, 6}), icon, {72, 72}, 4)->color = Color::White();
  Node* off = Child(scene, "Off", n, {0, 6});
  AddSprite(off, "ig_icon_off", {72, 72}, 5);
  TextNode(scene, "Caption", n, {0, -100}, caption, 28, Color::FromHex(0x2b3f7a), 4, 180)->outlineWidth = 0;
  n->AddComponent<UICollider>();
  auto* t = n->AddComponent<Toggle>();
  t->Set(muted, false);
  off->SetActive(muted);
  t->onChange.push_back([off](bool value) { off->SetActive(value); });
  n->AddComponent<LobbyButton>()->state_ = state;  // after the toggle, which flips first
  return n;
}

void BuildPause(Scene& scene, Node* overlay, UIManager* ui, TweenbundleManager* bundle) {
  Node* panel = Child(scene, "PausePanel", overlay, {0, 30});
  auto* tween = panel->AddComponent<LobbyTween>();
  tween->state_ = UIState::Pause;
  auto* pop = panel->AddComponent<TweenScale>();
  pop->from = {0.7f, 0.7f};
  pop->to = {1, 1};
  pop->duration = 0.25f;
  pop->curve = Tweener::Curve::BackOut;
  AddSprite(panel, "ig_card", {560, 640}, 1, true);
  Node* ribbon = Child(scene, "Ribbon", panel, {0, 300});
  AddSprite(ribbon, "ig_ribbon", {400, 110}, 2, true);
  TextNode(scene, "Title", ribbon, {0, 8}, "Paused", 56, Color::White(), 3, 340);

  Node* resume = Child(scene, "Resume", panel, {0, 150});
  AddSprite(resume, "ig_btn_green", {380, 116}, 3, true);
  TextNode(scene, "Text", resume, {0, 4}, "Resume", 46, Color::White(), 4, 320);
  MakeButton(resume);
  auto* resumeAction = resume->AddComponent<LobbyButton>();
  resumeAction->state_ = UIState::Pause;
  resumeAction->btnState_ = LobbyButton::ButtonState::TweenBtn;
  resumeAction->isPlay = false;

  SoundManager* sound = SoundManager::instance;
  ui->soundToggles_[0] = BuildSoundToggle(scene, panel, {-100, -20}, "ig_icon_music", "Music",
                                          sound && !sound->BGMSoundState(), UIState::SoundMute)
                             ->GetComponent<Toggle>();
  ui->soundToggles_[1] = BuildSoundToggle(scene, panel, {100, -20}, "ig_icon_sound", "Sound",
                                          sound && !sound->FXSoundState(), UIState::EffectSoundMute)
                             ->GetComponent<Toggle>();

  // Play the same game again, or leave it for the lobby.
  Node* retry =
      PanelKit::GlossyButton(scene, "Retry", panel, {-125, -215}, "ig_btn_blue", {230, 96}, "ig_icon_retry", "Retry");
  retry->AddComponent<LobbyButton>()->state_ = UIState::ReStartGame;
  Node* lobby =
      PanelKit::GlossyButton(scene, "Lobby", panel, {125, -215}, "ig_btn_orange", {230, 96}, "ig_icon_home", "Lobby");
  lobby->AddComponent<LobbyButton>()->state_ = UIState::Exit;
  panel->SetActive(false);
  bundle->bundleObj.push_back(tween);
}

}  // namespace

IngameHud::Parts IngameHud::Build(Scene& scene) {
  Parts parts;
  scene.BeginBuild();
  Node* root = scene.CreateNode("UIRoot");
  root->AddComponent<Panel>()->depth = 10;
  parts.root = root;

  Node* controllers = Child(scene, "Controllers", root, {0, 0});
  parts.controller = controllers->AddComponent<LobbyController>();
  auto* bundle = controllers->AddComponent<TweenbundleManager>();
  parts.controller->tweens_ = bundle;
  parts.ui = controllers->AddComponent<UIManager>();

  BuildTopBar(scene, root, parts.controller, parts);
  BuildPlayMarks(scene, root, parts.ui, parts);
  BuildVolumeScore(scene, root, parts.ui);
  BuildBottomBar(scene, root, parts.ui);

  Node* overlay = Child(scene, "Overlay", root, {0, 0});
  overlay->AddComponent<Panel>()->depth = 20;
  Node* backdrop = Child(scene, "BackBG", overlay, {0, 0});
  Sprite* dim = AddSprite(backdrop, "ig_white", {720, 1280}, 0);
  dim->color = Color::FromHex(0x070b1c, 0.72f);
  backdrop->AddComponent<UICollider>();  // the play field under an open panel takes no touches
  backdrop->SetActive(false);
  bundle->backBG = backdrop;
  BuildPause(scene, overlay, parts.ui, bundle);
  ResultPanels::Build(scene, overlay, parts.ui, bundle);
  IngamePopups::Build(scene, root, parts.controller, parts.ui);
  scene.EndBuild();
  return parts;
}
