/*
 * Builds one hidden tree of nodes when the component awakes and reuses it for each spot, so Awake
 * has to run before Play. Play puts the chosen look's colour, art and texts into that tree, sets
 * the clock to zero and shows it. From then on Update adds real time to elapsed_, and Animate
 * works out the whole moving picture from that one value. The spot ends by running out or through
 * the close button, and both ways meet in End, which hides the tree and reports.
 */
#include "services/HouseAdPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICollider.h"
#include "services/CustomUILocalize.h"

using namespace engine;

namespace {

constexpr int kDepth = 950;  // over every scene's panels and popups, under the save-problem banner
constexpr float kPi = 3.14159265f;

struct SpotLook {
  const char* title;
  const char* caption;
  const char* art;
  uint32_t sky;
};
constexpr SpotLook kLooks[HouseAdPlayer::kSpots] = {
    {"Ads_Spot_Classic", "Ads_Spot_Classic_Caption", "ig_mode_classic", 0x1d3a8a},
    {"Ads_Spot_Shooting", "Ads_Spot_Shooting_Caption", "ig_mode_shooting", 0x5a1f7a},
    {"Ads_Spot_Ball100", "Ads_Spot_Ball100_Caption", "ig_mode_ball100", 0x0f6a5a},
};

}  // namespace

const char* HouseAdPlayer::SpotTitle(int spot) { return kLooks[std::clamp(spot, 0, kSpots - 1)].title; }

void HouseAdPlayer::Awake() { Build(); }

Node* HouseAdPlayer::Child(const char* name, Node* parent, float x, float y) {
  Node* n = scene().CreateNode(name, parent);
  n->SetLocalPosition({x, y});
  return n;
}

Sprite* HouseAdPlayer::Art(Node* n, const char* art, float w, float h, int depth) {
  auto* s = n->AddComponent<Sprite>();
  s->spriteName = art;
  s->SetSize({w, h});
  s->depth = depth;
  return s;
}

// The box is 1.4 times the font size high, and sizes from 30 up get the thicker outline: 34 gives
// an outline of 3, 28 one of 2. A null term adds no localizer, for text that code writes itself.
Label* HouseAdPlayer::Words(Node* n, const char* term, int size, int depth, float width) {
  auto* l = n->AddComponent<Label>();
  l->fontSize = size;
  l->bold = true;
  l->color = Color::White();
  l->outlineWidth = size >= 30 ? 3 : 2;
  l->outlineColor = Color::FromHex(0x17224a);
  l->SetSize({width, size * 1.4f});
  l->maxWidth = width;
  l->depth = depth;
  if (term) n->AddComponent<CustomUILocalize>()->key = term;
  return l;
}

void HouseAdPlayer::Build() {
  root_ = Child("HouseAd", node(), 0, 0);
  root_->AddComponent<Panel>()->depth = kDepth;
  // The whole screen takes the touches while a spot plays.
  Art(root_, "ig_white", 720, 1280, 0)->color = Color::FromHex(kLooks[0].sky);
  root_->AddComponent<UICollider>();
  rays_ = Child("Rays", root_, 0, 130);
  Art(rays_, "ig_rays", 900, 900, 1)->alpha = 0.35f;
  Art(Child("Glow", root_, 0, 130), "ig_glow", 520, 520, 2);
  for (size_t i = 0; i < balls_.size(); ++i) {
    balls_[i] = Child("Coin", root_, 0, 130);
    // Odd places are stars and even ones coins, so the six alternate around the ring.
    Art(balls_[i], i % 2 ? "ig_star" : "ig_coin", 72, 72, 4);
  }
  hero_ = Child("Hero", root_, 0, 130);
  heroArt_ = Art(hero_, kLooks[0].art, 320, 320, 3);
  title_ = Words(Child("Title", root_, 0, 420), kLooks[0].title, 64, 5, 640);
  title_->color = Color::FromHex(0xffe066);
  Node* caption = Child("Caption", root_, 0, -140);
  Label* captionText = Words(caption, kLooks[0].caption, 34, 5, 600);
  captionText->overflow = Label::Overflow::Wrap;
  captionText->SetSize({600, 110});
  Node* play = Child("PlayNow", root_, 0, -300);
  Art(play, "ig_btn_green", 380, 110, 5)->type = Sprite::Type::Sliced;
  Words(Child("Text", play, 0, 4), "Ads_PlayNow", 44, 6, 340);
  Words(Child("WatchToEnd", root_, 0, -470), "Ads_WatchToEnd", 28, 5, 620);

  Node* clock = Child("Countdown", root_, 280, 560);
  Art(clock, "ig_slot", 110, 110, 5);
  seconds_ = Words(Child("Seconds", clock, 0, 2), nullptr, 56, 6, 100);
  Node* track = Child("Progress", root_, 0, -600);
  Art(track, "ig_bar_bg", 640, 24, 5)->type = Sprite::Type::Sliced;
  progress_ = Art(track, "ig_bar_fill", 632, 16, 6);
  progress_->type = Sprite::Type::Filled;

  closeButton_ = Child("Close", root_, -240, 560);
  Art(closeButton_, "ig_btn_grey", 190, 80, 5)->type = Sprite::Type::Sliced;
  Words(Child("Text", closeButton_, 0, 3), "Ads_Close", 34, 6, 160);
  closeButton_->AddComponent<UICollider>();
  // The click goes through Close, so it obeys the same time check as a call from code.
  closeButton_->AddComponent<Button>()->onClick.push_back([this] { Close(); });
  root_->SetActive(false);
}

void HouseAdPlayer::Play(int spot) {
  spot_ = std::clamp(spot, 0, kSpots - 1);
  const SpotLook& look = kLooks[spot_];
  root_->GetComponent<Sprite>()->color = Color::FromHex(look.sky);
  heroArt_->spriteName = look.art;
  CustomUILocalize::Show(*title_, look.title);
  // Found by node name, so it must match the name given in Build; the result is used without a
  // null check.
  CustomUILocalize::Show(*root_->Find("Caption")->GetComponent<Label>(), look.caption);
  elapsed_ = 0;
  playing_ = true;
  root_->SetActive(true);
  // Draws time zero before showing a frame, or the last spot's countdown, bar and close button
  // would linger until the next Update.
  Animate();
}

// A spot set to run no longer than kCloseAfter never shows the button, as Update ends it first.
bool HouseAdPlayer::CloseShown() const { return playing_ && elapsed_ >= kCloseAfter; }

int HouseAdPlayer::SecondsLeft() const {
  // Rounding up keeps the count at 1 until the very end: 1.2 seconds into a 5 second spot, 3.8 are
  // left and 4 is shown.
  return playing_ ? static_cast<int>(std::ceil(std::max(0.0, spotSeconds - elapsed_))) : 0;
}

void HouseAdPlayer::Update() {
  if (!playing_) return;
  elapsed_ += world().clock().UnscaledDeltaTime();
  if (elapsed_ >= spotSeconds) {
    End(Report::Earned);
    return;
  }
  Animate();
}

void HouseAdPlayer::Animate() {
  const auto t = static_cast<float>(elapsed_);
  rays_->SetLocalRotation(-t * 40);
  // One and a half beats a second, the scale swinging between 0.94 and 1.06.
  const float beat = 1 + 0.06f * std::sin(t * 2 * kPi * 1.5f);
  hero_->SetLocalScale({beat, beat});
  for (size_t i = 0; i < balls_.size(); ++i) {
    // Spaces the balls evenly, 60 degrees apart for six, on an ellipse centred on the hero at
    // height 130.
    const float a = t * 1.2f + static_cast<float>(i) * 2 * kPi / static_cast<float>(balls_.size());
    balls_[i]->SetLocalPosition({250 * std::cos(a), 130 + 190 * std::sin(a)});
  }
  seconds_->SetText(std::to_string(SecondsLeft()));
  progress_->fillAmount = static_cast<float>(std::min(1.0, elapsed_ / spotSeconds));
  closeButton_->SetActive(CloseShown());
}

void HouseAdPlayer::Close() {
  if (CloseShown()) End(Report::Closed);
}

// The state is cleared and the tree hidden before the callback, so onEnd may start another spot
// with Play without it being hidden again here.
void HouseAdPlayer::End(Report report) {
  playing_ = false;
  root_->SetActive(false);
  if (onEnd) onEnd(report);
}
