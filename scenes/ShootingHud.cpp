/*
 * Adds the shooting mode's parts to a HUD and a field that already exist: the cannon, the upgrade
 * shop, the field's window and top rail, the tutorial and the tuning popup. Build finds the
 * existing nodes by name, hangs the new ones under them and leaves pointers in the UIManager, the
 * LobbyController and the BallManager, which use them during play. The cannon, the shop, the
 * window and the tuning button start inactive. Node names matter here: animator tracks, Find calls
 * and the button paths all rely on them.
 */
#include "scenes/ShootingHud.h"

#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/CannonControl.h"
#include "play/balls/ShootingItemBtn.h"
#include "play/balls/ShootingItemControl.h"
#include "play/balls/ShootingTutoBackBg.h"
#include "play/hud/LobbyButton.h"
#include "play/hud/LobbyController.h"
#include "play/hud/ShootingEditControl.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"
#include "scenes/PopupKit.h"

using namespace engine;

namespace {

using A = Animator;

// What differs between the upgrade buttons; `node` is the button's node name and so the last part
// of its path in kButtonPaths.
struct Upgrade {
  const char* node;
  const char* icon;
  const char* caption;
  InstanceItem item;
};
// The position in this list is also the index into kButtonPaths, ShootingHud::kFirstPrices and the
// shop control's btns, so a change of order has to be made in all of them.
constexpr std::array<Upgrade, 4> kUpgrades{{
    {"PlusBall", "sh_icon_plus", "Shooting_PlusBall", InstanceItem::PlusBall},
    {"AttackUp", "sh_icon_attack", "Shooting_Power", InstanceItem::AttackUp},
    {"FireUp", "sh_icon_fire", "Shooting_Rate", InstanceItem::FireUp},
    {"ProjUp", "sh_icon_speed", "Shooting_Speed", InstanceItem::ProjUp},
}};
// Kept for the whole run of the program, so the pointers that ButtonPath gives out stay valid.
const std::array<std::string, 4> kButtonPaths{"BottomBar/Shop/PlusBall", "BottomBar/Shop/AttackUp",
                                              "BottomBar/Shop/FireUp", "BottomBar/Shop/ProjUp"};

// The cannon: a turret that stays, a barrel that turns with its muzzle flash and its lamp; the
// shot kicks the barrel back and flashes, the stop turns the lamp red.
CannonControl* BuildCannon(Scene& scene, Node* launchRow, UIManager* ui) {
  // The tube and the flash hang under the barrel and turn with it; the base and both lamps hang
  // under the cannon and stay put.
  Node* cannon = HudKit::Child(scene, "Cannon", launchRow, {0, 0});
  Node* barrel = HudKit::Child(scene, "Barrel", cannon, {0, 0});
  Node* tube = HudKit::Child(scene, "Tube", barrel, {0, 0});
  // The pivot at the bottom centre puts the tube's foot on the turning point. It is 104 long, so
  // the flash at 108 sits just past its mouth.
  HudKit::AddSprite(tube, "sh_cannon_barrel", {52, 104}, 5)->pivot = {0.5f, 0};
  Node* flash = HudKit::Child(scene, "Flash", barrel, {0, 108});
  HudKit::AddSprite(flash, "sh_muzzle", {64, 64}, 6);
  flash->SetActive(false);
  HudKit::AddSprite(HudKit::Child(scene, "Base", cannon, {0, -22}), "sh_cannon_base", {140, 80}, 7);
  Node* lamp = HudKit::Child(scene, "Lamp", cannon, {0, -14});
  Sprite* light = HudKit::AddSprite(lamp, "sh_lamp", {20, 20}, 8);
  light->color = Color::FromHex(0x5dff8a);
  Node* stopLamp = HudKit::Child(scene, "StopLamp", cannon, {0, -14});
  HudKit::AddSprite(stopLamp, "sh_lamp", {20, 20}, 9)->color = Color::FromHex(0xff4d5e);
  stopLamp->SetActive(false);

  auto* anim = cannon->AddComponent<Animator>();
  // Track paths start at the cannon, the animator's node, and an Active track reads x: 1 is on, 0
  // is off. Ready needs to clear only the lamp, because its one way in is from the end of Shoot,
  // where the tube is back at 0 and the flash is off.
  anim->AddState("Ready", 1, true).AddTrack(A::Property::Active, "StopLamp", {{0, Vec2{0, 0}}});
  // The tube jumps back 14 and returns over 0.12 s, and the flash goes out halfway, at 0.06 s. The
  // lamp track is needed because a shot can follow a stop.
  anim->AddState("Shoot", 0.12f)
      .AddTrack(A::Property::Position, "Barrel/Tube", {{0, Vec2{0, -14}}, {0.12f, Vec2{0, 0}}})
      .AddTrack(A::Property::Active, "Barrel/Flash", {{0, Vec2{1, 0}}, {0.06f, Vec2{0, 0}}})
      .AddTrack(A::Property::Active, "StopLamp", {{0, Vec2{0, 0}}});
  anim->AddState("Stop", 1, true)
      .AddTrack(A::Property::Active, "StopLamp", {{0, Vec2{1, 0}}})
      .AddTrack(A::Property::Active, "Barrel/Flash", {{0, Vec2{0, 0}}})
      .AddTrack(A::Property::Position, "Barrel/Tube", {{0, Vec2{0, -6}}});
  // Shoot is among its own sources, so a new shot restarts the kick before the last one has ended.
  // No transition leads from Stop straight to Ready; the way back is through a shot.
  for (const char* from : {"Ready", "Shoot", "Stop"}) {
    anim->AddTransition(from, "Shoot").OnTrigger("Shoot");
    anim->AddTransition(from, "Stop").OnTrigger("Stop");
  }
  anim->AddTransition("Shoot", "Ready").AtExitTime(1);

  // The control sits on the barrel, the part that turns, while its animator is on the cannon
  // above. The UIManager gets the whole cannon to show or hide, and the caller gets the control.
  auto* control = barrel->AddComponent<CannonControl>();
  control->anim = anim;
  cannon->SetActive(false);
  ui->cannon = cannon;
  return control;
}

// One upgrade button: its lit face and its grey one, each with the icon, the name, the level and
// the price; a "LV UP" that rises and fades after each purchase.
ShootingItemBtn* BuildButton(Scene& scene, Node* shop, const Upgrade& u, float x, int firstPrice) {
  // Both faces are built once and lie on the same spot, so changing the look means switching
  // nodes, not redrawing. The collider is on the parent and serves whichever face is showing.
  Node* n = HudKit::Child(scene, u.node, shop, {x, 6});
  auto* btn = n->AddComponent<ShootingItemBtn>();
  btn->item = u.item;
  btn->money = firstPrice;
  btn->bc = n->AddComponent<UICollider>();
  btn->bc->size = {166, 112};
  for (size_t look = 0; look < 2; ++look) {
    Node* face = HudKit::Child(scene, look == 0 ? "On" : "Off", n, {0, 0});
    HudKit::AddSprite(face, look == 0 ? "sh_btn_on" : "sh_btn_off", {166, 112}, 3, true);
    Sprite* icon = HudKit::AddSprite(HudKit::Child(scene, "Icon", face, {-52, 16}), u.icon, {50, 50}, 4);
    if (look == 1) icon->color = Color(0.7f, 0.7f, 0.75f, 0.8f);
    HudKit::TextNode(scene, "Name", face, {22, 30}, u.caption, HudKit::kSmallestText, Color::White(), 4, 104);
    // labelList holds level and price in turn: 0 and 1 on the lit face, 2 and 3 on the grey one.
    // Both pairs have to be updated for the faces to agree.
    btn->labelList[look * 2] =
        HudKit::TextNode(scene, "Level", face, {22, 6}, "", HudKit::kSmallestText, Color::White(), 4, 92);
    HudKit::AddSprite(HudKit::Child(scene, "Gem", face, {-48, -30}), "sh_money", {30, 30}, 4);
    btn->labelList[look * 2 + 1] = HudKit::TextNode(scene, "Price", face, {12, -30}, "x0", 26,
                                                    look == 0 ? Color::White() : Color(0.85f, 0.87f, 0.95f), 4, 110);
  }
  // "LV UP!" rises over the button's own face, clear of the money plaque above the bar.
  Node* up = HudKit::Child(scene, "LevelUp", n, {0, 0});
  Label* upText = HudKit::AddLabel(up, "Shooting_LevelUp", 28, Color::FromHex(HudKit::kGold), 9, 160);
  // Invisible until the first purchase. The fade ends at 0 as well, so the text is gone again
  // after each run.
  upText->alpha = 0;
  auto* fade = up->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.7f;
  fade->curve = Tweener::Curve::EaseIn;
  // Both tweens start disabled, or "LV UP" would play as soon as the button appeared. They last
  // the same 0.7 s, so the text fades out as it finishes rising.
  fade->SetEnabled(false);
  auto* rise = up->AddComponent<TweenPosition>();
  rise->from = {0, 0};
  rise->to = {0, 36};
  rise->duration = 0.7f;
  rise->curve = Tweener::Curve::EaseOut;
  rise->SetEnabled(false);
  btn->label_A = fade;
  btn->label_P = rise;
  // Lit face first, grey second, the same order as `look`.
  btn->button_obj = {n->Find("On"), n->Find("Off")};
  return btn;
}

// Needs the "BottomBar" that the HUD has already built under the root.
ShootingItemControl* BuildShop(Scene& scene, Node* root, UIManager* ui) {
  Node* bar = root->Find("BottomBar");
  Node* shop = HudKit::Child(scene, "Shop", bar, {0, 0});
  auto* control = shop->AddComponent<ShootingItemControl>();
  for (size_t i = 0; i < kUpgrades.size(); ++i) {
    // Centres four buttons: the factors are -1.5, -0.5, 0.5 and 1.5 times the spacing. Another
    // number of upgrades needs another offset than 1.5.
    const float x = (static_cast<float>(i) - 1.5f) * ShootingHud::kButtonSpacing;
    ShootingItemBtn* btn = BuildButton(scene, shop, kUpgrades[i], x, ShootingHud::kFirstPrices[i]);
    btn->itemControl = control;
    control->btns[i] = btn;
  }
  shop->SetActive(false);
  // The money plaque made below is a child of the shop, so this one entry shows and hides both.
  ui->showPlayObj[5] = shop;

  // The money, left of the cannon above the buttons.
  Node* money = HudKit::Child(scene, "Money", shop, {-230, 108});
  HudKit::AddSprite(money, "ig_plaque", {200, 50}, 2, true);
  HudKit::AddSprite(HudKit::Child(scene, "Gem", money, {-70, 0}), "sh_money", {40, 40}, 3);
  ui->moneyLabel = HudKit::TextNode(scene, "Amount", money, {20, 0}, "0", 30, Color::FromHex(0x9dffcb), 3, 140);
  return control;
}

// The field's window in the shooting mode, and the rail its rows come in under: the mode's top wall,
// in place of the field's own.
void BuildWindow(Scene& scene, const IngameField::Nodes& field, UIManager* ui) {
  // In bundle_Bg and topWall alike, 0 is the field's own piece and 1 the shooting mode's.
  ui->bundle_Bg[0] = field.field->Find("Backdrop");
  constexpr float top = IngameField::kShootingTopY, bottom = IngameField::kFloorLineY;
  Node* window = scene.CreateNode("ShootingBackdrop", field.field);
  // Centred halfway between the top and the floor line, so that a height of top - bottom reaches
  // exactly from one to the other.
  window->SetLocalPosition({0, (top + bottom) / 2});
  HudKit::AddSprite(window, "sh_window", {2 * IngameField::kHalfWidth + 6, top - bottom}, -20, true);
  window->SetActive(false);
  ui->bundle_Bg[1] = window;
  Node* wall = field.field->Find("ShootingTopWall");
  Node* rail = scene.CreateNode("ShootingRail", wall);
  // The rail is a child of the wall, so the wall's own height is taken off to place it in the
  // field's terms. Its centre ends up 10 above the top line and, being 28 high, its lower edge 4
  // below it.
  rail->SetLocalPosition({0, top + 10 - wall->localPosition().y});
  HudKit::AddSprite(rail, "sh_rail", {2 * IngameField::kHalfWidth + 12, 28}, 30, true);
  ui->topWall[0] = field.field->Find("TopWall");
  ui->topWall[1] = wall;
}

// Three pages over the field; a tap anywhere turns to the next, and the last one's tap starts the game.
void BuildTutorial(Scene& scene, Node* root, LobbyController* controller) {
  // Expects the HUD's "Overlay" to be there already. The panel follows UIState::ShootingTuto like
  // the other state panels.
  Node* overlay = root->Find("Overlay");
  Node* panel = HudKit::StatePanel(scene, "ShootingTuto", overlay, {0, 40}, UIState::ShootingTuto, controller->tweens_);
  HudKit::Card(scene, panel, {600, 560}, "ig_ribbon", "Mode_Shooting");
  struct Page {
    const char* name;
    const char* picture;
    const char* text;
  };
  const Page pages[] = {
      {"Page0", "sh_cannon_barrel", "Shooting_Page0"},
      {"Page1", "sh_money", "Shooting_Page1"},
      {"Page2", "sh_rail", "Shooting_Page2"},
  };
  // The pages turn under an animator of their own: one on the panel would open and close it instead.
  Node* book = HudKit::Child(scene, "Pages", panel, {0, 0});
  auto* anim = book->AddComponent<Animator>();
  // Real time, so the pages still turn while the game's time is stopped.
  anim->updateMode = Animator::UpdateMode::RealTime;
  for (size_t i = 0; i < std::size(pages); ++i) {
    Node* page = HudKit::Child(scene, pages[i].name, book, {0, 0});
    HudKit::AddSprite(HudKit::Child(scene, "Picture", page, {0, 90}), pages[i].picture,
                      i == 2 ? Vec2{300, 40} : Vec2{90, i == 0 ? 180.0f : 90.0f}, 3);
    Label* text = HudKit::TextNode(scene, "Text", page, {0, -110}, pages[i].text, 32, Color::FromHex(HudKit::kCardInk),
                                   3, 500, false);
    text->overflow = Label::Overflow::Wrap;
    text->SetSize({500, 160});
    // Matches the first state, so the right page shows even before the animator has run.
    page->SetActive(i == 0);
    A::State& state = anim->AddState(pages[i].name, 1, true);
    // Each state sets all three pages, not just its own, so that exactly one is visible: Page1
    // switches Page0 off, Page1 on and Page2 off.
    for (size_t j = 0; j < std::size(pages); ++j) {
      state.AddTrack(A::Property::Active, pages[j].name, {{0, Vec2{j == i ? 1.0f : 0.0f, 0}}});
    }
    // Page0 leads to Page1 and Page1 to Page2, and nothing leads on from there, so the tap on the
    // last page has to be handled by ShootingTutoBackBg.
    if (i > 0) anim->AddTransition(pages[i - 1].name, pages[i].name).OnTrigger("Next");
  }
  HudKit::TextNode(scene, "Hint", panel, {0, -240}, "Shooting_TapToContinue", 26, Color::FromHex(0x5d6fa8), 3, 400,
                   false);
  // The panel stands 40 above the overlay's centre; the -40 brings the touch area back so that its
  // 720 by 1280 covers the screen.
  Node* tap = HudKit::Child(scene, "Tap", panel, {0, -40});
  tap->AddComponent<UICollider>()->size = {720, 1280};
  auto* pagesControl = tap->AddComponent<ShootingTutoBackBg>();
  pagesControl->anim = anim;
  // Taken from the panel itself, so this has to come after StatePanel has made it.
  pagesControl->ts = panel->GetComponent<TweenScale>();
}

// The developer's tuning popup and its button on the pause panel (shown in the test mode only).
void BuildEditor(Scene& scene, Node* root, LobbyController* controller, UIManager* ui) {
  // Popup fills this in through its reference parameter; the rows and answers below need it as
  // their parent.
  Node* card = nullptr;
  auto* popup = PopupKit::Popup<ShootingEditControl>(scene, root->Find("Popups"), "ShootingEdit", {560, 760},
                                                     "ig_ribbon_blue", "Dev_Tuning", true, card);
  popup->myTypeEnum = PopupType::ShootingEdit;
  const char* captions[] = {"Dev_Balls", "Dev_Damage", "Dev_FireRate", "Dev_BallSpeed", "Dev_Turn", "Dev_RowMove"};
  const Color ink = Color::FromHex(HudKit::kCardInk);
  // Needs one caption for each of the kInputs rows. They go down in steps of 76: row 0 at 220, row
  // 1 at 144, row 5 at -160, clear of the buttons at -300.
  for (size_t i = 0; i < ShootingEditControl::kInputs; ++i) {
    Node* row =
        HudKit::Child(scene, ("Row" + std::to_string(i)).c_str(), card, {0, 220 - 76.0f * static_cast<float>(i)});
    Label* caption = HudKit::TextNode(scene, "Caption", row, {-120, 0}, captions[i], 28, ink, 3, 220, false);
    caption->alignment = Label::Alignment::Left;
    Node* field = HudKit::Child(scene, "Input", row, {130, 0});
    HudKit::AddSprite(field, "ig_bar_bg", {200, 56}, 3, true);
    popup->inputLabels[i] = HudKit::TextNode(scene, "Text", field, {0, 0}, "", 28, Color::White(), 4, 180);
    // `i` is captured by value, so each field selects its own row long after the loop has ended.
    HudKit::MakeButton(field)->onClick.push_back([popup, i] { popup->Select(static_cast<int>(i)); });
  }
  PopupKit::Answer(scene, card, "Apply", {-125, -300}, "ig_btn_green", {220, 96}, "Dev_Apply",
                   [popup] { popup->ClickEdit(); });
  PopupKit::Answer(scene, card, "Close", {125, -300}, "ig_btn_orange", {220, 96}, "Common_Close",
                   [popup] { popup->ClosePupTPTS(); });
  controller->editPup = popup;

  // The pause panel has to exist by now, since it becomes this button's parent.
  Node* tune = HudKit::GlossyButton(scene, "Tune", root->Find("Overlay/PausePanel"), {190, 232}, "ig_btn_orange",
                                    {130, 60}, nullptr, "Dev_Tune");
  tune->AddComponent<LobbyButton>()->state_ = UIState::ShootingEdit;
  // Hidden from the start; the UIManager holds it in editBtn to bring it up.
  tune->SetActive(false);
  ui->editBtn = tune;
}

}  // namespace

// `idx` must be 0 to 3, in the order of kUpgrades. The path starts below the HUD's root.
const char* ShootingHud::ButtonPath(int idx) { return kButtonPaths[static_cast<size_t>(idx)].c_str(); }

// Needs a finished HUD and field, as the parts are hung on their nodes. The returned Parts hold
// the cannon's and the shop's controls.
ShootingHud::Parts ShootingHud::Build(Scene& scene, const IngameHud::Parts& hud, const IngameField::Nodes& field) {
  Parts parts;
  scene.BeginBuild();
  UIManager* ui = hud.ui;
  parts.cannon = BuildCannon(scene, hud.launchRow, ui);
  parts.shop = BuildShop(scene, hud.root, ui);
  BuildWindow(scene, field, ui);
  BuildTutorial(scene, hud.root, hud.controller);
  BuildEditor(scene, hud.root, hud.controller, ui);
  // The pointers are read at this moment, so ui->arrowSprite must already be set by the HUD's own
  // build.
  ui->noShootObj = {hud.launchRow->Find("Character/Body"), ui->arrowSprite, hud.root->Find("StartHint"),
                    field.slider->node()};
  field.ballManager->cannon = parts.cannon;
  scene.EndBuild();
  return parts;
}
