/*
 * Turns a table of pages into hidden cards of scene nodes. Build makes the panel and walks the
 * table; BuildPage lays out each card and calls the page's painting function with a Picture, whose
 * helpers turn positions into sprites and labels inside the window. The finished cards are stored
 * in the UI manager under their table index, so the order of the table decides which page a number
 * means. Both buttons of a card ask the lobby controller to leave the tutorial state.
 */
#include "scenes/TutorialPages.h"

#include <array>
#include <initializer_list>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/HudKit.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/BossArt.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

constexpr uint32_t kTextInk = 0x2b3f7a;  // text on the light card
constexpr Vec2 kCard{600, 760};
// Painters place things from the window's centre, and nothing here clips them, so they have to
// stay within 260 units sideways and 165 up or down.
constexpr Vec2 kWindow{520, 330};  // the picture's window
// The window then covers y from -45 to 285 on the card, leaving the lower part for the words and
// the button.
constexpr float kWindowY = 120;    // its centre on the card
constexpr float kPageCell = 64;    // a brick cell in the pictures

// Candy colours of the bricks in the pictures: the body and its outline.
struct Candy {
  uint32_t body;
  uint32_t line;
};
constexpr Candy kGreen{0x4cd07a, 0xc4f5d2}, kBlue{0x4fa8ff, 0xc6e4ff}, kPurple{0xb06bff, 0xe6cfff},
    kYellow{0xffc93c, 0xfff0bd}, kOrange{0xff8a3c, 0xffd6b8}, kPink{0xff5c9a, 0xffc8de}, kSteel{0x8c9ab8, 0xdfe6f5};

// Paints one page's picture into its window (origin at the window's centre).
class Picture {
 public:
  // Holds only references to the scene and the window and is needed just while the page is
  // painted; the nodes it makes hang from the window.
  Picture(Scene& scene, Node* window) : scene_(scene), window_(window) {}

  // The node takes the sprite's name, so two uses of the same art give nodes of the same name;
  // callers use the returned node to adjust its sprite. The rotation is in degrees.
  Node* Art(const std::string& art, Vec2 at, Vec2 size, int depth = 4, float rotation = 0) {
    Node* n = HudKit::Child(scene_, art.c_str(), window_, at);
    HudKit::AddSprite(n, art.c_str(), size, depth);
    n->SetLocalRotation(rotation);
    return n;
  }
  // Depth 9 puts the words above all the art of the pictures, whose highest depth is 8.
  Label* Text(const std::string& text, Vec2 at, int size, uint32_t color = 0xffffff, float width = 200) {
    return HudKit::TextNode(scene_, "Text", window_, at, text, size, Color::FromHex(color), 9, width);
  }
  // A brick as the field draws it: the tinted body, its outline and the hit count.
  Node* Brick(Vec2 at, Candy candy, int hits, Vec2 size = {kPageCell, kPageCell}) {
    Node* n = HudKit::Child(scene_, "Brick", window_, at);
    Sprite* body = HudKit::AddSprite(n, "Sprite_Brick_Bg", size, 4, true);
    body->color = Color::FromHex(candy.body);
    Sprite* line = HudKit::AddSprite(HudKit::Child(scene_, "Line", n, {0, 0}), "Sprite_Brick_Line", size, 5, true);
    line->color = Color::FromHex(candy.line);
    // A count of zero or less leaves the brick blank. The number gets 8 units less than the
    // brick's width, so 56 on a normal cell.
    if (hits > 0) HudKit::TextNode(scene_, "Hits", n, {0, 0}, std::to_string(hits), 28, Color::White(), 8, size.x - 8);
    return n;
  }
  // The rotation is set on the parent node, so the outline turns together with the body.
  Node* Triangle(Vec2 at, Candy candy, float rotation) {
    Node* n = HudKit::Child(scene_, "Triangle", window_, at);
    n->SetLocalRotation(rotation);
    HudKit::AddSprite(n, "Sprite_Tri_Bg", {kPageCell, kPageCell}, 4)->color = Color::FromHex(candy.body);
    HudKit::AddSprite(HudKit::Child(scene_, "Line", n, {0, 0}), "Sprite_Tri_Line", {kPageCell, kPageCell}, 5)->color =
        Color::FromHex(candy.line);
    return n;
  }
  // The spinning bumper, turning slowly as on the field.
  void Bumper(Vec2 at, Candy candy) {
    Node* n = HudKit::Child(scene_, "Bumper", window_, at);
    HudKit::AddSprite(n, "Sprite_Spin_Bg", {84, 84}, 4)->color = Color::FromHex(candy.body);
    HudKit::AddSprite(HudKit::Child(scene_, "Line", n, {0, 0}), "Sprite_Spin_Line", {84, 84}, 5)->color =
        Color::FromHex(candy.line);
    // A full turn in 4 s ends at the angle it began with, so the loop shows no jump. The outline
    // is a child and turns along.
    auto* spin = n->AddComponent<TweenRotation>();
    spin->from = 0;
    spin->to = -360;
    spin->duration = 4;
    spin->style = Tweener::Style::Loop;
  }
  // Depth 7 lies above the guide dots at 6, so a path can begin at the ball's centre without
  // showing over it.
  void Ball(Vec2 at) { Art(BallArt::CharacterBallName(0), at, {34, 34}, 7); }
  // The aim guide's dots along a path of straight legs.
  void Path(std::initializer_list<Vec2> points) {
    // Stays null for the first point, so a path of fewer than two points draws nothing.
    const Vec2* prev = nullptr;
    for (const Vec2& p : points) {
      if (prev) {
        Vec2 leg = p - *prev;
        // Dots are about 24 units apart, rounded so that one falls exactly on the leg's end. The
        // leg from {40, -130} to {-118, 64} is about 250 long and gets 10 dots, 25 apart. A leg
        // shorter than 24 still gets one. Counting from 1 skips the leg's start, so corners are
        // not drawn twice.
        int dots = std::max(1, static_cast<int>(leg.Magnitude() / 24));
        for (int i = 1; i <= dots; ++i)
          Art("Sprite_GuideDot", *prev + leg * (static_cast<float>(i) / dots), {12, 12}, 6);
      }
      prev = &p;
    }
  }
  // A slot of the booster bar with its icon and caption.
  void Booster(float x, const char* icon, const char* caption) {
    Art("ig_slot", {x, 30}, {110, 110});
    Art(icon, {x, 30}, {70, 70}, 5);
    Text(caption, {x, -60}, 26);
  }

 private:
  Scene& scene_;
  Node* window_;
};

void HowToPlay(Picture& p) {
  p.Brick({-130, 100}, kGreen, 3);
  p.Brick({0, 100}, kBlue, 2);
  p.Brick({130, 100}, kPurple, 3);
  p.Ball({40, -130});
  // The path stops 4 units under the left brick, whose lower edge is at 100 - 32 = 68.
  p.Path({{40, -130}, {-118, 64}});
  p.Art("ig_touch", {150, -30}, {64, 64}, 7);
  p.Art("ig_tuto_hand", {150, -30}, {60, 75}, 8, 18);
}

void Floor(Picture& p) {
  // The middle column stands out by its colour and its higher count. The arrows overlap the bricks
  // at depth 6, still below the counts at 8.
  for (float x : {-140.0f, 0.0f, 140.0f}) {
    p.Brick({x, 50}, x == 0 ? kOrange : kPink, x == 0 ? 6 : 4);
    p.Art("ig_arrow", {x, 10}, {28, 70}, 6, 180);
  }
  p.Art("Sprite_Warning", {0, -95}, {480, 44}, 3);
  p.Art("Sprite_Warning_Icon", {0, -95}, {52, 46}, 5);
  p.Art("ig_floor", {0, -126}, {480, 14}, 4);
}

void ExtraBalls(Picture& p) {
  p.Ball({-170, -130});
  // The middle point is the pickup's centre; the dots run over its art, which is one depth lower.
  p.Path({{-170, -130}, {-30, 20}, {110, 150}});
  p.Art("Sprite_Ball+1", {-30, 20}, {70, 70}, 5);
  for (float x : {120.0f, 150.0f, 180.0f}) p.Ball({x, -120});
  p.Text("x 4", {150, -75}, 30, 0xffe066, 120);
}

void Triangles(Picture& p) {
  p.Triangle({-150, 60}, kBlue, 0);
  p.Triangle({150, 90}, kPurple, 90);
  p.Brick({40, 120}, kGreen, 5);
  p.Ball({-40, -140});
  // The path turns inside the first triangle's cell and ends 2 units below the green brick, whose
  // lower edge is at 88.
  p.Path({{-40, -140}, {-140, 46}, {30, 86}});
}

void ToughBricks(Picture& p) {
  p.Brick({-165, 60}, kGreen, 3);
  p.Brick({-55, 60}, kOrange, 12);
  p.Brick({55, 60}, kPink, 24);
  p.Brick({165, 60}, kBlue, 5);
  p.Ball({0, -130});
  p.Path({{0, -130}, {-165, 24}});
  p.Text("Tuto_DoubleHits", {110, -40}, 30, 0xff8fa8, 200);
}

void Stars(Picture& p) {
  Node* bar = p.Art("ig_bar_bg", {0, 50}, {400, 40});
  bar->GetComponent<Sprite>()->type = Sprite::Type::Sliced;
  // The pivot is moved to the left edge below, so this x is where the fill begins, 8 units inside
  // the bar. It ends at -192 + 290 = 98.
  Node* fill = p.Art("ig_bar_fill", {-192, 50}, {290, 30}, 5);
  fill->GetComponent<Sprite>()->type = Sprite::Type::Sliced;
  fill->GetComponent<Sprite>()->pivot = {0, 0.5f};
  // The marks stand at shares of the 384-unit track: x = -153.6, 38.4 and 192. The fill reaches
  // 98, so the first two are earned stars and the last is an empty slot.
  for (float share : {0.1f, 0.6f, 1.0f}) {
    float x = -192 + 384 * share;
    p.Art(share < 1 ? "ig_star" : "ig_star_slot", {x, 50}, {58, 58}, 6);
  }
  const std::array<const char*, 3> gains{"+10", "+20", "+30"};
  // Each gain is set 140 to the right of the one before, 14 lower and 6 points larger, so the
  // growth can be seen as well as read.
  for (int i = 0; i < 3; ++i)
    p.Text(gains[static_cast<size_t>(i)], {-140.0f + 140 * i, -60.0f - 14 * i}, 34 + 6 * i, 0xfff3b0, 140);
}

void Speed(Picture& p) {
  p.Art("ig_speed", {-125, 30}, {190, 114});
  // The multiplication sign is written as UTF-8 bytes and the digit stands in a literal of its
  // own: a hex escape takes in every hex digit after it, so joined together the 3 would become
  // part of the last byte.
  p.Text(
      "\xC3\x97"
      "3",
      {-125, 32}, 56, 0xffffff, 160);
  // Art sets no sprite type, so a stretched background such as this one is made sliced afterwards
  // to keep its borders in shape.
  Node* recall = p.Art("ig_btn_orange", {125, 30}, {230, 84});
  recall->GetComponent<Sprite>()->type = Sprite::Type::Sliced;
  p.Art("ig_icon_recall", {55, 32}, {46, 46}, 5);
  p.Text("Hud_Recall", {145, 34}, 34, 0xffffff, 150);
}

void Boosters(Picture& p) {
  p.Booster(-160, "ig_icon_double", "Booster_Double");
  p.Booster(0, "ig_icon_bomb", "Booster_Bomb");
  p.Booster(160, "ig_icon_undo", "Booster_Undo");
}

void Boss(Picture& p) {
  // The face is recognised by comparing names and raised to depth 6, above the edge and the body,
  // which share 5.
  for (const std::string& art : {BossArt::EdgeName(0), BossArt::BodyName(0), BossArt::FaceName(0, false)}) {
    p.Art(art, {0, 50}, {BossArt::kSize, BossArt::kSize}, art == BossArt::FaceName(0, false) ? 6 : 5);
  }
  p.Text("50", {0, -40}, 34, 0xffffff, 120);
  p.Ball({-150, -140});
  p.Path({{-150, -140}, {-60, 10}});
  p.Ball({150, -140});
  p.Path({{150, -140}, {60, 10}});
}

void Bumpers(Picture& p) {
  p.Bumper({0, 50}, kYellow);
  p.Brick({-170, 110}, kBlue, 4);
  p.Brick({170, 110}, kGreen, 4);
  p.Ball({-60, -140});
  // The turning point {-18, 12} is 42 units from the bumper's centre, right on the rim of its
  // 84-wide art. The second path starts there too, so the dots fork towards both bricks.
  p.Path({{-60, -140}, {-18, 12}, {-160, 70}});
  p.Path({{-18, 12}, {150, 70}});
}

void Lasers(Picture& p) {
  for (float x : {-200.0f, -100.0f, 100.0f, 200.0f}) p.Brick({x, 60}, x < 0 ? kPurple : kPink, 3);
  p.Art("Sprite_Hor", {0, 60}, {70, 70}, 5);
  // The beam covers the bodies and outlines at depths 4 and 5 but stays under the hit counts at 8,
  // which remain readable. At 500 wide it reaches past the outer bricks, whose far edges are at
  // 232.
  Node* beam = p.Art("Sprite_LaserBeam", {0, 60}, {500, 30}, 7);
  beam->GetComponent<Sprite>()->type = Sprite::Type::Sliced;
  beam->GetComponent<Sprite>()->alpha = 0.85f;
  p.Ball({-40, -140});
  p.Path({{-40, -140}, {-4, 30}});
}

void Bombs(Picture& p) {
  struct Bomb {
    const char* art;
    const char* caption;
    float x;
  };
  // At depth 3 the blast lies behind the bombs, centred on the middle one.
  p.Art("Sprite_BombBlast", {0, 55}, {200, 200}, 3);
  // In the last caption the space after the escaped bytes ends the escape, so that literal needs
  // no splitting.
  for (const Bomb& b : {Bomb{"Sprite_Bomb_Hor", "Tuto_Row", -160}, Bomb{"Sprite_Bomb_Cross", "Tuto_Cross", 0},
                        Bomb{"Sprite_Bomb_3x3", "3 \xC3\x97 3", 160}}) {
    p.Art(b.art, {b.x, 55}, {84, 84}, 5);
    p.Text(b.caption, {b.x, -30}, 28, 0xffffff, 140);
  }
  p.Text("Tuto_Boom", {0, -100}, 40, 0xffd54a, 200);
}

void Holes(Picture& p) {
  p.Art("Sprite_BlackHole", {-120, -10}, {96, 96});
  p.Art("Sprite_WhiteHole", {130, 60}, {96, 96});
  p.Text("Tuto_HoleIn", {-120, -75}, 26, 0xcfdaff, 80);
  p.Text("Tuto_HoleOut", {130, -5}, 26, 0xcfdaff, 80);
  p.Ball({-210, -140});
  // The two paths are deliberately not joined: the dots end at the first hole and begin again at
  // the second, which shows the jump between them.
  p.Path({{-210, -140}, {-130, -30}});
  p.Path({{140, 90}, {230, 150}});
}

void SteelAndSpeaker(Picture& p) {
  p.Brick({-130, 40}, kSteel, 8, {84, 84});
  // Depth 7 sets the plate over the brick's outline but under its count; the speaker below is
  // layered the same way.
  p.Art("Sprite_FixBrick", {-130, 40}, {78, 78}, 7);
  p.Text("Tuto_SteelWord", {-130, -50}, 28, 0xffffff, 140);
  p.Art("Sprite_SpeakerWave", {130, 40}, {170, 170}, 3);
  p.Brick({130, 40}, kOrange, 5, {84, 84});
  p.Art("Sprite_Speaker", {130, 40}, {76, 76}, 7);
  p.Text("Tuto_SpeakerWord", {130, -50}, 28, 0xffffff, 160);
}

void BigAndSliding(Picture& p) {
  p.Brick({-120, 40}, kPurple, 40, {140, 140});
  Node* slider = p.Brick({90, 40}, kGreen, 6);
  // The tween moves the brick's centre between 70 and 190 at a fixed height. With its half width
  // of 32 it covers 38 to 222, inside the rail, which runs from 30 to 230.
  auto* glide = slider->AddComponent<TweenPosition>();
  glide->from = {70, 40};
  glide->to = {190, 40};
  glide->duration = 1.2f;
  glide->curve = Tweener::Curve::EaseInOut;
  glide->style = Tweener::Style::PingPong;
  p.Art("ig_bar_bg", {130, 40}, {200, 20}, 3)->GetComponent<Sprite>()->type = Sprite::Type::Sliced;  // its rail
}

// A page: the terms of its title and its words, and its picture.
struct Page {
  const char* title;
  const char* text;
  bool isNew;  // it shows a kind of block or a feature the player has not met yet
  // Called once, while the page is built, with no check for null.
  void (*picture)(Picture&);
};

// By page number; the HUD picks a page by stage.
const std::array<Page, TutorialPages::kPages>& Pages() {
  // Built on the first call and kept, so the returned reference stays valid. The number of entries
  // must equal kPages: more would not compile, while fewer would leave pages with a null picture
  // function.
  static const std::array<Page, TutorialPages::kPages> pages{{
      {"Tuto_HowToPlay", "Tuto_HowToPlay_Text", false, HowToPlay},
      {"Tuto_Triangles", "Tuto_Triangles_Text", true, Triangles},
      {"Tuto_Floor", "Tuto_Floor_Text", false, Floor},
      {"Tuto_ExtraBalls", "Tuto_ExtraBalls_Text", false, ExtraBalls},
      {"Tuto_Tough", "Tuto_Tough_Text", true, ToughBricks},
      {"Tuto_Faster", "Tuto_Faster_Text", false, Speed},
      {"Tuto_Holes", "Tuto_Holes_Text", true, Holes},
      {"Tuto_Stars", "Tuto_Stars_Text", false, Stars},
      {"Tuto_Bombs", "Tuto_Bombs_Text", true, Bombs},
      {"Tuto_Steel", "Tuto_Steel_Text", true, SteelAndSpeaker},
      {"Tuto_Big", "Tuto_Big_Text", true, BigAndSliding},
      {"Tuto_Boosters", "Tuto_Boosters_Text", false, Boosters},
      {"Tuto_Boss", "Tuto_Boss_Text", true, Boss},
      {"Tuto_Lasers", "Tuto_Lasers_Text", true, Lasers},
      {"Tuto_Bumpers", "Tuto_Bumpers_Text", true, Bumpers},
  }};
  return pages;
}

// Gives both the big button and the corner cross the same action. The sound is skipped when there
// is no sound manager, but the controller is used unchecked at the time of the tap, so it must
// still exist then.
void CloseButton(Button* button, LobbyController* controller) {
  button->onClick.push_back([controller] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    controller->SetTween(UIState::Tutorial2, false);
  });
}

Node* BuildPage(Scene& scene, Node* panel, int index, const Page& page, LobbyController* controller) {
  Node* card = HudKit::Child(scene, ("Page" + std::to_string(index)).c_str(), panel, {0, 0});
  HudKit::AddSprite(card, "ig_card", kCard, 1, true);
  Node* ribbon = HudKit::Child(scene, "Ribbon", card, {0, kCard.y / 2 - 20});
  HudKit::AddSprite(ribbon, "ig_ribbon", {440, 110}, 2, true);
  HudKit::TextNode(scene, "Title", ribbon, {0, 8}, page.title, 44, Color::White(), 3, 340);

  Node* window = HudKit::Child(scene, "Picture", card, {0, kWindowY});
  HudKit::AddSprite(window, "ig_tuto_window", kWindow, 2, true);
  Picture picture(scene, window);
  page.picture(picture);
  // The badge sits at the window's top left corner and sticks out 9 units above its edge. Depths
  // 10 and 11 keep it over everything in the picture.
  Node* badge = HudKit::Child(scene, "Badge", window, {-kWindow.x / 2 + 56, kWindow.y / 2 - 12});
  HudKit::AddSprite(badge, "ig_tuto_badge", {100, 42}, 10, true);
  HudKit::TextNode(scene, "Text", badge, {0, 2}, page.isNew ? "Tuto_New" : "Tuto_Tip", 22, Color::White(), 11, 90);

  Label* text = HudKit::TextNode(scene, "Text", card, {0, -140}, page.text, 30, Color::FromHex(kTextInk), 3, 520);
  text->outlineWidth = 0;
  text->overflow = Label::Overflow::Wrap;
  text->lineSpacing = 6;
  // Centred at -140, the text box covers -230 to -50: 5 units under the window and 10 above the
  // button, so a taller box would run into one of them.
  text->SetSize({520, 180});  // three lines, between the picture and the button

  Node* ok = HudKit::Child(scene, "GotIt", card, {0, -290});
  HudKit::AddSprite(ok, "ig_btn_green", {300, 100}, 3, true);
  HudKit::TextNode(scene, "Text", ok, {0, 4}, "Tuto_GotIt", 42, Color::White(), 4, 260);
  CloseButton(HudKit::MakeButton(ok), controller);
  Node* close = HudKit::Child(scene, "Close", card, {kCard.x / 2 - 26, kCard.y / 2 - 22});
  HudKit::AddSprite(close, "ig_tuto_close", {76, 76}, 6);
  CloseButton(HudKit::MakeButton(close), controller);

  // All cards lie at the same spot on the panel, so two active at once would cover each other.
  card->SetActive(false);
  return card;
}

}  // namespace

void TutorialPages::Build(Scene& scene, Node* overlay, LobbyController* controller, UIManager* ui,
                          TweenbundleManager* bundle) {
  // The panel is tied to the same state that the close buttons switch off.
  Node* panel = HudKit::StatePanel(scene, "TutorialPanel", overlay, {0, 10}, UIState::Tutorial2, bundle);
  for (int i = 0; i < kPages; ++i) {
    // The array in the UI manager needs room for kPages entries, since the index is not checked.
    ui->startTutorialNum[static_cast<size_t>(i)] =
        BuildPage(scene, panel, i, Pages()[static_cast<size_t>(i)], controller);
  }
}
